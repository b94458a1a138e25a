#pragma once
// The pose writes and takes of transforms, four lanes at a time: every lane makes glm's
// products and sums in glm's order (a difference as the sum of the negated product, which
// rounds alike), so the results are glm's bit for bit in fewer instructions. On any lane body
// (tests hold the bodies against each other); transforms take Float4's.

#include <limits>

#include "engine/math/Lanes.h"
#include "engine/math/Vector.h"

namespace engine::detail {

template <class F4>
struct PoseLanes {
  static F4 LoadQ(const Quaternion& q) { return F4::Load(&q.x); }  // x, y, z, w as glm keeps them
  static Quaternion StoreQ(F4 v) {
    Quaternion q;
    v.Store(&q.x);
    return q;
  }

  // Quaternion::normalized: the length from w*w + x*x + y*y + z*z, then each part divided by it.
  static F4 NormalizedQ(F4 q) {
    const F4 sq = q * q;
    const float sum = ((sq.template Lane<3>() + sq.template Lane<0>()) + sq.template Lane<1>()) + sq.template Lane<2>();
    const F4 len = Sqrt(F4::Splat(sum));
    if (!(len.template Lane<0>() > std::numeric_limits<float>::epsilon())) return F4::Set(0.0f, 0.0f, 0.0f, 1.0f);
    return q / len;
  }

  // glm's p * q: per part p.w * q.<part>, then three more products added (or, for w, taken) in
  // glm's order.
  static F4 MulQ(F4 p, F4 q) {
    F4 r = p.template SplatLane<3>() * q;
    r = r + p.template Pick<0, 1, 2, 0>().template FlipSigns<false, false, false, true>() * q.template Pick<3, 3, 3, 0>();
    r = r + p.template Pick<1, 2, 0, 1>().template FlipSigns<false, false, false, true>() * q.template Pick<2, 0, 1, 1>();
    r = r + p.template Pick<2, 0, 1, 2>().template FlipSigns<true, true, true, true>() * q.template Pick<1, 2, 0, 2>();
    return r;
  }

  // m * vec4(v, 1): (m0 * x + m1 * y) + (m2 * z + m3), glm's matrix-vector sums (its product
  // of the last column with 1 is that column).
  static Vector3 ApplyPoint(const glm::mat4& m, const Vector3& v) {
    const F4 a = F4::Load(&m[0][0]) * F4::Splat(v.x) + F4::Load(&m[1][0]) * F4::Splat(v.y);
    const F4 b = F4::Load(&m[2][0]) * F4::Splat(v.z) + F4::Load(&m[3][0]);
    Vector3 r;
    (a + b).Store3(&r.x);
    return r;
  }

  // glm's a * b: column i is ((a0 * b[i][0] + a1 * b[i][1]) + a2 * b[i][2]) + a3 * b[i][3].
  static glm::mat4 MulM(const glm::mat4& a, const glm::mat4& b) {
    const F4 a0 = F4::Load(&a[0][0]), a1 = F4::Load(&a[1][0]), a2 = F4::Load(&a[2][0]), a3 = F4::Load(&a[3][0]);
    glm::mat4 r;
    for (int i = 0; i < 4; ++i) {
      const F4 c = F4::Load(&b[i][0]);
      const F4 sum = ((a0 * c.template SplatLane<0>() + a1 * c.template SplatLane<1>()) + a2 * c.template SplatLane<2>()) +
                     a3 * c.template SplatLane<3>();
      sum.Store(&r[i][0]);
    }
    return r;
  }

  static Quaternion Normalized(const Quaternion& q) { return StoreQ(NormalizedQ(LoadQ(q))); }
  // (a * b).normalized()
  static Quaternion NormalizedProduct(const Quaternion& a, const Quaternion& b) {
    return StoreQ(NormalizedQ(MulQ(LoadQ(a), LoadQ(b))));
  }
  // (a * b.normalized()).normalized()
  static Quaternion NormalizedProductOfNormalized(const Quaternion& a, const Quaternion& b) {
    return StoreQ(NormalizedQ(MulQ(LoadQ(a), NormalizedQ(LoadQ(b)))));
  }
};

}  // namespace engine::detail
