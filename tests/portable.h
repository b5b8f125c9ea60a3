// What the tests need of the operating system, the same on POSIX and on
// Windows: fresh temporary folders, folders shared into a test tree, and
// programs run through the shell.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace portable {

namespace fs = std::filesystem;

// A new, empty folder in the temporary folder, named PREFIX.NUMBER.
inline fs::path uniqueTempDir(const std::string& prefix) {
    std::random_device random;
    for (;;) {
        const fs::path dir = fs::temp_directory_path() / (prefix + "." + std::to_string(random()));
        if (fs::create_directories(dir)) return dir;
    }
}

// The current folder, while this lives, is a new one in the temporary folder
// (named PREFIX.NUMBER, so that runs of the same test at once never meet);
// then the one before is current again and the new one is removed.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& prefix) : home_(fs::current_path()), path_(uniqueTempDir(prefix)) {
        fs::current_path(path_);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        fs::current_path(home_, ignored);
        fs::remove_all(path_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path home_, path_;
};

// `to` shows what is in `from`: a symbolic link, or on Windows (where making
// one needs rights a test cannot count on) a copy.
inline void shareDirectory(const fs::path& from, const fs::path& to) {
#if defined(_WIN32)
    fs::copy(from, to, fs::copy_options::recursive);
#else
    fs::create_directory_symlink(from, to);
#endif
}

// Whether the system has a device in its file tree that reads forever,
// "/dev/zero". Windows has none: its devices (NUL, CON) are reserved names
// rather than files, and NUL reads as an empty file.
#if defined(_WIN32)
inline constexpr bool kEndlessDevice = false;
#else
inline constexpr bool kEndlessDevice = true;
#endif

// A program of the build folder by its name, with ".exe" on Windows.
inline fs::path program(const fs::path& folder, const std::string& name) {
#if defined(_WIN32)
    return folder / (name + ".exe");
#else
    return folder / name;
#endif
}

// Runs PROGRAM ARGUMENTS REDIRECTIONS through the shell in `dir` and gives
// the program's exit status (-1 when it did not exit). ARGUMENTS are shell
// words with single quotes around those that hold spaces or special
// characters; on Windows, whose shell quotes with double quotes, they become
// double quotes.
inline int runInShell(const fs::path& dir, const fs::path& program, std::string arguments,
                      const std::string& redirections) {
#if defined(_WIN32)
    for (char& c : arguments)
        if (c == '\'') c = '"';
    const std::string command = "cd /d \"" + fs::path(dir).make_preferred().string() + "\" && \"" +
                                fs::path(program).make_preferred().string() + "\" " + arguments + " " + redirections;
    return std::system(command.c_str());
#else
    const std::string command =
        "cd '" + dir.string() + "' && '" + program.string() + "' " + arguments + " " + redirections;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// A program's printed text with its lines ended by "\n" alone: on Windows
// standard output and standard error end them with "\r\n".
inline std::string unixLines(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

}  // namespace portable
