// A solar-array wing as a free-flying part vessel, outside the telescope.
// The rolled SA2 wings are carried by an astronaut by either of their two
// "GS" points; the first one taken swings out the mounting arm and opens
// the install point by which the telescope fits the wing. The half-rolled
// SA1 wing has physics and a mesh only. Every default is set at the start
// of clbkSetClassCaps; the constructor builds only the base.
#pragma once

#include "kit.h"
#include "variant.h"

class array_wing : public VESSEL3 {
public:
    array_wing(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel) {}

    // Host callbacks (the wing without an arm takes the host's defaults
    // for all but the class set-up)
    void clbkSetClassCaps(FILEHANDLE cfg) override;               // setup.cpp
    void clbkSaveState(FILEHANDLE scn) override;                  // arm.cpp
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;  // arm.cpp
    void clbkPostCreation() override;                             // arm.cpp
    void clbkPreStep(double simt, double simdt, double mjd) override;

    // ------------------------------------------------ attachment points
    ATTACHMENTHANDLE att_gs_1;     // first "GS": taking it starts the arm
    ATTACHMENTHANDLE att_gs_2;     // second "GS": taking it alone starts nothing
    ATTACHMENTHANDLE att_install;  // "S2S" or "S2P"; null until the arm is started

    // ----------------------------------------------------- mounting arm
    UINT anim_arm;
    double arm_proc;   // animation state: 0 stowed, 1 swung out
    int arm_moving;    // 1 while the arm is driven; never reset by the wing
    int arm_attached;  // 1 once the first grapple point has had a parent

    // --------------------------------------------------------- workers
    void DefineArmAnimation();  // setup.cpp
    void OpenInstallPoint();    // arm.cpp
};
