// The one error the host reports: a bad scenario, configuration or script
// line names its file and line; a refused operation of the Sim has neither.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

class Error : public std::runtime_error {
public:
    // A refused operation: no file, no line.
    explicit Error(const std::string& message) : Error("", 0, message) {}
    // A bad line of a file: what() reads "FILE:LINE: message".
    Error(std::string file, int line, const std::string& message)
        : std::runtime_error(file.empty() ? message : file + ":" + std::to_string(line) + ": " + message),
          file_(std::move(file)),
          line_(line),
          message_(message) {}

    const std::string& file() const { return file_; }  // empty for a refused operation
    int line() const { return line_; }                 // 0 for a refused operation
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

}  // namespace host
