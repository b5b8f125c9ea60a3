// The reference quelt-sim prints after its option help: the script commands,
// key names, the dump and the exit codes.
#pragma once

namespace host {

extern const char* const kSimReference;

}  // namespace host
