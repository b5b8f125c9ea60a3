// The telescope's class set-up seen through the host: defaults, physics,
// attachment points, mesh variants, status lights and the animations with
// their antenna chains and array blanket.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "telescope_pilot.h"
#include "telescope_state.h"
#include "vessel_record.h"

namespace {

using pilot::kTelescope;
using Json = nlohmann::json;
using telescope_state::ownLines;
using telescope_state::savedBlock;

// Checks, through the host's JSON dump, the telescope's set-up as a vessel class: its defaults,
// physical values, attachment points, mesh lists, beacons and the transforms its animations
// record. Each test calls load() from the pilot fixture before reading telescope(), sim->dump() or
// the saved text. Some tests add a second vessel through extra scenario text, or a third through
// sim->create. The helpers turn JSON arrays into VECTOR3, apply a recorded group transform to a
// probe point, and build the expected mesh list for a graphics variant.
constexpr double kTol = 1e-6;  // animation angles reach the host as floats

// at() is used for each of the three elements, so an array shorter than three throws instead of
// reading past its end.
VECTOR3 vec(const Json& j) { return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()}; }

// With tol 0 this demands exact equality; that is used for values the class sets directly rather
// than ones passed through float animation angles.
void expectNear(const VECTOR3& got, const VECTOR3& want, double tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Where the transform the host records for (mesh, group) takes p.
VECTOR3 moved(const Json& vessel, int mesh, int group, const VECTOR3& p) {
    // Finds the one entry matching both mesh and group, then applies its 3x4 matrix to p as an
    // affine map: row i dotted with (p.x, p.y, p.z, 1). For example, identity rows with 5.88 in
    // the y translation slot take (1, 2, 3) to (1, 7.88, 3).
    for (const auto& g : vessel["groups"]) {
        if (g["mesh"] == mesh && g["group"] == group) {
            const Json& m = g["transform"];
            VECTOR3 r{};
            for (int i = 0; i < 3; ++i)
                r[i] = m[i][0].get<double>() * p.x + m[i][1].get<double>() * p.y + m[i][2].get<double>() * p.z +
                       m[i][3].get<double>();
            return r;
        }
    }
    // The failure is non-fatal, so the test goes on; the NaN result then makes every EXPECT_NEAR
    // that uses it fail too.
    ADD_FAILURE() << "group " << mesh << "/" << group << " not moved by any animation";
    return {NAN, NAN, NAN};
}

// p turned by deg degrees about the axis (1, 0, 0) through ref, right-hand rule.
VECTOR3 turnedAboutX(const VECTOR3& p, const VECTOR3& ref, double deg) {
    // Only y and z change, turned in the yz plane about ref. With ref at the origin and deg 90,
    // (0, 1, 0) goes to (0, 0, 1).
    const double a = deg * RAD;
    const VECTOR3 d = p - ref;
    return ref + VECTOR3{d.x, d.y * std::cos(a) - d.z * std::sin(a), d.y * std::sin(a) + d.z * std::cos(a)};
}

std::vector<std::string> meshNames(const Json& vessel) {
    std::vector<std::string> names;
    for (const auto& m : vessel["meshes"]) names.push_back(m["name"]);
    return names;
}

// Only the hull and the four solar-array meshes come from the variant folder; the other eleven are
// shared. The list's order matters, since meshNames is compared to it as a whole vector.
std::vector<std::string> expectedMeshes(const std::string& variant) {
    const std::string v = "QUELT/" + variant + "/";
    return {v + "quelt",        "QUELT/zor_wfc",    "QUELT/zor_inst1",  "QUELT/zor_inst2",
            "QUELT/zor_inst3",  "QUELT/zor_inst4",  "QUELT/zor_fgs1",   "QUELT/zor_fgs2",
            "QUELT/zor_fgs3",   "QUELT/zor_rsu1",   "QUELT/zor_rsu2",   "QUELT/zor_rsu3",
            v + "zor_sa1_port", v + "zor_sa1_stbd", v + "zor_sa2_port", v + "zor_sa2_stbd"};
}

class TelescopeSetup : public pilot::TelescopePilot {};

TEST_F(TelescopeSetup, ATelescopeWithoutStateStartsFromTheDefaults) {
    load();
    sim->create("Second", "QUELT/quelt");  // made at run time: no state block is read

    // The new vessel saves exactly the default telescope lines, because no scenario block was read
    // for it.
    EXPECT_EQ(ownLines(sim->saveText(), "Second"), telescope_state::kDefaultLines);

    const auto f = telescope_state::fields(*sim, "Second");
    EXPECT_EQ(f.target_name, "Moon");
    EXPECT_EQ(f.target_ra, 0.0);
    EXPECT_EQ(f.target_dec, 1e-7);
    EXPECT_EQ(f.inst_name, (std::array<std::string, 4>{"GHRS", "FOS", "FOC", "HSP"}));

    const Json dump = sim->dump();
    for (const auto& v : dump["vessels"]) {
        if (v["name"] != "Second") continue;
        // ASSERT ends the test here if the count is wrong, so the loop below never indexes a short
        // list.
        ASSERT_EQ(v["animations"].size(), 26u);
        for (const auto& a : v["animations"]) EXPECT_EQ(a["state"], 0.0) << "animation " << a["id"];
    }
}

TEST_F(TelescopeSetup, PhysicalParameters) {
    load();
    const Json t = telescope();
    EXPECT_EQ(t["size"], 10.0);
    EXPECT_EQ(t["mass"], 11300.0);
    // Tolerance 0 is used throughout: these values are expected exactly as set, not approximately.
    expectNear(vec(t["pmi"]), {13, 13, 3}, 0);
    expectNear(vec(t["cross_sections"]), {40, 80, 20}, 0);
    EXPECT_EQ(t["cw"], Json({0.1, 0.1, 0.1, 0.1}));
    expectNear(vec(t["rot_drag"]), {1, 1, 1}, 0);
    ASSERT_EQ(t["touchdown"].size(), 3u);
    expectNear(vec(t["touchdown"][0]), {0, -2, 5}, 0);
    expectNear(vec(t["touchdown"][1]), {-2, -2, -5}, 0);
    expectNear(vec(t["touchdown"][2]), {2, -2, -5}, 0);
    expectNear(vec(t["cockpit"]["offset"]), {0, 0, 2}, 0);
    for (const auto& r : t["cockpit"]["rotation_range"]) EXPECT_EQ(r, 0.0);
}

TEST_F(TelescopeSetup, AttachmentPointsInCreationOrder) {
    load();
    struct Point {
        const char* id;
        VECTOR3 pos, dir, rot;
    };
    // The ids repeat (FGS twice, RSU three times), so each point is identified only by its place
    // in this list, which check() compares against the "index" field.
    const Point children[] = {
        {"WFC", {0, -0.0924, -2.453}, {0, 0, 1}, {0, 1, 0}},
        {"FGS", {-0.625, 1.382, -2.418}, {0, 1, 0}, {0, 0, 1}},
        {"HI1", {-0.5, 0.472, -5.2}, {1, 0, 0}, {0, 1, 0}},
        {"HI2", {-0.5, -0.472, -5.2}, {1, 0, 0}, {0, -1, 0}},
        {"HI3", {0.5, -0.472, -5.2}, {-1, 0, 0}, {0, -1, 0}},
        {"HI4", {0.5, 0.472, -5.2}, {-1, 0, 0}, {0, 1, 0}},
        {"FGS", {1.382, 0.625, -2.418}, {1, 0, 0}, {0, 0, 1}},
        {"RSU", {0.689, -1.404, -3.022}, {-0.7071, 0, 0.7071}, {0.7071, 0, 0.7071}},
        {"RSU", {0, -1.316, -3.319}, {0, 1, 0}, {-1, 0, 0}},
        {"RSU", {-0.689, -1.404, -3.022}, {0.7071, 0, 0.7071}, {0.7071, 0, -0.7071}},
        {"SAS", {1.775, 0, -0.24}, {1, 0, 0}, {0, 1, 0}},
        {"SAP", {-1.773, 0, -0.24}, {-1, 0, 0}, {0, -1, 0}},
    };
    const Point parents[] = {
        {"XS", {0, 2.55, -1.963}, {0, 1, 0}, {0, 0, 1}},
        {"SCM", {0, 0, -5.683}, {0, 0, -1}, {1, 0, 0}},
        {"GS", {-1.034, -1.4124, 0.99}, {0, -1, 0}, {0, 0, -1}},
        {"GS", {1.034, -1.4124, 0.99}, {0, -1, 0}, {0, 0, -1}},
    };
    const Json t = telescope();
    // An ASSERT inside this lambda returns only from the lambda, so a size mismatch in children
    // still lets the parents check run.
    auto check = [](const Json& got, const auto& want) {
        ASSERT_EQ(got.size(), std::size(want));
        for (size_t i = 0; i < std::size(want); ++i) {
            SCOPED_TRACE(std::string(want[i].id) + " at " + std::to_string(i));
            EXPECT_EQ(got[i]["index"], i);
            EXPECT_EQ(got[i]["id"], want[i].id);
            expectNear(vec(got[i]["pos"]), want[i].pos, 0);
            expectNear(vec(got[i]["dir"]), want[i].dir, 0);
            expectNear(vec(got[i]["rot"]), want[i].rot, 0);
            // Every point must start fixed (not loose) and with nothing attached.
            EXPECT_EQ(got[i]["loose"], false);
            EXPECT_TRUE(got[i]["attached"].is_null());
        }
    };
    check(t["children"], children);
    check(t["parents"], parents);
}

TEST_F(TelescopeSetup, WithoutAGraphicsClientTheDx7MeshesAreLoaded) {
    // The extra block adds a second telescope, "Other", so the loop below checks both vessels.
    load("", "Other:QUELT/quelt\n  STATUS Orbiting Earth\n  RPOS 6778100 0 0\n  RVEL 0 0 7668\nEND\n");
    const Json dump = sim->dump();
    for (const auto& v : dump["vessels"]) {
        SCOPED_TRACE(v["name"].get<std::string>());
        EXPECT_EQ(meshNames(v), expectedMeshes("DX7"));
    }
    // Each telescope searched on its own and said so.
    int notFound = 0;
    // Only whole lines equal to the message are counted; two telescopes must give exactly two.
    for (const auto& line : sim->logLines()) notFound += line == "gcAPI: [Graphics Client Not Found]";
    EXPECT_EQ(notFound, 2);
}

TEST_F(TelescopeSetup, WithAGraphicsClientTheDx9MeshesAreLoaded) {
    // The client is registered before load, so it is already present when the telescope is
    // created.
    sim->plugin("D3D9Client.dll", {"gcClientID"});
    load();
    EXPECT_EQ(meshNames(telescope()), expectedMeshes("DX9"));
    for (const auto& line : sim->logLines()) EXPECT_NE(line, "gcAPI: [Graphics Client Not Found]");
}

TEST_F(TelescopeSetup, StatusLightsStartDarkWithTheDoorLightsGreen) {
    load();
    const VECTOR3 pos[27] = {
        {0.2728, -2.0603, -4.0656}, {-0.0055, 2.0702, -2.4706}, {-2.079, -0.0044, -4.0656},  {2.0702, -0.0044, -4.0656},
        {1.4872, 0, 0.2343},        {-1.4839, 0, 0.2156},       {-1.7424, -2.9612, -4.0656}, {1.4938, -2.4464, -4.0656},
        {-1.1935, 2.5839, -2.4706}, {1.1825, 2.5839, -2.4706},  {-2.6862, -1.6456, -4.0656}, {-2.6862, 1.6544, -4.0656},
        {2.6774, 1.6544, -4.0656},  {2.6774, -1.6456, -4.0656}, {0, -2.112, -2.7973},        {-1.03, 0.424, -2.869},
        {-1.03, -0.424, -2.869},    {0.95, -0.424, -2.869},     {0.95, 0.424, -2.869},       {0, 1.925, -2.784},
        {1.925, 0, -2.784},         {2.063, -0.004, -2.473},    {2.562, 1.148, -2.473},      {2.562, -1.155, -2.473},
        {0.439, -1.406, -2.921},    {0.203, -1.314, -3.294},    {-0.439, -1.406, -2.921},
    };
    const Json beacons = telescope()["beacons"];
    ASSERT_EQ(beacons.size(), 27u);
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE("light " + std::to_string(i));
        const Json& b = beacons[i];
        // Lights 6 to 13, 22 and 23 are green, ten in all; the other seventeen get the orange
        // colour.
        const bool green = (i >= 6 && i <= 13) || i == 22 || i == 23;
        EXPECT_EQ(b["index"], i);
        EXPECT_EQ(b["shape"], 0);
        expectNear(vec(b["pos"]), pos[i], 0);
        expectNear(vec(b["colour"]), green ? VECTOR3{0.1, 1.0, 0.1} : VECTOR3{1.0, 0.3, 0.0}, 0);
        EXPECT_EQ(b["size"], 0.1);
        EXPECT_EQ(b["falloff"], 0.1);
        EXPECT_EQ(b["period"], 1.0);
        EXPECT_EQ(b["duration"], 0.75);
        EXPECT_EQ(b["tofs"], 0.0);
        EXPECT_EQ(b["active"], false);
    }
}

// With the booms deployed and the roll and tilt angles left at 0, the roll and tilt groups must
// move exactly as their boom does. The upper chain turns by -93 degrees and the lower by +93, each
// about its own hinge.
TEST_F(TelescopeSetup, DeployedBoomsCarryTheDishes) {
    load("HGAD 2 1.0\n");
    const Json t = telescope();
    struct Chain {
        const char* name;
        int boom, roll, tilt;
        VECTOR3 hinge;
        double degrees;
    };
    const Chain chains[] = {
        {"upper", 12, 16, 15, {0, 1.7996, 0.363}, -93},
        {"lower", 17, 21, 20, {0, -1.7424, 0.363}, 93},
    };
    // The origin, an arbitrary point and a point near the upper hinge together make sure both
    // rotation and translation are checked.
    const VECTOR3 probes[] = {{0, 0, 0}, {1, 2, 3}, {-0.011, 1.5884, 4.279}};
    for (const auto& c : chains) {
        SCOPED_TRACE(c.name);
        for (const auto& p : probes) {
            const VECTOR3 want = turnedAboutX(p, c.hinge, c.degrees);
            expectNear(moved(t, 0, c.boom, p), want);
            expectNear(moved(t, 0, c.roll, p), want);
            expectNear(moved(t, 0, c.tilt, p), want);
        }
    }
}

// Mesh 12 is checked group by group, since the roll animation treats its groups differently.
TEST_F(TelescopeSetup, RolledUpPortBlanketShiftsAndSqueezesItsGroups) {
    // Mast deployed and wing unturned, so only the roll animation moves mesh 12.
    load("SP1P 0 0 2 0.0 0.0 1.0\n");
    EXPECT_EQ(animation(pilot::kAnimSa1pRoll), 1.0);
    const Json t = telescope();
    const VECTOR3 p{1, 2, 3};
    // Groups 3 and 4 shift by +5.88 and -5.88 in y, so y = 2 becomes 7.88 and -3.88.
    expectNear(moved(t, 12, 3, p), {1, 2 + 5.88, 3});
    expectNear(moved(t, 12, 4, p), {1, 2 - 5.88, 3});
    // Groups 5 and 6 are squeezed toward y = 0 by a factor of 0.04, so y = 2 becomes 0.08 while x
    // and z stay put.
    expectNear(moved(t, 12, 5, p), {1, 2 * 0.04, 3});
    expectNear(moved(t, 12, 6, p), {1, 2 * 0.04, 3});
}

TEST_F(TelescopeSetup, TwoTelescopesKeepTheirOwnStateAndAnimations) {
    // The first telescope gets only SNSH and TGN and the second only HGAD and INM, so each saved
    // block should show its own values and the defaults for the rest.
    load("SNSH 2 1.0\nTGN Crab+Nebula\n",
         "Other:QUELT/quelt\n  STATUS Orbiting Earth\n  RPOS 6778100 0 0\n  RVEL 0 0 7668\n"
         "  HGAD 2 1.0\n  INM A B C D\nEND\n");
    const std::string saved = sim->saveText();
    const auto first = savedBlock(saved, kTelescope);
    const auto second = savedBlock(saved, "Other");
    auto has = [](const std::vector<std::string>& block, const std::string& line) {
        return std::find(block.begin(), block.end(), line) != block.end();
    };
    EXPECT_TRUE(has(first, "SNSH 2 1.0000"));
    EXPECT_TRUE(has(first, "HGAD 0 0.0000"));
    EXPECT_TRUE(has(first, "TGN Crab+Nebula"));
    EXPECT_TRUE(has(first, "INM GHRS FOS FOC HSP"));
    EXPECT_TRUE(has(second, "SNSH 0 0.0000"));
    EXPECT_TRUE(has(second, "HGAD 2 1.0000"));
    EXPECT_TRUE(has(second, "TGN Moon"));
    EXPECT_TRUE(has(second, "INM A B C D"));

    // Each has its own 26 animations, numbered from 0, in its own state.
    const Json dump = sim->dump();
    for (const auto& v : dump["vessels"]) {
        SCOPED_TRACE(v["name"].get<std::string>());
        const bool isFirst = v["name"] == kTelescope;
        ASSERT_EQ(v["animations"].size(), 26u);
        for (int id = 0; id < 26; ++id) EXPECT_EQ(v["animations"][id]["id"], id);
        EXPECT_EQ(v["animations"][pilot::kAnimSunshield]["state"], isFirst ? 1.0 : 0.0);
        EXPECT_EQ(v["animations"][pilot::kAnimHgaDeploy]["state"], isFirst ? 0.0 : 1.0);
    }
}

// Three telescopes, loaded and created in two different ways, are compared.
TEST_F(TelescopeSetup, TelescopesShareOneSetOfComponentDescriptions) {
    load("", "Other:QUELT/quelt\n  STATUS Orbiting Earth\n  RPOS 6778100 0 0\n  RVEL 0 0 7668\nEND\n");
    sim->create("Third", "QUELT/quelt");
    const auto first = sim->record(kTelescope)->animations.descriptions();
    // A telescope has 31 component descriptions but 26 animations, so some animations must be
    // built from more than one component.
    ASSERT_EQ(first.size(), 31u);
    // A set of pointers shows that no description appears twice and that none is null.
    const std::set<const MGROUP_TRANSFORM*> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), first.size()) << "one description per component";
    EXPECT_EQ(distinct.count(nullptr), 0u);
    // Equal pointer lists mean every vessel refers to the very same description objects, not to
    // copies of its own.
    EXPECT_EQ(sim->record("Other")->animations.descriptions(), first);
    EXPECT_EQ(sim->record("Third")->animations.descriptions(), first);
}

}  // namespace
