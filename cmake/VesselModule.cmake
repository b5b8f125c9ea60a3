# add_vessel_module(NAME [DATE TEXT] SOURCES ... [DEFINITIONS ...] [OUTPUT_DIR DIR])
#
# Builds one deliverable: a shared library named exactly NAME (no "lib"
# prefix; NAME.so, or NAME.dll on Windows) in the runnable tree's Modules/
# folder, linked with the module frame, exporting the four entry points and
# nothing else (a test checks the export table: nm, or objdump -p for a DLL).
# Host symbols stay undefined and are resolved from the host library the
# process has loaded; on Windows they are imported from quelt_host.dll.
#
# A family of deliverables built from one source calls this once per member,
# each with its own NAME, DATE and DEFINITIONS. The sources see
# QUELT_MODULE_NAME (the deliverable's name as text) and QUELT_MODULE_DATE
# (the DATE text, for the ModuleDate export).
function(add_vessel_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;DATE" "SOURCES;DEFINITIONS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${QUELT_ROOT}/Modules)
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quelt_frame ${CMAKE_DL_LIBS})
  target_compile_definitions(${name} PRIVATE QUELT_MODULE_NAME="${name}" ${ARG_DEFINITIONS})
  if(ARG_DATE)
    target_compile_definitions(${name} PRIVATE QUELT_MODULE_DATE="${ARG_DATE}")
  endif()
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
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module_exports.map)
    set(lister nm -D --defined-only)
  endif()
  add_test(NAME ${name}.ExportsExactlyTheFourEntryPoints
    COMMAND ${CMAKE_COMMAND} "-DLISTER=${lister}" -DLIBRARY=$<TARGET_FILE:${name}>
            -P ${CMAKE_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()
