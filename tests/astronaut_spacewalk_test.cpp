// The bundled spacewalk flown by its script: EVA1 walks along the work
// stand, grapples and carries the ACS, lets it go, takes up the holder and
// puts it down, and ends the walk at the airlock.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "portable.h"
#include "script.h"
#include "sim_bootstrap.h"

namespace {

namespace fs = std::filesystem;

TEST(SpacewalkScript, EvaOneWalksCarriesAPartMovesTheHolderAndEndsAtTheAirlock) {
    const portable::WorkingFolder folder("quelt_spacewalk");  // the sound log goes here
    const fs::path& work = folder.path();
    const fs::path scenarios = fs::path(QUELT_ROOT) / "Scenarios";
    host::Sim sim(QUELT_ROOT, work / "Spacewalk.log");
    sim.loadScenario(scenarios / "Spacewalk.scn");
    std::ifstream script(scenarios / "Spacewalk.qs");
    ASSERT_TRUE(script);
    std::ostringstream out;
    host::ScriptRunner(sim, out, false).run(script, "Spacewalk.qs");

    // The HUD seen with the part in hand, then with the holder on the body
    EXPECT_NE(out.str().find("[G] = Release"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("[N] = Release Holder"), std::string::npos) << out.str();

    EXPECT_EQ(sim.handle("EVA1"), nullptr);  // ended at the airlock
    EXPECT_EQ(sim.handle("Holder"), nullptr);
    EXPECT_NE(sim.handle("TempHolder"), nullptr);
    VESSEL* acs = sim.vessel("ACS");
    ASSERT_NE(acs, nullptr);
    EXPECT_EQ(acs->GetAttachmentStatus(acs->GetAttachmentHandle(true, 1)), nullptr);  // let go
    // Its handle is no longer where it waited: the arm carried it up.
    VECTOR3 pos, dir, rot, global, onStand;
    acs->GetAttachmentParams(acs->GetAttachmentHandle(true, 1), pos, dir, rot);
    acs->Local2Global(pos, global);
    sim.vessel("Stand")->Global2Local(global, onStand);
    EXPECT_GT(onStand.y - 0.7903, 0.1);
    const std::string saved = sim.saveText();
    EXPECT_NE(saved.find("EVA2:QUELT/ev2"), std::string::npos);
    EXPECT_NE(saved.find("  TCH 1 0 0 "), std::string::npos) << saved;  // EVA2's lamp stays on
}

}  // namespace
