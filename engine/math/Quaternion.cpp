/*
 * Converts between quaternions, Euler angles, axis turns and direction pairs, and blends or
 * measures rotations. Most of the trigonometry runs in double and is narrowed to float at the end.
 * Normalize is the common last step where a result may have drifted from unit length, and it turns
 * a near-zero quaternion into identity. Since q and -q are the same rotation, Angle and
 * SlerpUnclamped both deal with the sign of the dot product.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Builds a quaternion from the columns of an orthonormal basis.
Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
  // The axes become matrix columns: m10 is row 1 (y) of the X axis.
  double m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
  double m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
  double m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
  double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  // Each branch computes s as four times one component and divides by it, so the case is chosen to
  // keep that component well away from 0. Identity has trace 3, giving s = 4 and qw = 1; a half
  // turn about X has trace -1 and takes the m00 branch, giving s = 4 and qx = 1.
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion::Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                                static_cast<float>(qw)});
}
}  // namespace

float NormalizeAngle360(float deg) {
  if (!std::isfinite(deg)) return 0;
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270.
  double r = std::fmod(static_cast<double>(deg), 360.0);
  if (r < 0) r += 360.0;
  // Float noise around a whole turn reads as 0, never as 360 or 359.99997.
  if (r >= 360.0 - 1e-4 || r < 1e-4) r = 0;
  return static_cast<float>(r);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Quaternions take half angles: a Y turn of 90 uses 45 degrees and gives y = w = 0.7071.
  double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  // q = qy * qx * qz, so Z is applied first, then X, then Y.
  double qx = cy * sx * cz + sy * cx * sz;
  double qy = sy * cx * cz - cy * sx * sz;
  double qz = cy * cx * sz - sy * sx * cz;
  double qw = cy * cx * cz + sy * sx * sz;
  return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vector3 Quaternion::eulerAngles() const {
  double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                       static_cast<double>(w) * w);
  if (n < 1e-12) return {};
  // Dividing by the length first lets the matrix terms below hold for a quaternion that is not
  // exactly unit.
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  double r00 = 1 - 2 * (qy * qy + qz * qz);
  double r02 = 2 * (qx * qz + qw * qy);
  double r10 = 2 * (qx * qy + qw * qz);
  double r11 = 1 - 2 * (qx * qx + qz * qz);
  double r12 = 2 * (qy * qz - qw * qx);
  double r20 = 2 * (qx * qz - qw * qy);
  double r22 = 1 - 2 * (qx * qx + qy * qy);
  // In the Y, X, Z order r12 is minus the sine of the X angle. Rounding can push it just past 1,
  // where asin would return NaN, hence the clamp.
  double sx = -r12;
  if (sx > 1) sx = 1;
  if (sx < -1) sx = -1;
  double ex = std::asin(sx), ey, ez;
  // Near X = 90 or 270 the four terms used in this branch all shrink towards 0 with the cosine of
  // X, so their atan2 would be mostly noise. The other branch keeps the rotation but not the
  // original angles: Euler(90, 30, 20) reads back as about (90, 10, 0).
  if (std::fabs(sx) < 0.9999995) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: the Z turn folds into Y.
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  return {NormalizeAngle360(static_cast<float>(ex * kRad2Deg)), NormalizeAngle360(static_cast<float>(ey * kRad2Deg)),
          NormalizeAngle360(static_cast<float>(ez * kRad2Deg))};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 a = axis.normalized();
  if (a.sqrMagnitude() == 0) return identity();
  double h = angleDeg * kDeg2Rad * 0.5;
  float s = static_cast<float>(std::sin(h));
  return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(h))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  // Up cross forward gives right in this left-handed world; swapping the operands would mirror the
  // basis. The result vanishes when up is zero or parallel to forward, and then only the direction
  // of forward can be honoured.
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
  float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    // Half a turn about any axis across from.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first cross product vanishes when from lies along the right axis, so the up axis takes
    // over.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which is the half-angle
  // quaternion up to a common factor. For 90 degrees both are 1, and normalizing gives 0.7071
  // each.
  return Normalize({c.x, c.y, c.z, 1 + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double d = Dot(a, b);
  // A negative dot product means the arc to b is the long one; negating b keeps its rotation and
  // takes the short arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  double wa, wb;
  // For nearly equal rotations sin(theta) approaches 0 and the division below would lose
  // precision, so plain linear weights are used and Normalize restores the length.
  if (d > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    double theta = std::acos(d);
    double s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalize({static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                    static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // The allowed share of the whole angle becomes t: 30 degrees out of 90 blends by 1/3. Clamping
  // stops at the target, and a negative maxDegrees stays at from.
  return SlerpUnclamped(from, to, Mathf::Clamp01(maxDegrees / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n == 0) return identity();
  // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  double d = std::fabs(Dot(Normalize(a), Normalize(b)));
  // Rounding can lift the dot product of equal rotations above 1, where acos would give NaN.
  if (d >= 1) return 0;
  return static_cast<float>(2 * std::acos(d) * kRad2Deg);
}

Quaternion Quaternion::Normalize(Quaternion q) {
  double n = std::sqrt(static_cast<double>(Dot(q, q)));
  if (n < 1e-12) return identity();
  return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
          static_cast<float>(q.w / n)};
}
