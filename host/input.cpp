// The keyboard and the input box. Keys go to the focus vessel only: the
// buffered keys queued for this frame, each a press and a release, then the
// keys held this frame as direct keys (every frame, also when none is held).
#include <algorithm>
#include <array>
#include <vector>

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

}  // namespace

void World::deliverKeys() {
    const std::vector<KeyPress> keys = std::move(queued_keys);
    queued_keys.clear();
    KeyState held{};
    for (int k : held_keys) press(held, k);
    HostVessel* f = focus();
    if (!f || !f->v2) return;  // no focus: keys are dropped
    const std::uintptr_t id = f->id;
    for (const KeyPress& k : keys) {
        if (k.code < 0 || static_cast<size_t>(k.code) >= kKeyCount) continue;
        KeyState with = held;
        press(with, k.code);
        for (int m : k.modifiers) press(with, m);
        for (bool down : {true, false}) {
            HostVessel* v = vessel(id);
            if (!v || !v->v2) return;
            KeyState ks = with;  // each call gets its own copy to scribble on
            CallbackScope scope(*this, *v);
            v->v2->clbkConsumeBufferedKey(static_cast<DWORD>(k.code), down, ks.data());
        }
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
}
