// One way for a test to start the host: a fresh Sim over a runnable tree,
// logging to a file named for the running test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sim.h"

namespace testkit {

// The log file of the running test, in the test's temporary folder.
inline std::filesystem::path testLogFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::path(::testing::TempDir()) / (name + ".log");
}

// Drops the old Sim first: one Sim at a time, so a table case starts afresh.
inline void restartSim(std::unique_ptr<host::Sim>& sim, const std::filesystem::path& root = QUELT_ROOT) {
    sim.reset();
    sim = std::make_unique<host::Sim>(root, testLogFile());
}

}  // namespace testkit
