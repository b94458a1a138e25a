#pragma once
// Float4: four float lanes, the one place of the tree where hand-vectorised maths meets the
// machine. Every operation is an IEEE operation lane by lane (sum, difference, product,
// quotient, each rounded once; sign flips and lane moves exact), so its three bodies give the
// same bits: SSE2 on x86, NEON on 64-bit ARM, plain floats everywhere else. The bits hold
// only with floating-point contraction off (GCC fuses even the NEON body's products and sums
// into one rounding otherwise), which the build sets and plain float code needs as well.
// 32-bit ARM takes the plain body: its NEON flushes denormals to zero and has no lane
// quotient.
//
// Lanes are numbered 0..3 as they lie in memory (lane 0 at the lowest address).

#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace engine {

namespace lanes {

// Each body: a register type and the operations on it. Only the Float4 below uses them.
struct ScalarBody {
  struct Reg {
    float v[4];
  };
  static Reg Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  static void Store(float* p, Reg r) {
    for (int i = 0; i < 4; ++i) p[i] = r.v[i];
  }
  static Reg Load3(const float* p) { return {{p[0], p[1], p[2], 0.0f}}; }
  static void Store3(float* p, Reg r) {
    for (int i = 0; i < 3; ++i) p[i] = r.v[i];
  }
  static Reg Set(float a, float b, float c, float d) { return {{a, b, c, d}}; }
  static Reg Splat(float f) { return {{f, f, f, f}}; }
  static Reg Add(Reg a, Reg b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}}; }
  static Reg Sub(Reg a, Reg b) { return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]}}; }
  static Reg Mul(Reg a, Reg b) { return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}}; }
  static Reg Div(Reg a, Reg b) { return {{a.v[0] / b.v[0], a.v[1] / b.v[1], a.v[2] / b.v[2], a.v[3] / b.v[3]}}; }
  static Reg Sqrt(Reg a) { return {{std::sqrt(a.v[0]), std::sqrt(a.v[1]), std::sqrt(a.v[2]), std::sqrt(a.v[3])}}; }
  template <bool A, bool B, bool C, bool D>
  static Reg FlipSigns(Reg r) {
    const bool flip[4] = {A, B, C, D};
    for (int i = 0; i < 4; ++i) {
      if (flip[i]) r.v[i] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(r.v[i]) ^ 0x80000000u);
    }
    return r;
  }
  template <int I>
  static float Get(Reg r) {
    return r.v[I];
  }
  template <int A, int B, int C, int D>
  static Reg Shuffle(Reg a, Reg b) {
    return {{a.v[A], a.v[B], b.v[C], b.v[D]}};
  }
};

#if defined(__SSE2__)
struct Sse2Body {
  using Reg = __m128;
  static Reg Load(const float* p) { return _mm_loadu_ps(p); }
  static void Store(float* p, Reg r) { _mm_storeu_ps(p, r); }
  // Two lanes through the 64-bit moves (their pointer type may alias any object), then the third.
  static Reg Load3(const float* p) {
    return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p)), _mm_load_ss(p + 2));
  }
  static void Store3(float* p, Reg r) {
    _mm_storel_pi(reinterpret_cast<__m64*>(p), r);
    _mm_store_ss(p + 2, _mm_movehl_ps(r, r));
  }
  static Reg Set(float a, float b, float c, float d) { return _mm_setr_ps(a, b, c, d); }
  static Reg Splat(float f) { return _mm_set1_ps(f); }
  static Reg Add(Reg a, Reg b) { return _mm_add_ps(a, b); }
  static Reg Sub(Reg a, Reg b) { return _mm_sub_ps(a, b); }
  static Reg Mul(Reg a, Reg b) { return _mm_mul_ps(a, b); }
  static Reg Div(Reg a, Reg b) { return _mm_div_ps(a, b); }
  static Reg Sqrt(Reg a) { return _mm_sqrt_ps(a); }
  template <bool A, bool B, bool C, bool D>
  static Reg FlipSigns(Reg r) {
    constexpr auto m = [](bool f) { return f ? static_cast<int>(0x80000000u) : 0; };
    return _mm_xor_ps(r, _mm_castsi128_ps(_mm_setr_epi32(m(A), m(B), m(C), m(D))));
  }
  template <int I>
  static float Get(Reg r) {
    if constexpr (I == 0) {
      return _mm_cvtss_f32(r);
    } else {
      return _mm_cvtss_f32(_mm_shuffle_ps(r, r, _MM_SHUFFLE(I, I, I, I)));
    }
  }
  template <int A, int B, int C, int D>
  static Reg Shuffle(Reg a, Reg b) {
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(D, C, B, A));
  }
};
#endif

#if defined(__aarch64__) && defined(__ARM_NEON)
struct NeonBody {
  using Reg = float32x4_t;
  static Reg Load(const float* p) { return vld1q_f32(p); }
  static void Store(float* p, Reg r) { vst1q_f32(p, r); }
  static Reg Load3(const float* p) { return vcombine_f32(vld1_f32(p), vld1_lane_f32(p + 2, vdup_n_f32(0.0f), 0)); }
  static void Store3(float* p, Reg r) {
    vst1_f32(p, vget_low_f32(r));
    vst1q_lane_f32(p + 2, r, 2);
  }
  static Reg Set(float a, float b, float c, float d) {
    const float v[4] = {a, b, c, d};
    return vld1q_f32(v);
  }
  static Reg Splat(float f) { return vdupq_n_f32(f); }
  static Reg Add(Reg a, Reg b) { return vaddq_f32(a, b); }
  static Reg Sub(Reg a, Reg b) { return vsubq_f32(a, b); }
  static Reg Mul(Reg a, Reg b) { return vmulq_f32(a, b); }
  static Reg Div(Reg a, Reg b) { return vdivq_f32(a, b); }
  static Reg Sqrt(Reg a) { return vsqrtq_f32(a); }
  template <bool A, bool B, bool C, bool D>
  static Reg FlipSigns(Reg r) {
    const std::uint32_t m[4] = {A ? 0x80000000u : 0u, B ? 0x80000000u : 0u, C ? 0x80000000u : 0u,
                                D ? 0x80000000u : 0u};
    return vreinterpretq_f32_u32(veorq_u32(vreinterpretq_u32_f32(r), vld1q_u32(m)));
  }
  template <int I>
  static float Get(Reg r) {
    return vgetq_lane_f32(r, I);
  }
  template <int A, int B, int C, int D>
  static Reg Shuffle(Reg a, Reg b) {
    Reg r = vdupq_n_f32(vgetq_lane_f32(a, A));
    r = vsetq_lane_f32(vgetq_lane_f32(a, B), r, 1);
    r = vsetq_lane_f32(vgetq_lane_f32(b, C), r, 2);
    return vsetq_lane_f32(vgetq_lane_f32(b, D), r, 3);
  }
};
#endif

#if defined(__SSE2__)
using NativeBody = Sse2Body;
#elif defined(__aarch64__) && defined(__ARM_NEON)
using NativeBody = NeonBody;
#else
using NativeBody = ScalarBody;
#endif

// Four lanes on one body; engine code takes `Float4`, the machine's body. Tests name a body
// to hold the bodies against each other.
template <class Body>
class BasicFloat4 {
 public:
  BasicFloat4() : r_(Body::Splat(0.0f)) {}

  static BasicFloat4 Load(const float* p) { return BasicFloat4(Body::Load(p)); }  // any alignment
  // Lanes 0..2 from p[0..2], lane 3 zero; reads no fourth float.
  static BasicFloat4 Load3(const float* p) { return BasicFloat4(Body::Load3(p)); }
  static BasicFloat4 Set(float a, float b, float c, float d) { return BasicFloat4(Body::Set(a, b, c, d)); }
  static BasicFloat4 Splat(float f) { return BasicFloat4(Body::Splat(f)); }

  void Store(float* p) const { Body::Store(p, r_); }  // any alignment
  // Lanes 0..2 to p[0..2]; writes no fourth float.
  void Store3(float* p) const { Body::Store3(p, r_); }
  template <int I>
  float Lane() const {
    static_assert(I >= 0 && I < 4);
    return Body::template Get<I>(r_);
  }

  friend BasicFloat4 operator+(BasicFloat4 a, BasicFloat4 b) { return BasicFloat4(Body::Add(a.r_, b.r_)); }
  friend BasicFloat4 operator-(BasicFloat4 a, BasicFloat4 b) { return BasicFloat4(Body::Sub(a.r_, b.r_)); }
  friend BasicFloat4 operator*(BasicFloat4 a, BasicFloat4 b) { return BasicFloat4(Body::Mul(a.r_, b.r_)); }
  friend BasicFloat4 operator/(BasicFloat4 a, BasicFloat4 b) { return BasicFloat4(Body::Div(a.r_, b.r_)); }
  friend BasicFloat4 Sqrt(BasicFloat4 a) { return BasicFloat4(Body::Sqrt(a.r_)); }  // correctly rounded

  // The chosen lanes with their sign bit flipped (NaNs too): an exact negation.
  template <bool A, bool B, bool C, bool D>
  BasicFloat4 FlipSigns() const {
    return BasicFloat4(Body::template FlipSigns<A, B, C, D>(r_));
  }
  // (this[A], this[B], this[C], this[D])
  template <int A, int B, int C, int D>
  BasicFloat4 Pick() const {
    return Pick<A, B, C, D>(*this, *this);
  }
  // (a[A], a[B], b[C], b[D])
  template <int A, int B, int C, int D>
  static BasicFloat4 Pick(BasicFloat4 a, BasicFloat4 b) {
    static_assert(A >= 0 && A < 4 && B >= 0 && B < 4 && C >= 0 && C < 4 && D >= 0 && D < 4);
    return BasicFloat4(Body::template Shuffle<A, B, C, D>(a.r_, b.r_));
  }
  template <int I>
  BasicFloat4 SplatLane() const {
    return Pick<I, I, I, I>();
  }

 private:
  explicit BasicFloat4(typename Body::Reg r) : r_(r) {}
  typename Body::Reg r_;
};

}  // namespace lanes

using Float4 = lanes::BasicFloat4<lanes::NativeBody>;

}  // namespace engine
