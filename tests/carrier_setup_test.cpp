// The carrier's class set-up seen through the host: physics, the twelve
// points in their order, the mesh variants, the handle lights, the flood
// light and its glow, and the dock ring's "ZOR" point as the ring swings
// out and turns.
#include <cmath>
#include <string>
#include <vector>

#include "carrier_pilot.h"

namespace {

using carrier::CarrierPilot;
using carrier::json;

// Reads a three-element JSON array from the host's dump into a VECTOR3; at() throws if an element
// is missing, which fails the test.
VECTOR3 vec(const json& j) { return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()}; }

// The default tolerance of 1e-9 absorbs rounding in dumped values; the ring cases pass a tighter
// 1e-12.
void expectNear(const VECTOR3& got, const VECTOR3& want, double tol = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(CarrierPilot, PhysicalParameters) {
    load();
    const json c = carrier();
    EXPECT_EQ(c["module"], "quelt_sm1");
    EXPECT_EQ(c["size"], 10.0);
    EXPECT_EQ(c["mass"], 5000.0);
    expectNear(vec(c["pmi"]), {13, 13, 3});
    expectNear(vec(c["cross_sections"]), {40, 40, 20});
    expectNear(vec(c["rot_drag"]), {1, 1, 1});
    expectNear(vec(c["touchdown"][0]), {0, -2, 5});
    expectNear(vec(c["touchdown"][1]), {-2, -2, -5});
    expectNear(vec(c["touchdown"][2]), {2, -2, -5});
    expectNear(vec(c["cockpit"]["offset"]), {0, 0, 2});
    // The carrier is expected to declare no points for attaching itself to a parent.
    EXPECT_TRUE(c["parents"].empty());
}

// Rows are indexed like the Point enum, from kAsp = 0 to kHld = 11. The two FPD rows share an id
// and differ only by index, kFpd1 then kFpd2.
TEST_F(CarrierPilot, TwelvePointsForChildrenInCreationOrder) {
    struct Row {
        const char* id;
        VECTOR3 pos, dir, rot;
    };
    // ZOR is left out: it moves with the ring from the first step on.
    const Row rows[] = {
        {"ASP", {0, 0.6, -0.4}, {0, -1, 0}, {-1, 0, 0}},
        {"RSP", {0, -0.4, 2.85}, {0, 0, -1}, {0, -1, 0}},
        {"RSU1", {1.7, 1.2, 1.8}, {1, 0, 0}, {0, 0, 1}},
        {"RSU2", {1.7, 1.2, 1.3}, {1, 0, 0}, {0, 0, 1}},
        {"RSU3", {1.7, 1.2, 0.8}, {1, 0, 0}, {0, 0, 1}},
        {"SAS", {0.883, 1.276, 3.945}, {0, 0, 1}, {0, 1, 0}},
        {"SAP", {-0.403, 1.276, 8.115}, {0, 0, -1}, {0, -1, 0}},
        {"SAT", {2.319, 1.216, 4.0}, {0, 0, 1}, {0, 1, 0}},
        {"ZOR", {}, {}, {}},
        {"FPD", {-0.638, 0.7, 8.8}, {0, 1, 0}, {0, 0, -1}},
        {"FPD", {0.3, 0.9, 8.9}, {0, -1, 0}, {0, 0, -1}},
        {"HLD", {-1.75, 1.15, 0.95}, {-1, 0, 0}, {0, 1, 0}},
    };
    load();
    const json children = carrier()["children"];
    // This is an assertion rather than an expectation, so the loop below never indexes past the
    // list.
    ASSERT_EQ(children.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const json& p = children[i];
        EXPECT_EQ(p["index"], i);
        EXPECT_EQ(p["id"], rows[i].id);
        EXPECT_FALSE(p["loose"]);
        EXPECT_TRUE(p["attached"].is_null());
        if (i == carrier::kZor) continue;
        expectNear(vec(p["pos"]), rows[i].pos);
        expectNear(vec(p["dir"]), rows[i].dir);
        expectNear(vec(p["rot"]), rows[i].rot);
    }
}

TEST_F(CarrierPilot, CargoBayMeshByGraphicsClient) {
    load();
    json meshes = carrier()["meshes"];
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]["name"], "QUELT/DX7/sm1_cargobay");
    EXPECT_EQ(meshes[0]["visibility"], 1);

    restart(CARRIER_ROOT);
    // The plugin is registered after the restart and before load, so the carrier is created with
    // this client present, and the DX9 mesh then replaces the DX7 one.
    sim->plugin("D3D9Client.dll", {"gcClientID"});
    load();
    meshes = carrier()["meshes"];
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]["name"], "QUELT/DX9/sm1_cargobay");
}

TEST_F(CarrierPilot, HandleLightsAndTheFloodLightStartOff) {
    load();
    const json c = carrier();
    const json& beacons = c["beacons"];
    ASSERT_EQ(beacons.size(), 7u);
    // Beacons 0 to 5 sit on the six cover handles in kHandles order. Beacons 0 to 2 (the open
    // handles) share one colour and 3 to 5 (the close handles) another. All six blink with period
    // 1 and duration 0.75 and start off.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const json& b = beacons[i];
        EXPECT_EQ(b["shape"], 0);
        expectNear(vec(b["pos"]), carrier::kHandles[i]);
        expectNear(vec(b["colour"]), i < 3 ? VECTOR3{1.0, 0.3, 0.0} : VECTOR3{0.1, 1.0, 0.1});
        EXPECT_EQ(b["size"], 0.1);
        EXPECT_EQ(b["falloff"], 0.1);
        EXPECT_EQ(b["period"], 1.0);
        EXPECT_EQ(b["duration"], 0.75);
        EXPECT_EQ(b["tofs"], 0.0);
        EXPECT_FALSE(b["active"]);
    }
    // Beacon 6 is the flood light's glow: it has the same position as light 0 and a different
    // shape, has period and duration 0, and starts off like the light.
    const json& glow = beacons[6];
    EXPECT_EQ(glow["shape"], 2);
    expectNear(vec(glow["pos"]), {0.06, 3.4, 12.3});
    expectNear(vec(glow["colour"]), {1, 1, 1});
    EXPECT_EQ(glow["size"], 0.75);
    EXPECT_EQ(glow["falloff"], 0.3);
    EXPECT_EQ(glow["period"], 0.0);
    EXPECT_EQ(glow["duration"], 0.0);
    EXPECT_FALSE(glow["active"]);

    ASSERT_EQ(c["lights"].size(), 1u);
    const json& flood = c["lights"][0];
    expectNear(vec(flood["pos"]), {0.06, 3.4, 12.3});
    expectNear(vec(flood["dir"]), {0, -0.259, -0.966});
    EXPECT_EQ(flood["range"], 300.0);
    expectNear(vec(flood["attenuation"]), {1, 0, 5e-05});
    // Umbra and penumbra are 70 and 90 degrees converted with RAD, so they are compared within a
    // tolerance instead of exactly.
    EXPECT_NEAR(flood["umbra"].get<double>(), 70 * RAD, 1e-12);
    EXPECT_NEAR(flood["penumbra"].get<double>(), 90 * RAD, 1e-12);
    EXPECT_FALSE(flood["active"]);
}

// The ring's point after one step with the ring at rest at a swing and turn.
TEST_F(CarrierPilot, TheRingCarriesItsPoint) {
    struct Case {
        const char* label;
        std::string lines;
        VECTOR3 pos, dir, rot;
    };
    // h = sqrt(0.5) = sin 45° = cos 45°. An eighth turn (0.125 x 360°) and the half-out dir,
    // midway between (0, 0, 1) and (0, 1, 0), are both 45°, so that case expects dir (0, h, h) and
    // rot (h, 0.5, -0.5).
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"stowed", "ORN 0 0.0\n", {0, 1.537, -3.5}, {0, 0, 1}, {1, 0, 0}},
        {"swung out", "ORN 2 1.0\n", {0, 2.585, -2.992}, {0, 1, 0}, {1, 0, 0}},
        {"swung out, a quarter turn", "ORN 2 1.0\nIRN 0 0.25\n", {0, 2.585, -2.992}, {0, 1, 0}, {0, 0, -1}},
        {"stowed, a quarter turn", "IRN 0 0.25\n", {0, 1.537, -3.5}, {0, 0, 1}, {0, 1, 0}},
        {"half out, an eighth of a turn",
         "ORN 1 0.5\nIRN 0 0.125\n",
         {0, 2.315 + 0.27 * h - 0.778 * h, -3.77 + 0.27 * h + 0.778 * h},
         {0, h, h},
         {h, h * h, -h * h}},
    };
    // Each case starts fresh, so the ring's state comes only from that case's lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart(CARRIER_ROOT);
        load(c.lines);
        // In the quarter-turn cases pos and dir match the unturned ones while rot swings 90° about
        // dir, so the point sits on the turn axis.
        sim->runFrames(1);
        const json zor = point(carrier::kZor);
        EXPECT_EQ(zor["id"], "ZOR");
        expectNear(vec(zor["pos"]), c.pos, 1e-12);
        expectNear(vec(zor["dir"]), c.dir, 1e-12);
        expectNear(vec(zor["rot"]), c.rot, 1e-12);
    }
}

}  // namespace
