/*
 * Builds and takes apart the rotations, matrices and eased values that the header declares. Euler
 * and EulerAngles mirror each other and must keep the same Y * X * Z order, or angles no longer
 * survive the round trip. Quaternions are renormalised on the way out, so rounding does not pile
 * up over repeated use. Matrices act on column vectors, so in a product the right-hand factor
 * applies first, and the projection builders count on Mat4 starting as the identity.
 */
#include "platform/Math.h"

namespace tessera {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = AngleAxis(xDeg, Vec3::Right());
    Quat qy = AngleAxis(yDeg, Vec3::Up());
    Quat qz = AngleAxis(zDeg, Vec3::Forward());
    // The rightmost factor acts on a vector first, so this turns about Z, then X, then Y.
    return (qy * qx * qz).Normalized();
}

static float WrapDegrees(float d) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Values a hair below 360 come from rounding; report them as 0 so 0 stays 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix of q, then decomposed as R = Ry * Rx * Rz.
    Quat q = Normalized();
    float r02 = 2 * (q.x * q.z + q.w * q.y);
    // With R = Ry * Rx * Rz this element is -sin(x), which is why x comes from asin(-r12).
    // Rounding can push it slightly past 1, where asin would give NaN, hence the clamp.
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float r10 = 2 * (q.x * q.y + q.w * q.z);
    float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float r20 = 2 * (q.x * q.z - q.w * q.y);
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        // Both arguments carry the same factor cos(x), which cancels in atan2. Near x = 90 or 270
        // degrees that factor vanishes and the angles become noise, so the other branch takes
        // over.
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        ez = 0;
        ey = std::atan2(-r20, r00);
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    // A spring with damping ratio 1, stepped with a Pade approximation of exp(-omega * dt) so a
    // long frame still lands on the curve instead of oscillating.
    smoothTime = std::max(smoothTime, 1e-4f);
    // Traced for current 0, target 10, velocity 0, smoothTime 1 and deltaTime 0.5: omega is 2, x
    // is 1 and decay about 0.368. Then change and temp are both -10, so the result is 10 - 20 *
    // 0.368, about 2.63, with velocity about 7.37 for the next call.
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The approximation can step past the target when the velocity points at it; stop there.
    if ((target - current > 0) == (out > target)) {
        // Rising from 0 to 10 and landing on 10.2 returns 10. The velocity is cleared as well, or
        // the next call would carry on past the target.
        out = target;
        velocity = 0;
    }
    return out;
}

Quat Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping b when the dot product is negative picks the
    // shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For nearly equal rotations sin(om) approaches 0 and the division would blow up. Plain linear
    // weights are close enough there, and the final normalisation restores unit length.
    if (cosom > 0.9995f) {
        s0 = 1 - t;
        s1 = t;
    } else {
        float om = std::acos(cosom);
        float sinom = std::sin(om);
        s0 = std::sin((1 - t) * om) / sinom;
        s1 = std::sin(t * om) / sinom;
    }
    return Quat{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .Normalized();
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // A zero direction has no heading, so the identity is returned.
    if (f.LengthSq() < 1e-12f) return {};
    Vec3 r = Cross(up, f);
    // When up is parallel to forward the cross product vanishes. Looking straight up, the
    // substitute axis -Z gives r = (1, 0, 0). If forward itself lies along Z, that fails too and
    // the fixed right axis is used.
    if (r.LengthSq() < 1e-12f) r = Cross(Vec3{0, 0, -1}, f);
    if (r.LengthSq() < 1e-12f) r = Vec3::Right();
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times one quaternion component, chosen to be large enough to
    // divide by. A half turn about Y has diagonal (-1, 1, -1) and trace -1, so w is 0 and the m11
    // branch runs: s = 4 and y = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float AngleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so unit inputs give 0 to 180 degrees. Identity
    // against a quarter turn has dot 0.707, whose acos is 45 degrees, doubled to 90.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 o;
    // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
    // moved by t.
    Vec3 cx = r * Vec3{s.x, 0, 0};
    Vec3 cy = r * Vec3{0, s.y, 0};
    Vec3 cz = r * Vec3{0, 0, s.z};
    o.m[0] = cx.x, o.m[1] = cx.y, o.m[2] = cx.z, o.m[3] = 0;
    o.m[4] = cy.x, o.m[5] = cy.y, o.m[6] = cy.z, o.m[7] = 0;
    o.m[8] = cz.x, o.m[9] = cz.y, o.m[10] = cz.z, o.m[11] = 0;
    o.m[12] = t.x, o.m[13] = t.y, o.m[14] = t.z, o.m[15] = 1;
    return o;
}

Mat4 Mat4::PerspectiveLH(float fovYDeg, float aspect, float zNear, float zFar) {
    Mat4 o;
    float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    // Clears the default identity; a 1 left in the last diagonal element would be added to w.
    for (float& v : o.m) v = 0;
    o.At(0, 0) = f / aspect;
    o.At(1, 1) = f;
    // View z in [near, far] maps to NDC z in [-1, 1]; w = +z for a left-handed view.
    o.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With near 1 and far 3 the z row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 =
    // 1.
    o.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    o.At(3, 2) = 1.0f;
    return o;
}

Mat4 Mat4::OrthoLH(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0. With l = 0 and r = 800,
    // x = 800 becomes 2 - 1 = 1. The untouched last row keeps w at 1.
    o.At(0, 0) = 2.0f / (r - l);
    o.At(1, 1) = 2.0f / (t - b);
    o.At(2, 2) = 2.0f / (f - n);
    o.At(0, 3) = -(r + l) / (r - l);
    o.At(1, 3) = -(t + b) / (t - b);
    o.At(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
            r.At(rr, c) = s;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    // The bottom row is ignored and nothing is divided by w, so this alone suits affine matrices.
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vec3 Mat4::TransformDir(Vec3 d) const {
    // Translation is left out, but scale still applies, so the result may not be unit length.
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

Vec3 Mat4::TransformPointW(Vec3 p, float& outW) const {
    outW = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // The point comes back undivided; a projecting caller must divide by outW itself, after
    // checking that it is not 0.
    return TransformPoint(p);
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; the matrices here are small and well conditioned.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors already in inv, so they must stay undivided until this sum is taken.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as one with a zero scale on an axis, yields the identity instead of
    // infinities.
    if (std::fabs(det) < 1e-20f) return r;
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
    return r;
}

}  // namespace tessera
