# add_vessel_module(NAME [OUTPUT_DIR DIR] SOURCES ...)
#
# Builds one deliverable: a shared library named exactly NAME (no "lib"
# prefix; NAME.so, or NAME.dll on Windows) in the runnable tree's Modules/
# folder, linked with the module frame, exporting the four entry points and
# nothing else (a test checks the export table). Host symbols stay undefined
# and are resolved from the host library the process has loaded; on Windows
# they are imported from quelt_host.dll.
function(add_vessel_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${QUELT_ROOT}/Modules)
  endif()
  add_library(${name} MODULE ${ARG_SOURCES} $<TARGET_OBJECTS:quelt_frame>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/frame)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
  if(WIN32)
    # Only the import library: the module sees the frame, not the host's headers.
    target_link_libraries(${name} PRIVATE $<TARGET_LINKER_FILE:quelt_host>)
    add_dependencies(${name} quelt_host)
    set(lister ${QUELT_OBJDUMP} -p)
  else()
    target_link_options(${name} PRIVATE
      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module_exports.map)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module_exports.map)
    set(lister nm -D --defined-only)
  endif()
  add_test(NAME ${name}.ExportsExactlyTheFourEntryPoints
    COMMAND ${CMAKE_COMMAND} "-DLISTER=${lister}" -DLIBRARY=$<TARGET_FILE:${name}>
            -P ${CMAKE_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()
