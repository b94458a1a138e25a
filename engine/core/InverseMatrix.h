#pragma once
// glm::inverse of a 4x4 matrix, four lanes at a time where SSE2 is there. Every lane makes
// glm's products, differences and sums in glm's order (its signs by a product with plus or
// minus one, as glm does), so the bits are glm's for every matrix, singular and non-finite
// ones too; it only takes fewer instructions and less code than glm's scalar form.

#include "engine/math/Vector.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

#if defined(__SSE2__)
namespace inverse_lanes {
using F4 = __m128;
template <int A, int B, int C, int D>
inline F4 Pick(F4 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(D, C, B, A));
}
// (a[r], a[r], b[r], b[r])
template <int R>
inline F4 TwoTwo(F4 a, F4 b) {
  return _mm_shuffle_ps(a, b, _MM_SHUFFLE(R, R, R, R));
}
// (a[r], a[r], a[r], b[r])
template <int R>
inline F4 ThreeOne(F4 a, F4 b) {
  return Pick<0, 0, 0, 2>(TwoTwo<R>(a, b));
}
// glm's Fac for rows r1, r2: (c2c3, c2c3, c1c3, c1c2), each x[r1] * y[r2] - y[r1] * x[r2].
template <int R1, int R2>
inline F4 Factors(F4 c1, F4 c2, F4 c3) {
  return _mm_sub_ps(_mm_mul_ps(TwoTwo<R1>(c2, c1), ThreeOne<R2>(c3, c2)),
                    _mm_mul_ps(ThreeOne<R1>(c3, c2), TwoTwo<R2>(c2, c1)));
}
// glm's Vec for row r: (c1[r], c0[r], c0[r], c0[r]).
template <int R>
inline F4 Column0Row(F4 c0, F4 c1) {
  return Pick<0, 2, 2, 2>(TwoTwo<R>(c1, c0));
}
}  // namespace inverse_lanes

inline glm::mat4 InverseMatrix(const glm::mat4& m) {
  using namespace inverse_lanes;
  const F4 c0 = _mm_loadu_ps(&m[0][0]), c1 = _mm_loadu_ps(&m[1][0]), c2 = _mm_loadu_ps(&m[2][0]),
           c3 = _mm_loadu_ps(&m[3][0]);
  const F4 fac0 = Factors<2, 3>(c1, c2, c3), fac1 = Factors<1, 3>(c1, c2, c3), fac2 = Factors<1, 2>(c1, c2, c3),
           fac3 = Factors<0, 3>(c1, c2, c3), fac4 = Factors<0, 2>(c1, c2, c3), fac5 = Factors<0, 1>(c1, c2, c3);
  const F4 vec0 = Column0Row<0>(c0, c1), vec1 = Column0Row<1>(c0, c1), vec2 = Column0Row<2>(c0, c1),
           vec3 = Column0Row<3>(c0, c1);
  // (a * fa - b * fb) + c * fc, times the sign pattern.
  auto column = [](F4 a, F4 fa, F4 b, F4 fb, F4 c, F4 fc, F4 sign) {
    const F4 v = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(a, fa), _mm_mul_ps(b, fb)), _mm_mul_ps(c, fc));
    return _mm_mul_ps(v, sign);
  };
  const F4 signA = _mm_setr_ps(1.0f, -1.0f, 1.0f, -1.0f), signB = _mm_setr_ps(-1.0f, 1.0f, -1.0f, 1.0f);
  const F4 inv0 = column(vec1, fac0, vec2, fac1, vec3, fac2, signA);
  const F4 inv1 = column(vec0, fac0, vec2, fac3, vec3, fac4, signB);
  const F4 inv2 = column(vec0, fac1, vec1, fac3, vec3, fac5, signA);
  const F4 inv3 = column(vec0, fac2, vec1, fac4, vec2, fac5, signB);
  // Row 0 of the result dotted with column 0: (d0 + d1) + (d2 + d3).
  const F4 row0 = _mm_movelh_ps(_mm_unpacklo_ps(inv0, inv1), _mm_unpacklo_ps(inv2, inv3));
  const F4 dot = _mm_mul_ps(c0, row0);
  const F4 high = _mm_movehl_ps(dot, dot);
  const F4 det = _mm_add_ss(_mm_add_ss(dot, Pick<1, 1, 1, 1>(dot)), _mm_add_ss(high, Pick<1, 1, 1, 1>(high)));
  const F4 one = _mm_div_ss(_mm_set_ss(1.0f), det);
  const F4 scale = Pick<0, 0, 0, 0>(one);
  glm::mat4 r;
  _mm_storeu_ps(&r[0][0], _mm_mul_ps(inv0, scale));
  _mm_storeu_ps(&r[1][0], _mm_mul_ps(inv1, scale));
  _mm_storeu_ps(&r[2][0], _mm_mul_ps(inv2, scale));
  _mm_storeu_ps(&r[3][0], _mm_mul_ps(inv3, scale));
  return r;
}
#else
inline glm::mat4 InverseMatrix(const glm::mat4& m) { return glm::inverse(m); }
#endif

}  // namespace engine::detail
