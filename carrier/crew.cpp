// The astronauts start on the carrier: each is created on its own foot
// platform, and again once it has left the platform.
#include "carrier.h"
#include "places.h"

namespace {

struct Astronaut {
    const char* name;
    const char* vessel_class;
    PlaceIndex platform;
};

constexpr Astronaut kAstronauts[kFootPlatforms] = {
    {"EVA1", "QUELT/ev1", kFpd1},
    {"EVA2", "QUELT/ev2", kFpd2},
};

}  // namespace

// Creates astronaut n (1 or 2) where the carrier is and hangs it on its
// platform by its first point to a parent. Nothing happens while someone
// stands there. The platform is set back to its place first. A class without
// a point to a parent, or a refused attachment, leaves the astronaut free
// where the carrier is; a name already taken is the host's to resolve.
void quelt_sm1::spawn_astronaut(int n) {
    if (n < 1 || n > kFootPlatforms) return;
    const Astronaut& who = kAstronauts[n - 1];
    const ATTACHMENTHANDLE platform = att_fpd[n - 1];
    if (GetAttachmentStatus(platform)) return;

    const Place& place = kPlaces[who.platform];
    SetAttachmentParams(platform, pos_fpd[n - 1], place.dir, place.rot);

    VESSELSTATUS2 status{};
    status.version = 2;
    GetStatusEx(&status);
    const OBJHANDLE astronaut = oapiCreateVesselEx(who.name, who.vessel_class, &status);
    if (VESSEL* v = oapiGetVesselInterface(astronaut))
        AttachChild(astronaut, platform, v->GetAttachmentHandle(true, 0));
}
