// Scenario files (.scn): the environment (date, fixed bodies), the focus
// vessel and the vessels with their blocks. Reading checks the layout and the
// host's own lines; the vessel blocks go to the modules as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_types.h"

namespace host {

struct ScenarioVessel {
    std::string name, classname;
    int line;                                        // of "NAME:CLASS"
    std::vector<std::pair<int, std::string>> lines;  // the block, without leading blanks
};

struct Scenario {
    struct FixedBody {
        std::string name;
        VECTOR3 pos;
        int line;
    };
    std::string file;
    std::optional<double> mjd;
    std::vector<FixedBody> bodies;
    std::string focus;  // empty: index 0
    int focus_line = 0;
    std::vector<ScenarioVessel> vessels;

    // Throws Error naming the file and line of a malformed line.
    static Scenario parse(std::string_view text, const std::string& file);
};

// The host's own lines of a vessel, as clbkSaveState and ParseScenarioLineEx
// know them.
constexpr const char* kMjdFormat = "%.10f";
constexpr const char* kValueFormat = "%0.6f";

}  // namespace host
