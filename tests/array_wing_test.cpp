// The array-wing part vessels seen through the host: class set-up of the
// three deliverables, the SA2 wing's arm and install point started by its
// first grapple point (and not by its second), the ARMATT line, and a wing
// taken off the real telescope and put back on it by its install point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "module_pilot.h"

namespace {

using nlohmann::json;
using testkit::orbitScenario;
using testkit::orbitShip;

constexpr double kTol = 1e-9;
constexpr const char* kWing = "Wing";
constexpr const char* kTelescope = "Telescope";

VECTOR3 vec(const json& j) { return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()}; }

void expectNear(const VECTOR3& got, const VECTOR3& want, double tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

struct Point {
    const char* id;
    VECTOR3 pos, dir, rot;
};

// The two SA2 wings as the telescope and an astronaut find them.
struct Sa2 {
    const char* label;
    const char* vessel_class;
    const char* mesh;
    Point gs1, gs2, install;
    int bay;           // the telescope's point for children that takes the wing
    int handle;        // the telescope's status light that is the wing's handle
    const char* part;  // the vessel the telescope makes when the wing comes off
    const char* wing_line;
};

const Sa2 kSa2[] = {
    {"starboard",
     "QUELT/sa2_stbd",
     "sa2_stbd_ru",
     {"GS", {-0.574, 0.168, 0}, {0, 1, 0}, {0, 0, 1}},
     {"GS", {2.22, 0, 0}, {1, 0, 0}, {0, 1, 0}},
     {"S2S", {-1.967, 0, -0.24}, {-1, 0, 0}, {0, 1, 0}},
     10,
     4,
     "ZORArray_Stbd",
     "SP1S"},
    {"port",
     "QUELT/sa2_port",
     "sa2_port_ru",
     {"GS", {0.574, 0.168, 0}, {0, 1, 0}, {0, 0, 1}},
     {"GS", {-2.22, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
     {"S2P", {1.967, 0, -0.24}, {1, 0, 0}, {0, -1, 0}},
     11,
     5,
     "ZORArray_Port",
     "SP1P"},
};

void expectPoint(const json& got, const Point& want) {
    EXPECT_EQ(got["id"], want.id);
    expectNear(vec(got["pos"]), want.pos);
    expectNear(vec(got["dir"]), want.dir);
    expectNear(vec(got["rot"]), want.rot);
    EXPECT_FALSE(got["loose"].get<bool>());
}

class ArrayWing : public testkit::ModulePilot {
protected:
    // A telescope in orbit and, 30 m beside it, a wing of CLASS with LINES.
    void loadWing(const char* cls, const std::string& lines = "", const std::string& telescope_lines = "") {
        load(orbitScenario(kTelescope,
                           orbitShip(kTelescope, "QUELT/quelt", telescope_lines) + orbitShip(kWing, cls, lines, 30.0)));
    }
    json wing() { return dumped(kWing); }
    size_t parentPoints(const std::string& name = kWing) { return dumped(name)["parents"].size(); }
    double arm(const std::string& name = kWing) { return animation(name, 0); }
    std::vector<double> armatt(const std::string& name = kWing) { return values(name, "ARMATT"); }
};

// ------------------------------------------------------------ class set-up

TEST_F(ArrayWing, Sa2WingsAreBuiltByTheirModuleAlone) {
    for (const Sa2& w : kSa2) {
        SCOPED_TRACE(w.label);
        restart();
        loadWing(w.vessel_class);
        const json v = wing();
        EXPECT_EQ(v["module"], w.vessel_class == std::string("QUELT/sa2_stbd") ? "quelt_sa2s" : "quelt_sa2p");
        ASSERT_EQ(v["meshes"].size(), 1u);
        EXPECT_EQ(v["meshes"][0]["name"], std::string("QUELT/DX7/") + w.mesh);
        EXPECT_EQ(v["meshes"][0]["visibility"], 1);
        EXPECT_EQ(v["size"], 2.0);
        EXPECT_EQ(v["mass"], 90.0);
        EXPECT_EQ(v["cw"].get<std::vector<double>>(), (std::vector<double>{0.2, 0.2, 1.0, 1.0}));
        EXPECT_EQ(v["rot_drag"].get<std::vector<double>>(), (std::vector<double>{1, 1, 0.2}));
        EXPECT_EQ(v["pmi"].get<std::vector<double>>(), (std::vector<double>{0.3, 0.3, 0.15}));
        EXPECT_EQ(v["cross_sections"].get<std::vector<double>>(), (std::vector<double>{1, 1, 10}));
        EXPECT_EQ(v["touchdown"].get<std::vector<std::vector<double>>>(),
                  (std::vector<std::vector<double>>{{-1, 0, -0.5}, {1, 1, -0.5}, {1, -1, -0.5}}));
        EXPECT_TRUE(v["children"].empty());
        ASSERT_EQ(v["parents"].size(), 2u);  // no install point before the first grapple
        expectPoint(v["parents"][0], w.gs1);
        expectPoint(v["parents"][1], w.gs2);
        ASSERT_EQ(v["animations"].size(), 1u);
        EXPECT_EQ(v["animations"][0]["state"], 0.0);
        EXPECT_EQ(armatt(), (std::vector<double>{0, 0, 0}));
    }
}

TEST_F(ArrayWing, WithAGraphicsClientTheDx9MeshIsLoaded) {
    sim->plugin("D3D9Client.dll", {"gcClientID"});
    loadWing("QUELT/sa2_port");
    EXPECT_EQ(wing()["meshes"][0]["name"], "QUELT/DX9/sa2_port_ru");
}

TEST_F(ArrayWing, HalfRolledWingHasPhysicsAndAMeshAndTheClassPoints) {
    loadWing("QUELT/sa1_port_50");
    const json v = wing();
    EXPECT_EQ(v["module"], "quelt_sa1p_50");
    ASSERT_EQ(v["meshes"].size(), 1u);
    EXPECT_EQ(v["meshes"][0]["name"], "QUELT/DX7/sa1_port_50");
    EXPECT_EQ(v["mass"], 90.0);
    EXPECT_EQ(v["pmi"].get<std::vector<double>>(), (std::vector<double>{0.3, 0.3, 0.15}));
    EXPECT_TRUE(v["animations"].empty());
    // The points are the class configuration's: its install point first.
    ASSERT_EQ(v["parents"].size(), 3u);
    EXPECT_EQ(v["parents"][0]["id"], "S1P");
    EXPECT_EQ(v["parents"][1]["id"], "GS");
    EXPECT_EQ(v["parents"][2]["id"], "GS");
    // No line of its own, and grappling it starts nothing.
    sim->attach(kTelescope, 0, kWing, 1);
    sim->runSeconds(1);
    EXPECT_TRUE(armatt().empty());
    EXPECT_EQ(parentPoints(), 3u);
}

// ------------------------------------------------------------------ the arm

TEST_F(ArrayWing, FirstGrapplePointOpensTheInstallPointAndSwingsTheArmOutIn5s) {
    for (const Sa2& w : kSa2) {
        SCOPED_TRACE(w.label);
        restart();
        loadWing(w.vessel_class);
        sim->attach(kTelescope, 0, kWing, 0);  // any point for children will do
        EXPECT_EQ(parentPoints(), 2u);
        sim->runFrames(1);
        ASSERT_EQ(parentPoints(), 3u);
        expectPoint(wing()["parents"][2], w.install);
        EXPECT_NEAR(arm(), 0.2 * 0.02, kTol);
        sim->runSeconds(2.5 - 0.02);
        EXPECT_NEAR(arm(), 0.5, 1e-6);
        sim->runSeconds(2.5);
        EXPECT_EQ(arm(), 1.0);
        EXPECT_EQ(armatt(), (std::vector<double>{1, 1.0, 1}));

        // No way back: let go and taken again, the wing keeps all.
        sim->detach(kWing);
        sim->runSeconds(1);
        sim->attach(kTelescope, 0, kWing, 0);
        sim->runSeconds(1);
        EXPECT_EQ(parentPoints(), 3u);
        EXPECT_EQ(arm(), 1.0);
        EXPECT_EQ(armatt(), (std::vector<double>{1, 1.0, 1}));
    }
}

TEST_F(ArrayWing, SecondGrapplePointAloneStartsNothing) {
    for (const Sa2& w : kSa2) {
        SCOPED_TRACE(w.label);
        restart();
        loadWing(w.vessel_class);
        sim->attach(kTelescope, 0, kWing, 1);
        sim->runSeconds(10);
        EXPECT_EQ(parentPoints(), 2u);
        EXPECT_EQ(arm(), 0.0);
        EXPECT_EQ(armatt(), (std::vector<double>{0, 0, 0}));
    }
}

TEST_F(ArrayWing, ArmattLineSetsTheArmAndTheInstallPoint) {
    struct Case {
        const char* line;
        double arm_at_load;
        size_t points_at_load;
        double arm_after_3s;
        std::vector<double> saved_after;
    };
    const Case cases[] = {
        {"", 0.0, 2, 0.0, {0, 0, 0}},                     // no line: the set-up values
        {"ARMATT 1 0.4 1", 0.4, 3, 1.0, {1, 1.0, 1}},     // swinging: out 3 s later
        {"ARMATT 0 0.4 1", 0.4, 3, 0.4, {0, 0.4, 1}},     // attached, not driven: stays
        {"ARMATT 1 1.0 1", 1.0, 3, 1.0, {1, 1.0, 1}},     // out: stays out
        {"armatt 1 0.9000 1", 0.9, 3, 1.0, {1, 1.0, 1}},  // the key in any case
        {"ARMATT 0 0.0 2", 0.0, 2, 0.0, {0, 0.0, 2}},     // neither 0 nor 1: no point
        {"ARMATT 0 0.25", 0.25, 2, 0.25, {0, 0.25, 0}},   // a missing value keeps its field
        {"ARMATT 1 nan 1", 0.0, 3, 0.6, {1, 0.6, 1}},     // not a number: the field kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        loadWing("QUELT/sa2_stbd", std::string("  ") + c.line + "\n");
        EXPECT_NEAR(arm(), c.arm_at_load, kTol);
        EXPECT_EQ(parentPoints(), c.points_at_load);
        if (c.points_at_load == 3) {
            EXPECT_EQ(wing()["parents"][2]["id"], "S2S");
        }
        sim->runSeconds(3);
        EXPECT_NEAR(arm(), c.arm_after_3s, 1e-9);
        const std::vector<double> saved = armatt();
        ASSERT_EQ(saved.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(saved[i], c.saved_after[i], 1e-9) << i;
    }
}

TEST_F(ArrayWing, AnAttachedValueOtherThanZeroOrOneNeverArmsTheGrapple) {
    loadWing("QUELT/sa2_port", "  ARMATT 0 0.0000 2\n");
    sim->attach(kTelescope, 0, kWing, 0);
    sim->runSeconds(6);
    EXPECT_EQ(parentPoints(), 2u);
    EXPECT_EQ(arm(), 0.0);
    EXPECT_EQ(armatt(), (std::vector<double>{0, 0, 2}));
}

TEST_F(ArrayWing, SavedLineIsWrittenAfterTheHostsLinesWithFourDecimals) {
    loadWing("QUELT/sa2_stbd", "  ARMATT 1 0.123456 1\n");
    const std::vector<std::string> lines = block(kWing);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ARMATT 1 0.1235 1");
    EXPECT_EQ(lines.front().rfind("STATUS", 0), 0u);
}

// ---------------------------------------------------- with the telescope

TEST_F(ArrayWing, Sa2WingTakenOffTheTelescopeOpensAndGoesBackByItsInstallPoint) {
    // Both SA2 wings at rest, panels turned in, wings not turned: their
    // handles give them up. A holder's point on the handle stands in for an
    // astronaut's hand.
    for (const Sa2& w : kSa2) {
        SCOPED_TRACE(w.label);
        restart();
        load(orbitScenario(kTelescope, orbitShip(kTelescope, "QUELT/quelt",
                                                 "  SAC 1 1 1\n  SP1S 0 0 0 0.0 0.0 0.0\n"
                                                 "  SP1P 0 0 0 0.0 0.0 0.0\n") +
                                           orbitShip("Holder", "QUELT/holder", "", 30.0)));
        const VECTOR3 handle = vec(dumped(kTelescope)["beacons"][w.handle]["pos"]);
        sim->align("Holder", false, 0, kTelescope, handle);
        sim->runFrames(4);
        ASSERT_NE(sim->handle(w.part), nullptr);

        // Hung on its bay by its first "GS" point: the arm swings out and the
        // install point opens at once.
        json part = dumped(w.part);
        EXPECT_EQ(part["class"], w.vessel_class);
        EXPECT_EQ(part["parents"][0]["attached"], kTelescope);
        sim->place("Holder", {0, -8, 0}, kTelescope);
        sim->runSeconds(5);
        ASSERT_EQ(parentPoints(w.part), 3u);
        expectPoint(dumped(w.part)["parents"][2], w.install);
        EXPECT_EQ(arm(w.part), 1.0);

        // Carried away, the bay frees; let go with its install point at the
        // bay, the wing is fitted again as an SA2 wing.
        sim->detach(w.part);
        sim->place(w.part, {0, 0, -15}, kTelescope);
        sim->runFrames(8);
        EXPECT_EQ(values(kTelescope, w.wing_line).at(0), 2);  // bay free
        const VECTOR3 bay = vec(dumped(kTelescope)["children"][w.bay]["pos"]);
        sim->align(w.part, false, 2, kTelescope, bay);
        sim->runFrames(8);
        EXPECT_EQ(sim->handle(w.part), nullptr);
        EXPECT_EQ(values(kTelescope, w.wing_line).at(0), 0);  // fitted
        EXPECT_EQ(values(kTelescope, "SAC"), (std::vector<double>{1, 1, 1}));
    }
}

TEST_F(ArrayWing, WingNeverGrappledByItsFirstPointCannotBeInstalled) {
    for (const Sa2& w : kSa2) {
        SCOPED_TRACE(w.label);
        restart();
        // The telescope's bay free, the wing fresh: its first "GS" point at
        // the bay is no install point, and it has no other.
        const std::string free_bay = std::string("  ") + w.wing_line + " 2 0 0 0.0 0.0 0.0\n  SAC 1 1 1\n";
        loadWing(w.vessel_class, "", free_bay);
        const VECTOR3 bay = vec(dumped(kTelescope)["children"][w.bay]["pos"]);
        sim->align(kWing, false, 0, kTelescope, bay);
        sim->runFrames(8);
        EXPECT_NE(sim->handle(kWing), nullptr);
        EXPECT_EQ(values(kTelescope, w.wing_line).at(0), 2);
    }
}

}  // namespace
