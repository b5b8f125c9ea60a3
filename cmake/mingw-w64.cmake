# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads variant of g++-mingw-w64-x86-64). Runtime libraries are linked
# statically, so that a module DLL needs nothing beside the host DLL, and
# programs run under Wine where the build machine is not Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The objdump that reads the DLLs' export tables.
set(QUELT_OBJDUMP ${triple}-objdump)

if(CMAKE_HOST_UNIX)
  find_program(QUELT_WINE NAMES wine64 wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELT_WINE})
  # Wine sees the build machine's file system as drive Z:.
  set(QUELT_TARGET_DRIVE "Z:")
endif()
