/*
 * Tracks which file handles are live in the current world: OpenFile lists its handle in open_files
 * for its lifetime and removes it on destruction, and openFile accepts only a listed handle of the
 * asked kind.
 */
#include "host_file.h"

#include <algorithm>

#include "world.h"

namespace host {

OpenFile::OpenFile(HostFile& f) : handle_(&f) {
    if (World::current) World::current->open_files.push_back(&f);
}

OpenFile::~OpenFile() {
    if (!World::current) return;
    auto& open = World::current->open_files;
    open.erase(std::remove(open.begin(), open.end(), static_cast<void*>(handle_)), open.end());
}

HostFile* openFile(FILEHANDLE f, HostFile::Kind kind) {
    if (!f || !World::current) return nullptr;
    const auto& open = World::current->open_files;
    if (std::find(open.begin(), open.end(), static_cast<void*>(f)) == open.end()) return nullptr;
    return f->kind == kind ? f : nullptr;
}

}  // namespace host
