// Hanging the spotlight on a vessel typed by name and point index, and
// letting it go. The spotlight hangs by its first point to a parent, which
// its class configuration declares.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "spot_light.h"

namespace {

constexpr std::size_t kNameSize = 256;  // a vessel name of up to 255 characters

// Length of the first word of the text (after leading blanks).
std::size_t FirstWordLength(const char* text) {
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    std::size_t n = 0;
    while (text[n] && !std::isspace(static_cast<unsigned char>(text[n]))) ++n;
    return n;
}

}  // namespace

bool spot_light::AttachToParent(char* text) {
    if (!text) return false;
    // A name longer than any name the field holds is refused rather than cut,
    // so that it never finds another vessel by its first characters.
    if (FirstWordLength(text) >= kNameSize) return false;
    char name[kNameSize] = "";
    int index = 0;
    std::sscanf(text, "%255s%d", name, &index);

    VESSEL* parent = oapiGetVesselInterface(oapiGetObjectByName(name));
    if (!parent) return false;
    if (index < 0 || static_cast<DWORD>(index) >= parent->AttachmentCount(false)) return false;
    const ATTACHMENTHANDLE point = parent->GetAttachmentHandle(false, static_cast<DWORD>(index));
    if (parent->GetAttachmentStatus(point)) return false;  // it holds a child already
    return parent->AttachChild(GetHandle(), point, GetAttachmentHandle(true, 0));
}

void spot_light::DetachFromParent() {
    const ATTACHMENTHANDLE own = GetAttachmentHandle(true, 0);
    if (!own) return;
    VESSEL* parent = oapiGetVesselInterface(GetAttachmentStatus(own));
    if (!parent) return;
    const DWORD points = parent->AttachmentCount(false);
    for (DWORD i = 0; i < points; ++i) {
        const ATTACHMENTHANDLE point = parent->GetAttachmentHandle(false, i);
        if (parent->GetAttachmentStatus(point) == GetHandle()) parent->DetachChild(point, 0.0);
    }
}
