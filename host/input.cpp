// The keyboard and the input box. Keys go to the focus vessel only: the
// buffered keys queued for this frame, each a press and a release, then the
// keys held this frame as direct keys (every frame, also when none is held).
#include <algorithm>
#include <array>
#include <vector>

#include "key_names.h"
#include "world.h"

namespace host {
namespace {

constexpr char kKeyDown = static_cast<char>(0x80);
constexpr size_t kKeyCount = 256;
constexpr size_t kTypedBufferMin = 256;  // room the callback may take in the text it is given

using KeyState = std::array<char, kKeyCount>;

void press(KeyState& ks, int code) {
    if (code >= 0 && static_cast<size_t>(code) < kKeyCount) ks[code] = kKeyDown;
}

// A key as the script writes it: "Shift+G", "RCtrl+Alt+K".
std::string keyText(const KeyPress& k) {
    std::string text;
    for (int m : k.modifiers) {
        const std::string name = keyName(m);
        const bool left = name.size() > 1 && name[0] == 'L' && isModifierKey(m);
        text += (left ? name.substr(1) : name) + "+";
    }
    return text + keyName(k.code);
}

}  // namespace

void World::deliverKeys() {
    const std::vector<KeyPress> keys = std::move(queued_keys);
    queued_keys.clear();
    KeyState held{};
    for (int k : held_keys) press(held, k);
    HostVessel* f = focus();
    if (!f || !f->v2) {  // no focus: keys are dropped
        for (const KeyPress& k : keys) event("key", {{"vessel", nullptr}, {"key", keyText(k)}, {"consumed", false}});
        return;
    }
    const std::uintptr_t id = f->id;
    for (const KeyPress& k : keys) {
        if (k.code < 0 || static_cast<size_t>(k.code) >= kKeyCount) continue;
        KeyState with = held;
        press(with, k.code);
        for (int m : k.modifiers) press(with, m);
        // The key goes in the log before what it set off, with the press's answer.
        const size_t place = events.markPlace();
        const std::string name = f->name;
        bool consumed = false;
        for (bool down : {true, false}) {
            HostVessel* v = vessel(id);
            if (!v || !v->v2) break;
            KeyState ks = with;  // each call gets its own copy to scribble on
            CallbackScope scope(*this, *v);
            const int answer = v->v2->clbkConsumeBufferedKey(static_cast<DWORD>(k.code), down, ks.data());
            if (down) consumed = answer != 0;
        }
        events.fill(place, clock.simt, eventFrame(), "key",
                    {{"vessel", name}, {"key", keyText(k)}, {"consumed", consumed}});
        if (HostVessel* v = vessel(id); !v || !v->v2) return;
    }
    if (HostVessel* v = vessel(id); v && v->v2) {
        KeyState ks = held;
        CallbackScope scope(*this, *v);
        v->v2->clbkConsumeDirectKey(ks.data());
    }
}

void World::typeText(const std::string& text) {
    if (!input_box) throw Error("no input box is open");
    const InputBox box = *input_box;
    // The text goes in the log before what it set off, with the callback's answer.
    const size_t place = events.markPlace();
    bool close = true;
    if (box.callback) {
        std::vector<char> buf(std::max(text.size() + 1, kTypedBufferMin), '\0');
        std::copy(text.begin(), text.end(), buf.begin());
        long serial = box.serial;
        const HostVessel* v = vessel(box.vessel);
        CallbackScope scope(*this, v ? v->id : 0);
        close = box.callback(&serial, buf.data(), box.usrdata);
    }
    // A box opened by the callback itself stays open.
    if (close && input_box && input_box->serial == box.serial) input_box.reset();
    events.fill(place, clock.simt, eventFrame(), "typed", {{"text", text}, {"accepted", close}});
    if (!in_frame_) settleDeletions();
}

void World::cancelBox() {
    if (!input_box) throw Error("no input box is open");
    input_box.reset();
}

}  // namespace host

void oapiOpenInputBox(const char* title, KeyFunc Clbk, const char* buf, int vislen, void* usrdata) {
    host::World* w = host::World::current;
    if (!w) return;
    w->input_box =
        host::InputBox{++w->box_serial, title ? title : "", buf ? buf : "", vislen, Clbk, usrdata, w->calling};
    const HostVessel* opener = w->vessel(w->calling);
    w->event("input_box",
             {{"title", w->input_box->title}, {"vessel", opener ? host::Event(opener->name) : host::Event(nullptr)}});
}
