// A vessel that tells, through the host log and its HUD, what the host hands
// it: buffered keys with their modifiers and the time of the frame they came
// in, held keys, typed text and the step lengths. Key I opens an input box
// that takes any text but "refuse". Class "SIMPROBE/nofocus" takes no focus.
#include <cstdio>
#include <cstring>
#include <string>

#include "module_entry.h"

namespace {

constexpr const char* kNoFocusClass = "SIMPROBE/nofocus";
constexpr const char* kRefusedText = "refuse";  // the input box stays open for this
constexpr DWORD kTitleColour = 0x00FF00;        // 0xBBGGRR: green
constexpr DWORD kStepColour = 0x00A5FF;         // orange

struct Modifier {
    int code;
    const char* name;
};
constexpr Modifier kModifiers[] = {{OAPI_KEY_LSHIFT, "LShift"},  {OAPI_KEY_RSHIFT, "RShift"},
                                   {OAPI_KEY_LCONTROL, "LCtrl"}, {OAPI_KEY_RCONTROL, "RCtrl"},
                                   {OAPI_KEY_LALT, "LAlt"},      {OAPI_KEY_RALT, "RAlt"}};

class Probe : public VESSEL3 {
public:
    Probe(OBJHANDLE hVessel, int fmodel) : VESSEL3(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE) override {
        if (std::strcmp(GetClassName(), kNoFocusClass) == 0) SetEnableFocus(false);
    }

    void clbkPreStep(double simt, double simdt, double) override {
        simt_ = simt;
        simdt_ = simdt;
        sysdt_ = oapiGetSysStep();
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        std::string line = std::string(GetName()) + " key " + hex(key) + (down ? " down" : " up");
        for (const Modifier& m : kModifiers)
            if (KEYDOWN(kstate, m.code)) line += std::string(" ") + m.name;
        log(line);
        last_key_ = hex(key);
        if (down && key == OAPI_KEY_I) oapiOpenInputBox("Probe text", typed, "", 20, this);
        return 1;
    }

    int clbkConsumeDirectKey(char* kstate) override {
        std::string held;
        for (int code = 0; code < 256; ++code)
            if (KEYDOWN(kstate, code)) held += " " + hex(code);
        if (!held.empty()) log(std::string(GetName()) + " held" + held);
        return 0;
    }

    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
        VESSEL3::clbkDrawHUD(mode, hps, skp);
        oapiSetDefRCSDisplay(0);
        skp->SetTextColor(kTitleColour);
        const std::string title = std::string("PROBE ") + GetName() + " last key " + last_key_;
        skp->Text(10, 10, title.c_str(), static_cast<int>(title.size()));
        char steps[96];
        std::snprintf(steps, sizeof steps, "simdt %.3f s  sysdt %.3f s  turn 90\xB0", simdt_, sysdt_);
        skp->SetTextColor(kStepColour);
        skp->Text(hps->W / 2, hps->H - 30, steps, static_cast<int>(std::strlen(steps)));
        return true;
    }

private:
    static bool typed(void*, char* text, void* context) {
        Probe* probe = static_cast<Probe*>(context);
        const bool taken = std::strcmp(text, kRefusedText) != 0;
        probe->log(std::string(probe->GetName()) + (taken ? " typed " : " refused ") + text);
        return taken;
    }

    static std::string hex(DWORD code) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(code) & 0xFFu);
        return text;
    }

    // Every line tells the time of the frame it came in.
    void log(const std::string& line) const {
        char time[32];
        std::snprintf(time, sizeof time, " t %.3f", simt_);
        oapiWriteLog((line + time).c_str());
    }

    double simt_ = 0, simdt_ = 0, sysdt_ = 0;  // of the frame under way
    std::string last_key_ = "none";
};

}  // namespace

QUELT_VESSEL_MODULE(Probe, "Jan 01 2020")
