// The carrier's scenario lines: written after the host's lines in their
// order and format, read back in any letter case, the animations and the
// flood light set from them, a scenario without them at the defaults.
#include <string>
#include <vector>

#include "carrier_pilot.h"

namespace {

using carrier::CarrierPilot;
using carrier::kCarrier;

// The carrier's own lines: the last six of its block.
std::vector<std::string> ownLines(const std::vector<std::string>& block) {
    if (block.size() < 6) return block;
    return {block.end() - 6, block.end()};
}

const std::vector<std::string> kDefaultLines = {
    "LUM 0", "ASI 0 0.0000", "RSI 0 0.0000", "RSU 0 0.0000", "IRN 0 0.0000", "ORN 0 0.0000",
};

TEST_F(CarrierPilot, AScenarioWithoutTheLinesLeavesEverythingAtRestAndTheLightOff) {
    load();
    EXPECT_EQ(ownLines(block(kCarrier)), kDefaultLines);
    const auto c = carrier();
    for (const auto& a : c["animations"]) EXPECT_EQ(a["state"], 0.0) << a;
    EXPECT_FALSE(c["lights"][0]["active"]);
    EXPECT_FALSE(c["beacons"][6]["active"]);
}

TEST_F(CarrierPilot, LinesComeBackAsTheyWereWrittenAfterTheHostsLines) {
    const std::string lines = "LUM 1\nASI 2 1.0000\nRSI 3 0.2500\nRSU 1 0.5000\nIRN 2 0.7500\nORN 2 1.0000\n";
    load(lines);
    const auto saved = block(kCarrier);
    ASSERT_GE(saved.size(), 6u);
    EXPECT_EQ(saved[0].rfind("STATUS", 0), 0u) << "the host's lines come first";
    const std::vector<std::string> want = {"LUM 1",        "ASI 2 1.0000", "RSI 3 0.2500",
                                           "RSU 1 0.5000", "IRN 2 0.7500", "ORN 2 1.0000"};
    EXPECT_EQ(ownLines(saved), want);

    // Reloading the saved scenario gives the same lines again.
    const std::string text = sim->saveText();
    restart(CARRIER_ROOT);
    ModulePilot::load(text);
    EXPECT_EQ(ownLines(block(kCarrier)), want);
}

TEST_F(CarrierPilot, KeysAreMatchedWithoutRegardToCaseAndTheAnimationsFollow) {
    load("lum 1\nAsi 2 1.0\nrsi 0 0.25\nrSu 3 0.5\nirn 1 0.125\norn 2 1.0\nMYLINE 7\n");
    EXPECT_EQ(line("LUM"), (std::vector<double>{1}));
    EXPECT_EQ(line("ASI"), (std::vector<double>{2, 1.0}));
    EXPECT_EQ(line("RSI"), (std::vector<double>{0, 0.25}));
    EXPECT_EQ(line("RSU"), (std::vector<double>{3, 0.5}));
    EXPECT_EQ(line("IRN"), (std::vector<double>{1, 0.125}));
    EXPECT_EQ(line("ORN"), (std::vector<double>{2, 1.0}));
    // Set when loaded, before any step.
    EXPECT_EQ(animation(carrier::kAnimCoverAsi), 1.0);
    EXPECT_EQ(animation(carrier::kAnimCoverRsi), 0.25);
    EXPECT_EQ(animation(carrier::kAnimCoverRsu), 0.5);
    EXPECT_EQ(animation(carrier::kAnimRingRot), 0.125);
    EXPECT_EQ(animation(carrier::kAnimRingDeploy), 1.0);
}

TEST_F(CarrierPilot, TheFloodLightFollowsItsLineOnlyWhenItIsOne) {
    struct Case {
        const char* lines;
        bool on;
    };
    const Case cases[] = {{"LUM 1\n", true}, {"LUM 0\n", false}, {"LUM 2\n", false}, {"LUM -1\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        restart(CARRIER_ROOT);
        load(c.lines);
        const auto v = carrier();
        EXPECT_EQ(v["lights"][0]["active"], c.on);
        EXPECT_EQ(v["beacons"][6]["active"], c.on);
    }
}

}  // namespace
