/*
 * Matrix helpers for rotations, with MATRIX3 fields listed row by row (m11, m12, m13, m21, and so
 * on): products, transposes, column access, turning three attitude angles into a rotation and
 * back, turning about an axis with Rodrigues' formula, and the orthonormal frame of an attachment
 * point. anglesFromOrientation reads its angles from the first row and third column of the product
 * that orientationFromAngles builds. pointFrame assembles its result with fromColumns, so each
 * column is one axis of the frame.
 */
#include "rotation.h"

#include <algorithm>
#include <cmath>

namespace host {

MATRIX3 identity3() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

MATRIX3 operator*(const MATRIX3& a, const MATRIX3& b) {
    return {a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31, a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32,
            a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33, a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31,
            a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32, a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33,
            a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31, a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32,
            a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33};
}

MATRIX3 transpose(const MATRIX3& m) { return {m.m11, m.m21, m.m31, m.m12, m.m22, m.m32, m.m13, m.m23, m.m33}; }

MATRIX3 fromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
    return {a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z};
}

VECTOR3 column(const MATRIX3& m, int i) {
    switch (i) {
        case 0:
            return {m.m11, m.m21, m.m31};
        case 1:
            return {m.m12, m.m22, m.m32};
        default:
            return {m.m13, m.m23, m.m33};
    }
}

MATRIX3 orientationFromAngles(const VECTOR3& a) {
    const double cp = std::cos(a.x), sp = std::sin(a.x);
    const double cq = std::cos(a.y), sq = std::sin(a.y);
    const double cw = std::cos(a.z), sw = std::sin(a.z);
    const MATRIX3 rx{1, 0, 0, 0, cp, sp, 0, -sp, cp};
    const MATRIX3 ry{cq, 0, -sq, 0, 1, 0, sq, 0, cq};
    const MATRIX3 rz{cw, sw, 0, -sw, cw, 0, 0, 0, 1};
    return rx * ry * rz;
}

VECTOR3 anglesFromOrientation(const MATRIX3& R) {
    // Third column (-sin q, sin p cos q, cos p cos q); first row (cos q cos w, cos q sin w, -sin q).
    return {std::atan2(R.m23, R.m33), -std::asin(std::clamp(R.m13, -1.0, 1.0)), std::atan2(R.m12, R.m11)};
}

MATRIX3 axisRotation(const VECTOR3& n, double angle) {
    const double co = std::cos(angle), si = std::sin(angle), t = 1 - co;
    return {n.x * n.x * t + co,       n.x * n.y * t - si * n.z, n.x * n.z * t + si * n.y,
            n.x * n.y * t + si * n.z, n.y * n.y * t + co,       n.y * n.z * t - si * n.x,
            n.x * n.z * t - si * n.y, n.y * n.z * t + si * n.x, n.z * n.z * t + co};
}

MATRIX3 pointFrame(const VECTOR3& dir, const VECTOR3& rot) {
    const double dl = length(dir);
    // A direction of zero length cannot be normalised, so +z stands in for it.
    const VECTOR3 d = dl > 0 ? dir / dl : VECTOR3{0, 0, 1};
    VECTOR3 r = rot - d * dotp(rot, d);
    // The threshold scales with the length of rot. For example, rot = (0,0,5) with d = (0,0,1)
    // leaves r = (0,0,0), so the fallback is taken.
    if (length(r) < 1e-12 * std::max(1.0, length(rot))) {
        // Any perpendicular: the axis least aligned with d, made perpendicular.
        const VECTOR3 axis = std::fabs(d.x) < 0.6 ? VECTOR3{1, 0, 0} : VECTOR3{0, 1, 0};
        r = axis - d * dotp(axis, d);
    }
    r = r / length(r);
    // The third column d × r completes a right-handed orthonormal triple, so the matrix is a
    // proper rotation with determinant +1.
    return fromColumns(d, r, crossp(d, r));
}

}  // namespace host
