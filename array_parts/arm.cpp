// The mounting arm of an SA2 wing: its scenario line, the install point it
// opens and its swing. The first grapple point taken by a parent starts it;
// from then on the wing offers its install point and the arm swings out in
// 5 s. There is no way back: releasing or taking the wing again changes
// nothing.
//
//   ARMATT moving proc attached     "%d %0.4f %d"
#include <vector>

#include "array_wing.h"

namespace {

constexpr double kArmRate = 0.2;  // per second of simulated time: a full swing in 5 s
constexpr double kArmOut = 1.0;

std::vector<kit::ScenarioLine> scenario_lines(array_wing& v) {
    return {{"ARMATT", {kit::integer(v.arm_moving), kit::fixed4(v.arm_proc), kit::integer(v.arm_attached)}}};
}

}  // namespace

void array_wing::OpenInstallPoint() {
    const WingPoint& p = kWing.install;
    att_install = CreateAttachment(true, p.pos, p.dir, p.rot, p.id, false);
}

void array_wing::clbkSaveState(FILEHANDLE scn) {
    VESSEL3::clbkSaveState(scn);
    if (kWing.has_arm) kit::saveLines(scn, scenario_lines(*this));
}

void array_wing::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    if (!kWing.has_arm) {
        VESSEL3::clbkLoadStateEx(scn, status);
        return;
    }
    kit::loadLines(*this, scn, status, scenario_lines(*this));
    SetAnimation(anim_arm, arm_proc);
}

void array_wing::clbkPostCreation() {
    // Only exactly 1 counts: any other value read from a scenario opens no
    // point here and, not being 0, never arms the grapple test either.
    if (kWing.has_arm && arm_attached == 1) OpenInstallPoint();
}

void array_wing::clbkPreStep(double, double simdt, double) {
    if (!kWing.has_arm) return;
    if (arm_attached == 0 && GetAttachmentStatus(att_gs_1)) {
        arm_attached = 1;
        arm_moving = 1;
        OpenInstallPoint();
    }
    if (arm_moving > 0) {
        arm_proc += simdt * kArmRate;
        if (arm_proc > kArmOut) arm_proc = kArmOut;
        SetAnimation(anim_arm, arm_proc);
    }
}
