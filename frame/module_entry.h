// The module entry frame: a deliverable names its vessel class and its build
// date text and gets exactly the four exports the host looks for.
//
//   QUELT_VESSEL_MODULE(quelt, "Oct 19 2018")
//
// The class's destructor does the module's own clean-up work.
#pragma once

#include <new>

#include "host_api.h"

#if defined(_WIN32)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace frame {
// Date2Int("Aug 28 2016"), converted on the first call and kept.
int moduleVersion();
}  // namespace frame

#define QUELT_VESSEL_MODULE(Class, DateText)                                           \
    MODULE_EXPORT VESSEL* ovcInit(OBJHANDLE hVessel, int flightmodel) {                \
        return new (std::nothrow) Class(hVessel, flightmodel);                         \
    }                                                                                  \
    MODULE_EXPORT void ovcExit(VESSEL* vessel) { delete static_cast<Class*>(vessel); } \
    MODULE_EXPORT const char* ModuleDate() { return DateText; }                        \
    MODULE_EXPORT int GetModuleVersion() { return frame::moduleVersion(); }
