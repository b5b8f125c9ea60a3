// Class configurations: Config/<class>.cfg, "Key = value" lines (";" starts
// a comment, keys without regard to case) and the blocks of attachment
// points and docking ports. The generic items are checked as the file is
// read; the module reads the rest through oapiReadItem_*.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_file.h"

namespace host {

struct ConfigPoint {
    bool toparent;  // P: a point to a parent; C: a point for children
    VECTOR3 pos, dir, rot;
    std::string id;
    bool loose;
};

struct ConfigDock {
    VECTOR3 pos, dir, rot;
};

class ConfigFile : public HostFile {
public:
    ConfigFile() : HostFile(kConfig) {}
    // Throws Error naming the file and line of a malformed line.
    static ConfigFile parse(std::string_view text, const std::string& file);
    // None when the file does not exist; Error (FILE:0) when it is not a
    // regular file or cannot be read.
    static std::optional<ConfigFile> load(const std::filesystem::path& path);

    // The value of an item (the last line naming it wins), null when absent.
    const std::string* item(std::string_view key) const;

    std::string file;
    std::vector<std::pair<std::string, std::string>> items;  // in file order
    std::vector<ConfigPoint> points;                         // in file order
    std::vector<ConfigDock> docks;
    // Generic items, already checked.
    std::optional<double> size, mass;
    std::string module, mesh;
};

}  // namespace host
