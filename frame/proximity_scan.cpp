/*
 * Small helpers the proximity scan uses between steps: a prefix test on a probed point's
 * identifier, a check for a vessel already hanging, and the phase and side counters the scan
 * alternates.
 */
#include "proximity_scan.h"

namespace kit {

bool idBegins(const Probe& probe, const char* prefix) {
    const char* id = probe.vessel.GetAttachmentId(probe.point);
    // A null identifier never matches. An empty prefix matches every identifier.
    return id && std::strncmp(id, prefix, std::strlen(prefix)) == 0;
}

bool hangsOnParent(const VESSEL& vessel) {
    const DWORD n = vessel.AttachmentCount(true);
    for (DWORD k = 0; k < n; ++k)
        if (vessel.GetAttachmentStatus(vessel.GetAttachmentHandle(true, k))) return true;
    return false;
}

void advanceScanPhase(int& phase) { phase = phase >= 3 ? 0 : phase + 1; }

void flipScanSide(int& toparent) {
    if (toparent == 0) {
        toparent = 1;
    } else if (toparent == 1) {
        toparent = 0;
    }
}

}  // namespace kit
