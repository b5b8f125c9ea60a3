// The host interface the vessel modules are written against: the vessel
// classes whose callbacks a module overrides and the host's global calls.
// The host library implements every non-inline declaration here.
#pragma once

#include "host_types.h"
#include "keys.h"

#if defined(_WIN32) && defined(QUELT_HOST_LIBRARY)
// The host library build exports these declarations, a Windows module imports them, and other
// platforms give them default visibility.
#define HOSTAPI __declspec(dllexport)
#elif defined(_WIN32)
#define HOSTAPI __declspec(dllimport)
#else
#define HOSTAPI __attribute__((visibility("default")))
#endif

// Only pointed to here; the friend line below lets it reach VESSEL's private members.
struct HostVessel;  // the host's record behind a vessel object

// ------------------------------------------------------------------ VESSEL

class HOSTAPI VESSEL {
public:
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);
    // Virtual, so deleting a module's vessel through a VESSEL pointer runs the derived destructor
    // too.
    virtual ~VESSEL();

    OBJHANDLE GetHandle() const { return hObj; }
    const char* GetName() const;
    const char* GetClassName() const;

    // Class set-up
    void SetSize(double size) const;
    // Setters here are const: hObj is the only data member, so what they change lives in the
    // host's record.
    double GetSize() const;
    void SetEmptyMass(double m) const;
    double GetMass() const;
    void SetPMI(const VECTOR3& pmi) const;
    void SetCrossSections(const VECTOR3& cs) const;
    void SetRotDrag(const VECTOR3& rd) const;
    void SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const;
    // The carrier gives one point forward and two aft, all 2 m below its origin.
    void SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const;
    void SetCameraOffset(const VECTOR3& co) const;
    void SetCameraDefaultDirection(const VECTOR3& cd) const;
    void SetCameraDefaultDirection(const VECTOR3& cd, double tilt) const;
    void SetCameraRotationRange(double left, double right, double up, double down) const;
    void SetVisibilityLimit(double vislimit, double spotlimit = -1.0) const;
    void SetEnableFocus(bool enable) const;

    // Meshes
    UINT AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs = nullptr) const;
    UINT AddMesh(const char* meshname, const VECTOR3* ofs = nullptr) const;
    bool SetMeshVisibilityMode(UINT idx, WORD mode) const;
    UINT GetMeshCount() const;

    // Lights
    void AddBeacon(BEACONLIGHTSPEC* bs);
    // AddBeacon keeps the record's address, not a copy, so a registered record must stay alive and
    // in place.
    bool DelBeacon(BEACONLIGHTSPEC* bs);
    LightEmitter* AddPointLight(const VECTOR3& pos, double range, double att0, double att1, double att2,
                                COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient) const;
    // May return null, so the carrier checks before each Activate; att0 to att2 are the constant,
    // linear and quadratic attenuation terms.
    LightEmitter* AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0, double att1,
                               double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                               COLOUR4 ambient) const;

    // Attachment points
    ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot,
                                      const char* id, bool loose = false) const;
    // false lists the points that hold children, true the points by which this vessel hangs on a
    // parent; the carrier has twelve of the first.
    DWORD AttachmentCount(bool toparent) const;
    // i counts in creation order within that list, so (false, 8) on the carrier is ZOR.
    ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
    DWORD GetAttachmentIndex(ATTACHMENTHANDLE attachment) const;
    // Both foot platforms carry the id FPD, so an id alone does not tell them apart.
    const char* GetAttachmentId(ATTACHMENTHANDLE attachment) const;
    bool GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const;
    // Points can move after creation: the carrier sets ZOR again every step.
    bool SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                             const VECTOR3& rot) const;
    // The child held there, or null for a free point; tested as a bool, it keeps a second
    // astronaut off an occupied platform.
    OBJHANDLE GetAttachmentStatus(ATTACHMENTHANDLE attachment) const;
    bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE child_attachment) const;
    bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

    // Docking ports
    DOCKHANDLE CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;
    void GetDockParams(DOCKHANDLE dock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const;

    // Animations
    UINT CreateAnimation(double initial_state) const;
    // trans is kept by address for the animation's life; parent makes this component follow
    // another's motion.
    ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1, MGROUP_TRANSFORM* trans,
                                                    ANIMATIONCOMPONENT_HANDLE parent = nullptr) const;
    bool SetAnimation(UINT anim, double state) const;
    double GetAnimation(UINT anim) const;

    // Scenario
    void ParseScenarioLineEx(char* line, void* status) const;

    // State and frames
    void GetStatus(VESSELSTATUS& status) const;
    // The caller sets the record's version first; the carrier passes a zeroed VESSELSTATUS2 with
    // version 2, then creates its astronauts from it.
    void GetStatusEx(void* status) const;
    void GetGlobalPos(VECTOR3& pos) const;
    void GetGlobalVel(VECTOR3& vel) const;
    void GetRotationMatrix(MATRIX3& R) const;
    void Global2Local(const VECTOR3& glob, VECTOR3& loc) const;
    void Local2Global(const VECTOR3& loc, VECTOR3& glob) const;
    void Local2Rel(const VECTOR3& loc, VECTOR3& rel) const;
    void GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const;
    void GetAngularVel(VECTOR3& avel) const;
    void SetAngularVel(const VECTOR3& avel) const;
    void GetGlobalOrientation(VECTOR3& arot) const;
    void SetGlobalOrientation(const VECTOR3& arot) const;
    OBJHANDLE GetGravityRef() const;

protected:
    // The host's handle of this vessel, returned by GetHandle.
    OBJHANDLE hObj;

private:
    friend struct HostVessel;
    // Private: only VESSEL's members and HostVessel can call it.
    HostVessel* rec() const;
};

// --------------------------------------------------------------- VESSEL2

class HOSTAPI VESSEL2 : public VESSEL {
public:
    VESSEL2(OBJHANDLE hVessel, int fmodel = 1);
    virtual void clbkSetClassCaps(FILEHANDLE cfg);
    // The carrier calls this default first, then writes its own lines after it.
    virtual void clbkSaveState(FILEHANDLE scn);                  // default: the host's standard lines
    // An override replaces this default, so unknown lines reach ParseScenarioLineEx only if it
    // hands them on.
    virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);  // default: every line to ParseScenarioLineEx
    virtual void clbkPostCreation();
    // simdt is the step in seconds; a motion of 0.2 per second over a 0.05 s step moves a cover by
    // 0.01.
    virtual void clbkPreStep(double simt, double simdt, double mjd);
    virtual void clbkPostStep(double simt, double simdt, double mjd);
    virtual int clbkConsumeDirectKey(char* kstate);
    // Returning 1 claims the key, 0 leaves it to the host; kstate carries the held modifiers.
    virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate);
    virtual bool clbkLoadGenericCockpit();
    virtual bool clbkLoadVC(int id);
};

// --------------------------------------------------------------- VESSEL3

class HOSTAPI VESSEL3 : public VESSEL2 {
public:
    // The carrier derives from this level for clbkDrawHUD.
    VESSEL3(OBJHANDLE hVessel, int fmodel = 1);
    // Default: the host's own head-up display, drawn through the sketchpad.
    virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);
};

// ---------------------------------------------------------- global calls

extern "C++" {

// Objects
HOSTAPI DWORD oapiGetVesselCount();
HOSTAPI OBJHANDLE oapiGetVesselByIndex(int index);
// Can be null; crew.cpp then attaches nothing.
HOSTAPI VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
HOSTAPI OBJHANDLE oapiGetObjectByName(const char* name);
HOSTAPI void oapiGetObjectName(OBJHANDLE hObj, char* name, int n);
HOSTAPI OBJHANDLE oapiGetFocusObject();
HOSTAPI double oapiGetSize(OBJHANDLE hObj);
HOSTAPI void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
HOSTAPI void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel);
HOSTAPI double oapiGetPlanetObliquity(OBJHANDLE hPlanet);
HOSTAPI OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status);
// status is a versioned record like the one GetStatusEx fills.
HOSTAPI OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status);
HOSTAPI bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = nullptr);

// Time
HOSTAPI double oapiGetSimStep();
HOSTAPI double oapiGetSysStep();
HOSTAPI double oapiGetSimTime();
HOSTAPI double oapiGetSimMJD();

// Camera
HOSTAPI double oapiCameraAperture();
HOSTAPI void oapiCameraSetAperture(double aperture);
HOSTAPI bool oapiCameraInternal();
HOSTAPI int oapiCameraMode();
HOSTAPI void oapiCameraAttach(OBJHANDLE hObj, int mode);
HOSTAPI OBJHANDLE oapiCameraTarget();
HOSTAPI void oapiCameraSetCockpitDir(double polar, double azimuth, bool transition = false);

// Display
HOSTAPI void oapiSetDefNavDisplay(int mode);
HOSTAPI void oapiSetDefRCSDisplay(int mode);
HOSTAPI NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& col);
HOSTAPI void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2);
HOSTAPI void oapiAnnotationSetText(NOTEHANDLE hNote, const char* note);
HOSTAPI bool oapiDelAnnotation(NOTEHANDLE hNote);
HOSTAPI void oapiOpenInputBox(const char* title, KeyFunc Clbk, const char* buf = nullptr, int vislen = 20,
                              void* usrdata = nullptr);
// The host-wide switch F5 flips; the carrier reads it every step to show or hide its handle
// lights.
HOSTAPI bool oapiGetShowGrapplePoints();
HOSTAPI void oapiSetShowGrapplePoints(bool show);

// Meshes
HOSTAPI MESHHANDLE oapiLoadMesh(const char* fname);
HOSTAPI MESHHANDLE oapiLoadMeshGlobal(const char* fname);

// Files
HOSTAPI bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);
// item is the line's key word, such as LUM or ASI in the carrier's lines.
HOSTAPI void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* string);
HOSTAPI void oapiWriteScenario_int(FILEHANDLE scn, const char* item, int i);
HOSTAPI void oapiWriteScenario_float(FILEHANDLE scn, const char* item, double d);
HOSTAPI void oapiWriteScenario_vec(FILEHANDLE scn, const char* item, const VECTOR3& vec);
// So string must hold at least 256 bytes.
HOSTAPI bool oapiReadItem_string(FILEHANDLE f, const char* item, char* string);  // at most 255 bytes and the terminator
HOSTAPI bool oapiReadItem_float(FILEHANDLE f, const char* item, double& d);
HOSTAPI bool oapiReadItem_int(FILEHANDLE f, const char* item, int& i);
HOSTAPI bool oapiReadItem_bool(FILEHANDLE f, const char* item, bool& b);
HOSTAPI bool oapiReadItem_vec(FILEHANDLE f, const char* item, VECTOR3& vec);

// Log and module
HOSTAPI void oapiWriteLog(const char* line);
HOSTAPI void InitLib(HINSTANCE hModule);
HOSTAPI int Date2Int(const char* date);

}  // extern "C++"
