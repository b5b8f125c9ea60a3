/*
 * Writes files through a ".part" file beside them that is renamed into place, so the target holds
 * either its old text or the whole new one, and reads only regular files. Failures throw Error
 * carrying the system's reason.
 */
#include "whole_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "error.h"

namespace host {

void writeWholeFile(const std::filesystem::path& file, std::string_view text) {
    if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
        std::error_code ignored;  // a folder that cannot be made shows when the file will not open
        std::filesystem::create_directories(folder, ignored);
    }
    // For "save.scn" the temporary is "save.scn.part"; it is removed before any throw.
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        // close() flushes, so the check after it also catches a failing final write; errno is read
        // before remove can change it.
        if (!out) {
            const std::string reason = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw Error("cannot write " + file.string() + ": " + reason);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Error("cannot write " + file.string() + ": " + ec.message());
    }
}

bool isRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A status error other than not-found does not throw here; the open below reports it as
    // "cannot read it".
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (!ec && status.type() != std::filesystem::file_type::regular)
        throw Error(file.string(), 0, "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(file.string(), 0, "cannot read it");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace host
