//! queue 3000
//! property _Color color 0 0 0 1
//! property _MainTex texture
//! property _CZMuzzleTex texture
//! property _CZBlurTex texture
//! property _Progress float 0
//! property _Softness float 0.03
//! property _Aspect float 0.5625
//! property _CZParamsA vector 0.68 0.2 70 3
//! property _CZParamsB vector 0.65 0.7 0.55 0.4
//! property _CZParamsC vector 1 0.85 0.55 0.85
//! property _CZParamsE vector 0.7 0 0.6 0
//! property _CZParamsF vector 4 0.22 0.9 0.14
//! property _CZParamsG vector 0.9 2.2 0 0.5
//! property _CZStart vector 0 0.3 0.6 0.9
//! property _CZSpan vector 1.4 1.9 2.4 2.9
//! property _CZCenter vector 0.5 0.5 0 0
//! property _CZCoverDist float 1
//! property _CZPhase float 0
//! property _CZAnim float 0
//! property _SrcBlend float 5
//! property _DstBlend float 10
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
//! include Hidden/CoreModules/Transition/Curtain
// A zoom into a cannon's bore around _CZCenter. Up to four zoom layers (_CZStart/_CZSpan,
// in beats of progress × 4) each open a ring; the outermost reaches _CZCoverDist at
// progress 1. A: hole radius, start width, spin, ring count; B: rim light, speed lines,
// jitter, interior shade; C: glow colour and exit glow; E: focus vignette, -, step pulse;
// F: image count, bore opacity, background blur, push; G: defocus, focus depth, muzzle
// scale, motion blur. _CZPhase 1 is the exit look.
#ifdef FRAGMENT_SHADER
uniform sampler2D _CZMuzzleTex;
uniform sampler2D _CZBlurTex;
uniform float _Softness;
uniform float _Aspect;
uniform vec4 _CZParamsA;
uniform vec4 _CZParamsB;
uniform vec4 _CZParamsC;
uniform vec4 _CZParamsE;
uniform vec4 _CZParamsF;
uniform vec4 _CZParamsG;
uniform vec4 _CZStart;
uniform vec4 _CZSpan;
uniform vec4 _CZCenter;
uniform float _CZCoverDist;
uniform float _CZPhase;
uniform float _CZAnim;

float LayerOpen(float beats, float start, float span) { return clamp((beats - start) / max(span, 0.05), 0.0, 1.0); }

void main() {
  vec2 d = vec2((v_uv.x - _CZCenter.x) * _Aspect, v_uv.y - _CZCenter.y);
  float dist = length(d);
  float angle = atan(d.y, d.x);
  float p = clamp(_Progress, 0.0, 1.0);
  // The bore's edge: it grows with progress and reaches the farthest corner at 1.
  float radius = p * _CZCoverDist;
  float soft = max(_Softness, 0.005) * _CZCoverDist;
  float cover = 1.0 - smoothstep(radius - soft, radius + soft, dist);

  // Inside: the zoom layers draw rings that open one after another.
  float beats = p * 4.0;
  float rings = 0.0;
  int count = int(clamp(_CZParamsF.x, 1.0, 4.0));
  for (int i = 0; i < 4; ++i) {
    if (i >= count) break;
    float open = LayerOpen(beats, _CZStart[i], _CZSpan[i]);
    float ringR = radius * (1.0 - 0.22 * float(i)) * mix(_CZParamsA.y, 1.0, open);
    float width = 0.012 + 0.02 * _CZParamsA.x;
    rings += (1.0 - smoothstep(0.0, width, abs(dist - ringR))) * open * step(float(i), _CZParamsA.w);
  }
  float spin = radians(_CZParamsA.z) * p;
  float lines = pow(abs(sin((angle + spin) * 24.0 + _CZAnim * _CZParamsB.z)), 24.0) * _CZParamsB.y;
  float rim = (1.0 - smoothstep(0.0, soft * 3.0 + 0.01, abs(dist - radius))) * _CZParamsB.x;
  float shade = mix(1.0, 1.0 - _CZParamsB.w * 0.5, smoothstep(0.0, max(radius, 0.001), dist));

  vec4 c = Curtain(cover);
  if (p > 0.0 && p < 1.0) {
    vec3 glow = _CZParamsC.rgb * (_CZPhase > 0.5 ? _CZParamsC.w : 0.6);
    c.rgb = c.rgb * shade + glow * clamp(rings * 0.25 + rim * 0.5 + lines * 0.15 * cover, 0.0, 1.0);
#ifdef _CZ_SPRITE
    vec2 muv = d / max(radius * 2.0 * exp2(_CZParamsG.z), 0.001) + 0.5;
    vec4 muzzle = texture(_CZMuzzleTex, clamp(muv, 0.0, 1.0));
    c.rgb = mix(c.rgb, muzzle.rgb, muzzle.a * cover * _CZParamsF.y);
#endif
#ifdef _CZ_BLUR
    // The blurred screen behind the bore, pushed away from the centre.
    vec2 buv = _CZCenter.xy + (v_uv - _CZCenter.xy) * (1.0 - _CZParamsF.w * p);
    vec4 back = texture(_CZBlurTex, buv);
    float behind = (1.0 - cover) * _CZParamsF.z * smoothstep(0.0, 0.5, p) * 0.6;
    c = mix(c, vec4(back.rgb, 1.0), behind);
#endif
  }
  qv_FragColor = c;
}
#endif
