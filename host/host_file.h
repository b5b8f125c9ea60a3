// What a FILEHANDLE stands for: a class configuration being read, a
// scenario block being read, or a scenario being written. The host hands out
// only handles it registered in World::open_files and checks them there
// before use, so a stale or foreign handle does nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host_types.h"

struct HostFile {
    enum Kind { kConfig, kScenarioBlock, kScenarioOut };
    explicit HostFile(Kind k) : kind(k) {}
    virtual ~HostFile() = default;
    Kind kind;
};

namespace host {

// A vessel's block of a scenario, handed out line by line.
struct ScenarioBlock : HostFile {
    ScenarioBlock() : HostFile(kScenarioBlock) {}
    std::string file;
    std::vector<std::pair<int, std::string>> lines;  // (line number, text without leading blanks)
    size_t next = 0;
    int current_line = 0;  // the line last handed out
    std::string buffer;    // the module may write into the line it was given
};

// A scenario being written: the module's lines and the host's own.
struct ScenarioOut : HostFile {
    ScenarioOut() : HostFile(kScenarioOut) {}
    std::string text;
};

// Registers a handle for the time of a call into a module.
class OpenFile {
public:
    OpenFile(HostFile& f);
    ~OpenFile();
    FILEHANDLE handle() const { return handle_; }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

private:
    FILEHANDLE handle_;
};

// The registered file behind a handle, of the given kind; null otherwise.
HostFile* openFile(FILEHANDLE f, HostFile::Kind kind);

}  // namespace host
