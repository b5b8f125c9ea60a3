// What a module library does as the process loads and unloads it, called by
// the platform's load routine (DllMain on Windows, a constructor and a
// destructor elsewhere). Free of the host's types, so that the Windows
// headers can sit beside it.
#pragma once

namespace frame {

// Hands the library's own handle to InitLib and looks up its exit routine:
// "ExitModule", else "opcDLLExit".
void libraryAttached(void* self);

// Calls the exit routine found on attaching, if any.
void libraryDetached();

}  // namespace frame
