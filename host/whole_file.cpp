#include "whole_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "error.h"

namespace host {

void writeWholeFile(const std::filesystem::path& file, std::string_view text) {
    if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
        std::error_code ignored;  // a folder that cannot be made shows when the file will not open
        std::filesystem::create_directories(folder, ignored);
    }
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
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

}  // namespace host
