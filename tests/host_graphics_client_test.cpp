// The graphics-client connector of a module against the host's stand-in
// modules: no client, a client under each of its names, two clients, and a
// client without "gcClientID".
#include "host_fixture.h"
#include "platform.h"

namespace hosttest {
namespace {

constexpr const char* kNotFound = "gcAPI: [Graphics Client Not Found]";
constexpr const char* kDx9 = "QUELT/DX9/probe";
constexpr const char* kDx7 = "QUELT/DX7/probe";
const std::vector<std::string> kEntries = {"gcClientID",          "gcGetSurfaceAttribs",  "gcConvertSurface",
                                           "gcGenerateMipMaps",   "gcRegisterRenderProc", "gcDeleteCustomCamera",
                                           "gcCustomCameraOnOff", "gcSetupCustomCamera",  "gcSketchpadVersion",
                                           "gcLoadSketchMesh",    "gcDeleteSketchMesh",   "gcCreatePoly",
                                           "gcDeletePoly",        "gcWorldToScreenSpace", "gcMeshMaterial"};

class HostGraphicsClient : public HostTest {
protected:
    // The mesh the probe chose: its first one.
    std::string mesh(const std::string& name) { return vessel(name)["meshes"][1]["name"]; }
};

TEST_F(HostGraphicsClient, NoClientLogsOncePerVesselAndTakesTheDx7Meshes) {
    load(ship("A", kProbe) + ship("B", kProbe));
    EXPECT_EQ(logCount(kNotFound), 2u);
    EXPECT_EQ(mesh("A"), kDx7);
    EXPECT_EQ(mesh("B"), kDx7);
    // A vessel made at run time searches and logs again.
    sim->create("C", kProbe);
    EXPECT_EQ(logCount(kNotFound), 3u);
}

TEST_F(HostGraphicsClient, AnyOfTheThreeNamesCountsAsAClient) {
    for (const char* file : {"D3D9Client.dll", "D3D9ClientDebug.dll", "d3d11client.DLL"}) {
        SCOPED_TRACE(file);
        restart();
        sim->plugin(file, {"gcClientID"});
        load(ship("A", kProbe) + ship("B", kProbe));
        EXPECT_EQ(logCount(kNotFound), 0u);
        EXPECT_EQ(mesh("A"), kDx9);
        EXPECT_EQ(mesh("B"), kDx9);
        // Found once: the second vessel's connect looks nothing up again.
        EXPECT_EQ(sim->exportLookups(file), kEntries);
    }
}

TEST_F(HostGraphicsClient, WithD3D9AndD3D11LoadedD3D9IsTheOneKept) {
    sim->plugin("D3D11Client.dll", {"gcClientID"});
    sim->plugin("D3D9Client.dll", {"gcClientID", "gcSketchpadVersion"});
    load(ship("A", kProbe));
    EXPECT_EQ(sim->exportLookups("D3D9Client.dll"), kEntries);
    EXPECT_TRUE(sim->exportLookups("D3D11Client.dll").empty());
    EXPECT_EQ(mesh("A"), kDx9);
}

TEST_F(HostGraphicsClient, ClientWithoutItsIdIsFoundButUnusable) {
    sim->plugin("D3D9Client.dll", {"gcGetSurfaceAttribs"});
    load(ship("A", kProbe) + ship("B", kProbe));
    EXPECT_EQ(logCount(kNotFound), 0u);
    EXPECT_EQ(mesh("A"), kDx7);
    EXPECT_EQ(mesh("B"), kDx7);
    // Never searched again after the first vessel.
    EXPECT_EQ(sim->exportLookups("D3D9Client.dll"), kEntries);
}

TEST_F(HostGraphicsClient, ClientIdStubRecordsItsCallsAndAnswersZero) {
    sim->plugin("D3D11Client.dll", {"gcClientID"});
    const HMODULE h = hostFindLoadedModule("d3d11CLIENT.dll");
    ASSERT_NE(h, nullptr);
    auto id = reinterpret_cast<int (*)()>(hostFindExport(h, "gcClientID"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id(), 0);
    EXPECT_EQ(hostFindExport(h, "gcMeshMaterial"), nullptr);
    EXPECT_EQ(hostFindLoadedModule("D3D9Client.dll"), nullptr);
    const nlohmann::json d = sim->dump();
    EXPECT_EQ(d["plugins"][0]["file"], "D3D11Client.dll");
    EXPECT_EQ(d["plugins"][0]["calls"], nlohmann::json::parse(R"([["gcClientID"]])"));
}

// Stand-ins have at most 128 exports in all: running out is an error and adds
// nothing of the call, never an export that is silently missing.
TEST_F(HostGraphicsClient, RunningOutOfExportSlotsIsAnError) {
    std::vector<std::string> many;
    for (int i = 0; i < 100; ++i) many.push_back("export" + std::to_string(i));
    sim->plugin("Many.dll", many);
    std::vector<std::string> more;
    for (int i = 0; i < 40; ++i) more.push_back("more" + std::to_string(i));
    EXPECT_THROW(sim->plugin("More.dll", more), host::Error);
    EXPECT_THROW(sim->plugin("Many.dll", more), host::Error);
    const nlohmann::json plugins = sim->dump()["plugins"];
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0]["exports"].size(), 100u);
    more.resize(28);
    sim->plugin("More.dll", more);  // exactly the slots left
    EXPECT_EQ(sim->dump()["plugins"][1]["exports"].size(), 28u);
}

}  // namespace
}  // namespace hosttest
