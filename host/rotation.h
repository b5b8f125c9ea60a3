// Rotations of the host: vessel orientation matrices (vessel frame to global),
// the attitude angles of SetGlobalOrientation and the frame of an attachment
// point. Everything here is plain arithmetic on MATRIX3 and VECTOR3.
#pragma once

#include "host_types.h"

namespace host {

MATRIX3 identity3();
MATRIX3 operator*(const MATRIX3& a, const MATRIX3& b);
MATRIX3 transpose(const MATRIX3& m);
// The matrix whose columns are a, b, c.
MATRIX3 fromColumns(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
VECTOR3 column(const MATRIX3& m, int i);

// R = Rx(a.x) * Ry(a.y) * Rz(a.z), with
//   Rx(p) = [[1, 0, 0], [0, cos p, sin p], [0, -sin p, cos p]]
//   Ry(q) = [[cos q, 0, -sin q], [0, 1, 0], [sin q, 0, cos q]]
//   Rz(w) = [[cos w, sin w, 0], [-sin w, cos w, 0], [0, 0, 1]]
MATRIX3 orientationFromAngles(const VECTOR3& a);
// The angles that give back R (the second one within [-pi/2, pi/2]).
VECTOR3 anglesFromOrientation(const MATRIX3& R);

// Turn by `angle` about the unit axis, right-hand rule (Rodrigues' formula).
MATRIX3 axisRotation(const VECTOR3& unit_axis, double angle);

// The frame of an attachment point as columns [d, r, d x r]: d the unit
// direction, r the rotation reference with its d-part removed, normalised.
// A zero direction stands for +z and a reference along d for any
// perpendicular, so that a careless point still gives a proper rotation.
MATRIX3 pointFrame(const VECTOR3& dir, const VECTOR3& rot);

}  // namespace host
