//! queue 3000
//! property _Color color 0 0 0 1
//! property _MainTex texture
//! property _Progress float 0
//! property _NoiseScale float 12
//! property _EdgeWidth float 0.08
//! property _EdgeColor color 1 0.6 0.1 1
//! property _SrcBlend float 5
//! property _DstBlend float 10
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
//! include Hidden/CoreModules/Transition/Curtain
// Value noise decides the order; a glowing band runs ahead of the covered part.
#ifdef FRAGMENT_SHADER
uniform float _NoiseScale;
uniform float _EdgeWidth;
uniform vec4 _EdgeColor;
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
  float n = Noise(v_uv * max(_NoiseScale, 1.0));
  float e = max(_EdgeWidth, 0.0);
  float edge = _Progress * (1.0 + e) - e;
  vec4 c = Curtain(n < edge ? 1.0 : 0.0);
  if (n >= edge && n < edge + e && _Progress > 0.0 && _Progress < 1.0) c = _EdgeColor;
  qv_FragColor = c;
}
#endif
