// Basic types of the host interface: vectors, matrices, handles and the
// plain records that modules hand to the host or receive from it.
#pragma once

#include <cmath>
#include <cstdint>

typedef unsigned int UINT;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;

// Opaque handles. Each is a distinct pointer type so that a mesh handle can
// never be passed where an attachment handle is expected.
typedef struct HostObject* OBJHANDLE;  // vessel or celestial body
typedef struct HostMesh* MESHHANDLE;   // loaded mesh template
typedef struct HostFile* FILEHANDLE;   // scenario or configuration file
typedef struct HostNote* NOTEHANDLE;   // on-screen annotation
typedef struct HostAttachment* ATTACHMENTHANDLE;
typedef struct HostDock* DOCKHANDLE;
typedef void* ANIMATIONCOMPONENT_HANDLE;
typedef void* HINSTANCE;  // a loaded library
typedef HINSTANCE HMODULE;

// ---------------------------------------------------------------- vectors

struct VECTOR3 {
    double x, y, z;
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

inline VECTOR3 _V(double x, double y, double z) { return VECTOR3{x, y, z}; }
inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline VECTOR3 operator-(const VECTOR3& a) { return {-a.x, -a.y, -a.z}; }
inline VECTOR3 operator*(const VECTOR3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline VECTOR3 operator*(double f, const VECTOR3& a) { return a * f; }
inline VECTOR3 operator/(const VECTOR3& a, double f) { return {a.x / f, a.y / f, a.z / f}; }
inline VECTOR3& operator+=(VECTOR3& a, const VECTOR3& b) { return a = a + b; }
inline VECTOR3& operator-=(VECTOR3& a, const VECTOR3& b) { return a = a - b; }
inline VECTOR3& operator*=(VECTOR3& a, double f) { return a = a * f; }
inline double dotp(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline VECTOR3 crossp(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const VECTOR3& a) { return std::sqrt(dotp(a, a)); }
inline double dist(const VECTOR3& a, const VECTOR3& b) { return length(a - b); }
inline VECTOR3 unit(const VECTOR3& a) { return a / length(a); }

// Row-major 3x3 matrix.
struct MATRIX3 {
    double m11, m12, m13, m21, m22, m23, m31, m32, m33;
};

inline VECTOR3 mul(const MATRIX3& m, const VECTOR3& v) {
    return {m.m11 * v.x + m.m12 * v.y + m.m13 * v.z, m.m21 * v.x + m.m22 * v.y + m.m23 * v.z,
            m.m31 * v.x + m.m32 * v.y + m.m33 * v.z};
}
inline VECTOR3 tmul(const MATRIX3& m, const VECTOR3& v) {
    return {m.m11 * v.x + m.m21 * v.y + m.m31 * v.z, m.m12 * v.x + m.m22 * v.y + m.m32 * v.z,
            m.m13 * v.x + m.m23 * v.y + m.m33 * v.z};
}

// Colour with alpha, 0..1 per channel.
struct COLOUR4 {
    float r, g, b, a;
};

constexpr double PI = 3.14159265358979323846;
constexpr double RAD = PI / 180.0;  // degrees to radians
constexpr double DEG = 180.0 / PI;  // radians to degrees

// ------------------------------------------------------------ animations

// Marks an animation component that moves an array of vectors held by the
// vessel instead of mesh groups; the group pointer then names that array.
constexpr UINT LOCALVERTEXLIST = static_cast<UINT>(-1);

template <typename T>
inline UINT* MAKEGROUPARRAY(T* p) {
    return reinterpret_cast<UINT*>(p);
}

struct MGROUP_TRANSFORM {
    enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
    MGROUP_TRANSFORM() : mesh(0), grp(nullptr), ngrp(0) {}
    MGROUP_TRANSFORM(UINT mesh_, UINT* grp_, UINT ngrp_) : mesh(mesh_), grp(grp_), ngrp(ngrp_) {}
    virtual ~MGROUP_TRANSFORM() = default;
    virtual TYPE Type() const { return NULLTRANSFORM; }
    UINT mesh;  // mesh index, or LOCALVERTEXLIST
    UINT* grp;  // group indices, or the vectors of a vertex list
    UINT ngrp;  // number of groups or vectors
};

struct MGROUP_ROTATE : MGROUP_TRANSFORM {
    MGROUP_ROTATE(UINT mesh_, UINT* grp_, UINT ngrp_, const VECTOR3& ref_, const VECTOR3& axis_, float angle_)
        : MGROUP_TRANSFORM(mesh_, grp_, ngrp_), ref(ref_), axis(axis_), angle(angle_) {}
    TYPE Type() const override { return ROTATE; }
    VECTOR3 ref;   // point on the axis
    VECTOR3 axis;  // rotation axis, right-hand rule
    float angle;   // radians at the end of the state range
};

struct MGROUP_TRANSLATE : MGROUP_TRANSFORM {
    MGROUP_TRANSLATE(UINT mesh_, UINT* grp_, UINT ngrp_, const VECTOR3& shift_)
        : MGROUP_TRANSFORM(mesh_, grp_, ngrp_), shift(shift_) {}
    TYPE Type() const override { return TRANSLATE; }
    VECTOR3 shift;
};

struct MGROUP_SCALE : MGROUP_TRANSFORM {
    MGROUP_SCALE(UINT mesh_, UINT* grp_, UINT ngrp_, const VECTOR3& ref_, const VECTOR3& scale_)
        : MGROUP_TRANSFORM(mesh_, grp_, ngrp_), ref(ref_), scale(scale_) {}
    TYPE Type() const override { return SCALE; }
    VECTOR3 ref;
    VECTOR3 scale;
};

// ---------------------------------------------------------------- lights

constexpr DWORD BEACONSHAPE_COMPACT = 0;
constexpr DWORD BEACONSHAPE_DIFFUSE = 1;
constexpr DWORD BEACONSHAPE_STAR = 2;

// The host keeps the pointer to this record and reads it (and the position
// and colour it points to) whenever it shows the beacon.
struct BEACONLIGHTSPEC {
    DWORD shape;
    VECTOR3* pos;
    VECTOR3* col;
    double size;
    double falloff;
    double period;    // s; 0 for a steady light
    double duration;  // s lit within a period
    double tofs;      // s, phase offset
    bool active;
};

// A light source the host owns; modules change it through these setters.
class LightEmitter {
public:
    enum TYPE { LT_NONE, LT_POINT, LT_SPOT, LT_PARALLEL };
    LightEmitter() = default;
    virtual ~LightEmitter() = default;
    virtual TYPE GetType() const { return LT_NONE; }
    void Activate(bool on) { active = on; }
    bool IsActive() const { return active; }
    void SetIntensity(double i) { intensity = i; }
    double GetIntensity() const { return intensity; }
    void SetPosition(const VECTOR3& p) { pos = p; }
    VECTOR3 GetPosition() const { return pos; }
    void SetDirection(const VECTOR3& d) { dir = d; }
    VECTOR3 GetDirection() const { return dir; }
    COLOUR4 GetDiffuseColour() const { return diffuse; }

    // Read by the host.
    bool active = true;
    double intensity = 1.0;
    VECTOR3 pos{0, 0, 0};
    VECTOR3 dir{0, 0, 1};
    COLOUR4 diffuse{1, 1, 1, 1}, specular{1, 1, 1, 1}, ambient{0, 0, 0, 0};
};

class PointLight : public LightEmitter {
public:
    TYPE GetType() const override { return LT_POINT; }
    void SetRange(double r) { range = r; }
    double GetRange() const { return range; }
    void SetAttenuation(double a0, double a1, double a2) { att[0] = a0, att[1] = a1, att[2] = a2; }
    double range = 0;
    double att[3] = {0, 0, 0};
};

class SpotLight : public PointLight {
public:
    TYPE GetType() const override { return LT_SPOT; }
    void SetAperture(double u, double p) { umbra = u, penumbra = p; }
    double GetUmbra() const { return umbra; }
    double GetPenumbra() const { return penumbra; }
    double umbra = 0, penumbra = 0;
};

// ---------------------------------------------------------- vessel status

struct VESSELSTATUS {
    VECTOR3 rpos, rvel, vrot, arot;
    double fuel, eng_main, eng_hovr;
    OBJHANDLE rbody, base;
    int port;
    int status;
    VECTOR3 vdata[10];
    double fdata[10];
    DWORD flag[10];
};

struct VESSELSTATUS2 {
    DWORD version;  // 2
    DWORD flag;
    OBJHANDLE rbody, base;
    int port;
    int status;
    VECTOR3 rpos, rvel, vrot, arot;
    double surf_lng, surf_lat, surf_hdg;
    DWORD nfuel;
    void* fuel;
    DWORD nthruster;
    void* thruster;
    DWORD ndockinfo;
    void* dockinfo;
    DWORD xpdr;
};

// ---------------------------------------------------------------- display

struct HUDPAINTSPEC {
    int W, H;      // HUD area in pixels
    int CX, CY;    // centre
    double Scale;  // pixels per degree of view
    int Markersize;
};

namespace oapi {

// Drawing surface handed to the head-up display callback. The host provides
// the implementation; texts are 8-bit Windows-1252 bytes.
class Sketchpad {
public:
    virtual ~Sketchpad() = default;
    virtual DWORD SetTextColor(DWORD col) {
        (void)col;
        return 0;
    }  // 0xBBGGRR; gives the old one
    virtual bool Text(int x, int y, const char* str, int len) {
        (void)x, (void)y, (void)str, (void)len;
        return false;
    }
    virtual bool Line(int x0, int y0, int x1, int y1) {
        (void)x0, (void)y0, (void)x1, (void)y1;
        return false;
    }
};

}  // namespace oapi

// Input box callback: box id, typed text, context. True closes the box.
typedef bool (*KeyFunc)(void* id, char* str, void* usrdata);
