#pragma once
// glm::inverse of a 4x4 matrix, four lanes at a time. Every lane makes glm's products,
// differences and sums in glm's order (its signs by a product with plus or minus one, as glm
// does), so the bits are glm's for every matrix, singular and non-finite ones too; it only
// takes fewer instructions and less code than glm's scalar form.

#include "engine/math/Lanes.h"
#include "engine/math/Vector.h"

namespace engine::detail {

namespace inverse_lanes {
// (a[r], a[r], b[r], b[r])
template <int R, class F4>
F4 TwoTwo(F4 a, F4 b) {
  return F4::template Pick<R, R, R, R>(a, b);
}
// (a[r], a[r], a[r], b[r])
template <int R, class F4>
F4 ThreeOne(F4 a, F4 b) {
  return TwoTwo<R>(a, b).template Pick<0, 0, 0, 2>();
}
// glm's Fac for rows r1, r2: (c2c3, c2c3, c1c3, c1c2), each x[r1] * y[r2] - y[r1] * x[r2].
template <int R1, int R2, class F4>
F4 Factors(F4 c1, F4 c2, F4 c3) {
  return TwoTwo<R1>(c2, c1) * ThreeOne<R2>(c3, c2) - ThreeOne<R1>(c3, c2) * TwoTwo<R2>(c2, c1);
}
// glm's Vec for row r: (c1[r], c0[r], c0[r], c0[r]).
template <int R, class F4>
F4 Column0Row(F4 c0, F4 c1) {
  return TwoTwo<R>(c1, c0).template Pick<0, 2, 2, 2>();
}
}  // namespace inverse_lanes

// On any lane body (tests hold the bodies against each other); the engine takes Float4's.
template <class F4>
glm::mat4 InverseMatrixOn(const glm::mat4& m) {
  using namespace inverse_lanes;
  const F4 c0 = F4::Load(&m[0][0]), c1 = F4::Load(&m[1][0]), c2 = F4::Load(&m[2][0]), c3 = F4::Load(&m[3][0]);
  const F4 fac0 = Factors<2, 3>(c1, c2, c3), fac1 = Factors<1, 3>(c1, c2, c3), fac2 = Factors<1, 2>(c1, c2, c3),
           fac3 = Factors<0, 3>(c1, c2, c3), fac4 = Factors<0, 2>(c1, c2, c3), fac5 = Factors<0, 1>(c1, c2, c3);
  const F4 vec0 = Column0Row<0>(c0, c1), vec1 = Column0Row<1>(c0, c1), vec2 = Column0Row<2>(c0, c1),
           vec3 = Column0Row<3>(c0, c1);
  // (a * fa - b * fb) + c * fc, times the sign pattern.
  const F4 signA = F4::Set(1.0f, -1.0f, 1.0f, -1.0f), signB = F4::Set(-1.0f, 1.0f, -1.0f, 1.0f);
  const auto column = [](F4 a, F4 fa, F4 b, F4 fb, F4 c, F4 fc, F4 sign) { return ((a * fa - b * fb) + c * fc) * sign; };
  const F4 inv0 = column(vec1, fac0, vec2, fac1, vec3, fac2, signA);
  const F4 inv1 = column(vec0, fac0, vec2, fac3, vec3, fac4, signB);
  const F4 inv2 = column(vec0, fac1, vec1, fac3, vec3, fac5, signA);
  const F4 inv3 = column(vec0, fac2, vec1, fac4, vec2, fac5, signB);
  // Row 0 of the result dotted with column 0: (d0 + d1) + (d2 + d3).
  const F4 row0 = F4::template Pick<0, 2, 0, 2>(F4::template Pick<0, 0, 0, 0>(inv0, inv1),
                                                F4::template Pick<0, 0, 0, 0>(inv2, inv3));
  const F4 dot = c0 * row0;
  const float det = (dot.template Lane<0>() + dot.template Lane<1>()) + (dot.template Lane<2>() + dot.template Lane<3>());
  const F4 scale = F4::Splat(1.0f / det);
  glm::mat4 r;
  (inv0 * scale).Store(&r[0][0]);
  (inv1 * scale).Store(&r[1][0]);
  (inv2 * scale).Store(&r[2][0]);
  (inv3 * scale).Store(&r[3][0]);
  return r;
}

inline glm::mat4 InverseMatrix(const glm::mat4& m) { return InverseMatrixOn<Float4>(m); }

}  // namespace engine::detail
