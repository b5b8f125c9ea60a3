# When cross-compiling: the header-only libraries the host uses (Debian's
# nlohmann-json and CLI11) taken from the build machine, through a folder
# that holds only them so that its other system headers stay out of sight.
set(dir ${CMAKE_BINARY_DIR}/build-machine-headers)
file(MAKE_DIRECTORY ${dir})
foreach(target_and_folder nlohmann_json::nlohmann_json:nlohmann CLI11::CLI11:CLI)
  string(REGEX MATCH "[^:]+$" folder ${target_and_folder})
  string(REGEX REPLACE ":[^:]+$" "" target ${target_and_folder})
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${dir}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${dir})
endforeach()
