// The probe of the host's own tests: a vessel that tells through the host
// log what the host hands it (callbacks, keys, configuration items, typed
// text) and acts on keys the way modules do (deleting itself, creating a
// vessel, opening an input box, calling the sound add-on).
//
//   D  asks for its own deletion twice     O  opens an input box
//   C  creates "Kid" of its own class      S  calls the sound add-on
//
// A probe whose scenario line PRB is -1 asks for its own deletion when the
// camera enters its cockpit; at -2, in its post-creation. At -3 it hangs
// itself on every other vessel's first point for children, and at -4 every
// other vessel on its own point PRC, when the camera enters its cockpit and
// in its exit; each attempt is logged "hang CHILD on PARENT 1|0". At -5 it
// throws while its scenario block is read.
//
//   T  makes the next HUD drawing throw   typed "throw" throws
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "gc_connector.h"
#include "module_entry.h"
#include "platform.h"

namespace {

constexpr DWORD kHudColour = 0x66FF66;  // 0xBBGGRR
constexpr int kDeleteOnCockpit = -1;    // values of PRB
constexpr int kDeleteOnPostCreation = -2;
constexpr int kHangOnOthers = -3;
constexpr int kHangOthers = -4;
constexpr int kThrowOnLoad = -5;

void say(const VESSEL* v, const char* format, ...) {
    char text[512];
    int n = std::snprintf(text, sizeof text, "%s: ", v->GetName());
    if (n < 0 || n >= static_cast<int>(sizeof text)) n = 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + n, sizeof text - n, format, args);
    va_end(args);
    oapiWriteLog(text);
}

std::string hex(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", code);
    return text;
}

class probe : public VESSEL3 {
public:
    probe(OBJHANDLE hVessel, int fmodel) : VESSEL3(hVessel, fmodel) {}
    ~probe() override {
        say(this, "exit");
        grab();
    }

    void clbkSetClassCaps(FILEHANDLE cfg) override {
        gcConnect();
        AddMesh(oapiLoadMesh(gcClientPresent() ? "QUELT/DX9/probe" : "QUELT/DX7/probe"));
        char text[256];
        double d = 0;
        int i = 0;
        bool b = false;
        VECTOR3 v{};
        if (oapiReadItem_string(cfg, "ProbeText", text)) say(this, "ProbeText [%s]", text);
        if (oapiReadItem_float(cfg, "ProbeNum", d)) say(this, "ProbeNum %g", d);
        if (oapiReadItem_int(cfg, "ProbeInt", i)) say(this, "ProbeInt %d", i);
        if (oapiReadItem_bool(cfg, "ProbeFlag", b)) say(this, "ProbeFlag %d", b ? 1 : 0);
        for (const char* key : {"ProbeVec", "ProbeShortVec", "ProbeWordVec", "ProbeMissing"}) {
            if (oapiReadItem_vec(cfg, key, v))
                say(this, "%s %g %g %g", key, v.x, v.y, v.z);
            else
                say(this, "%s none", key);
        }
        if (oapiReadItem_bool(cfg, "ProbeNoFocus", b) && b) SetEnableFocus(false);
        // The module's own point for children comes after the configuration's.
        CreateAttachment(false, _V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0), "PRC");
    }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        char* line = nullptr;
        while (oapiReadScenario_nextline(scn, line)) {
            if (!strncasecmp(line, "PRB", 3))
                std::sscanf(line + 3, "%d", &value_);
            else
                ParseScenarioLineEx(line, status);
            if (value_ == kThrowOnLoad) throw std::runtime_error("probe: thrown while loading");
        }
    }

    void clbkSaveState(FILEHANDLE scn) override {
        VESSEL2::clbkSaveState(scn);
        char text[32];
        std::snprintf(text, sizeof text, "%d", value_);
        oapiWriteScenario_string(scn, "PRB", text);
    }

    void clbkPostCreation() override {
        say(this, "postcreation %d", value_);
        if (value_ == kDeleteOnPostCreation) oapiDeleteVessel(GetHandle());
    }
    void clbkPreStep(double, double, double) override { say(this, "prestep"); }
    void clbkPostStep(double, double, double) override { say(this, "poststep"); }
    bool clbkLoadGenericCockpit() override {
        say(this, "cockpit");
        if (value_ == kDeleteOnCockpit) oapiDeleteVessel(GetHandle());
        grab();
        return true;
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        std::string held;
        for (int code = 0; code < 256; ++code)
            if (KEYDOWN(kstate, code)) held += " " + hex(code);
        say(this, "key %s %s held%s", hex(static_cast<int>(key)).c_str(), down ? "down" : "up", held.c_str());
        if (!down) return 1;
        switch (key) {
            case OAPI_KEY_D:
                for (int k = 0; k < 2; ++k) say(this, "delete %d", oapiDeleteVessel(GetHandle()) ? 1 : 0);
                break;
            case OAPI_KEY_O:
                oapiOpenInputBox("Probe box", typed, "start", 12, this);
                break;
            case OAPI_KEY_C:
                createKid();
                break;
            case OAPI_KEY_S:
                sound();
                break;
            case OAPI_KEY_T:
                throw_on_hud_ = true;
                break;
            default:
                return 0;
        }
        return 1;
    }

    int clbkConsumeDirectKey(char* kstate) override {
        std::string held;
        for (int code = 0; code < 256; ++code)
            if (KEYDOWN(kstate, code)) held += " " + hex(code);
        say(this, "direct%s", held.c_str());
        return 0;
    }

    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        if (throw_on_hud_) {
            throw_on_hud_ = false;
            throw std::runtime_error("probe: thrown while drawing");
        }
        VESSEL3::clbkDrawHUD(mode, hps, skp);
        oapiSetDefNavDisplay(0);
        skp->SetTextColor(kHudColour);
        char text[64];
        const int n = std::snprintf(text, sizeof text, "PRB %d\xB0 %dx%d", value_, hps->W, hps->H);
        skp->Text(10, 20, text, n);
        skp->Text(10, 40, "cut here: not this", 8);
        return true;
    }

private:
    static bool typed(void*, char* str, void* ctx) {
        auto* self = static_cast<probe*>(ctx);
        say(self, "typed [%s]", str);
        if (std::strcmp(str, "delete") == 0) oapiDeleteVessel(self->GetHandle());
        if (std::strcmp(str, "again") == 0) oapiOpenInputBox("Second box", typed, "", 5, self);
        if (std::strcmp(str, "throw") == 0) throw std::runtime_error("probe: thrown while typing");
        return std::strcmp(str, "keep") != 0;
    }

    // PRB -3 and -4: hangs itself on every other vessel, or every other
    // vessel on itself.
    void grab() {
        if (value_ != kHangOnOthers && value_ != kHangOthers) return;
        const OBJHANDLE self = GetHandle();
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
            VESSEL* other = oapiGetVesselInterface(h);
            if (h == self || !other) continue;
            const bool on_others = value_ == kHangOnOthers;
            const VESSEL* parent = on_others ? other : this;
            const VESSEL* child = on_others ? this : other;
            const ATTACHMENTHANDLE on_parent = parent->GetAttachmentHandle(false, on_others ? 0 : 2);
            const bool hung = parent->AttachChild(child->GetHandle(), on_parent, child->GetAttachmentHandle(true, 0));
            say(this, "hang %s on %s %d", child->GetName(), parent->GetName(), hung ? 1 : 0);
        }
    }

    void createKid() {
        VESSELSTATUS2 status{};
        status.version = 2;
        GetStatusEx(&status);
        const OBJHANDLE kid = oapiCreateVesselEx("Kid", GetClassName(), &status);
        char name[32] = {};
        oapiGetObjectName(kid, name, sizeof name - 1);
        say(this, "created %s", name);
    }

    void sound() {
        const HMODULE lib = platform::findLoadedModule("OrbiterSound.dll");
        if (!lib) {
            say(this, "no sound");
            return;
        }
        auto id_of = reinterpret_cast<int (*)(OBJHANDLE)>(platform::findExport(lib, "GetVesselSoundID3"));
        auto load =
            reinterpret_cast<int (*)(int, int, char*, int)>(platform::findExport(lib, "LoadVesselWaveOBSound3"));
        auto play =
            reinterpret_cast<int (*)(int, int, int, int, int)>(platform::findExport(lib, "PlayVesselWaveOBSound3"));
        auto stop = reinterpret_cast<int (*)(int, int)>(platform::findExport(lib, "StopVesselWave3"));
        auto option = reinterpret_cast<int (*)(int, int, int)>(platform::findExport(lib, "SoundOption3"));
        auto version = reinterpret_cast<int (*)()>(platform::findExport(lib, "GetVersionOBSound3"));
        if (!id_of || !load || !play || !stop || !option || !version) {
            say(this, "sound exports missing");
            return;
        }
        char wave[] = "Sound\\probe.wav";
        const int id = id_of(GetHandle());
        const int loaded = load(id, 1, wave, 1);
        const int played = play(id, 1, 1, 130, 0);
        const int stopped = stop(id, 1);
        const int set = option(id, 13, 0);
        say(this, "sound id %d results %d %d %d %d %d", id, loaded, played, stopped, set, version());
    }

    int value_ = 0;  // the scenario line PRB
    bool throw_on_hud_ = false;
};

}  // namespace

QUELT_VESSEL_MODULE(probe, "Nov  6 2018")
