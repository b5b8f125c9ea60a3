// A run of the host on the probe test tree (host-root/ in the build tree):
// the probe module loaded through its entry points, scenarios from text, and
// what the host shows: log lines, the dump, vessel objects.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim.h"
#include "world.h"

#if __has_include(<pthread.h>)
#include <pthread.h>
#endif

namespace hosttest {

namespace fs = std::filesystem;

constexpr const char* kProbe = "HOSTPROBE/probe";
constexpr const char* kPlain = "HOSTPROBE/plain";
constexpr const char* kShy = "HOSTPROBE/shy";

inline fs::path testRoot() { return fs::path(QUELT_ROOT).parent_path() / "host-root"; }

// A scenario with these ships ("NAME:CLASS\n  lines\nEND\n" each).
inline std::string scenario(const std::string& ships, const std::string& focus = "") {
    std::string s = "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n";
    if (!focus.empty()) s += "BEGIN_FOCUS\n  Ship " + focus + "\nEND_FOCUS\n";
    return s + "BEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

// One ship of a scenario, at a global position (bodies are far away).
inline std::string ship(const std::string& name, const std::string& cls, const std::string& lines = "") {
    return name + ":" + cls + "\n" + lines + "END\n";
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // A fresh run (one Sim at a time in a process).
    void restart() {
        sim.reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        log_file = fs::path(::testing::TempDir()) /
                   (std::string("host_") + info->test_suite_name() + "." + info->name() + ".log");
        sim = std::make_unique<host::Sim>(testRoot(), log_file);
    }

    void load(const std::string& ships, const std::string& focus = "") {
        sim->loadScenarioText(scenario(ships, focus), "test.scn");
    }

    // Log lines of one vessel ("NAME: ..."), without the prefix.
    std::vector<std::string> said(const std::string& name) const {
        std::vector<std::string> out;
        const std::string prefix = name + ": ";
        for (const std::string& l : sim->logLines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
    size_t count(const std::string& name, const std::string& what) const {
        const auto lines = said(name);
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), what));
    }
    size_t logCount(const std::string& line) const {
        const auto lines = sim->logLines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // The dump of one vessel (a copy: the dump it came from is gone).
    nlohmann::json vessel(const std::string& name) {
        const nlohmann::json d = sim->dump();
        for (const nlohmann::json& v : d["vessels"])
            if (v["name"] == name) return v;
        ADD_FAILURE() << "no vessel " << name;
        return nlohmann::json::object();
    }

    VESSEL* v(const std::string& name) const {
        VESSEL* p = sim->vessel(name);
        EXPECT_NE(p, nullptr) << name;
        return p;
    }

    std::unique_ptr<host::Sim> sim;
    fs::path log_file;
};

// Runs f on a thread with a small stack (64 KiB) where threads can be given
// one, else right here; f must not throw.
inline void onSmallStack(const std::function<void()>& f) {
#if __has_include(<pthread.h>)
    constexpr size_t kSmallStack = 64 * 1024;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kSmallStack);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)) == 0;
    pthread_attr_destroy(&attr);
    if (started)
        pthread_join(thread, nullptr);
    else
        f();
#else
    f();
#endif
}

inline VECTOR3 vec(const nlohmann::json& a) { return {a[0].get<double>(), a[1].get<double>(), a[2].get<double>()}; }

inline void expectNear(const VECTOR3& a, const VECTOR3& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace hosttest
