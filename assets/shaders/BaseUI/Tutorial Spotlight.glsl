//! queue 3000
//! tag RenderType Transparent
//! property _Color color 0.02 0.03 0.08 0.72
//! property _RimColor color 0.97 0.94 0.84 0
//! property _Feather float 10
//! property _RimWidth float 22
//! property _Holes0 vector 0 0 0 0
//! property _Holes1 vector 0 0 0 0
//! property _Holes2 vector 0 0 0 0
//! property _Holes3 vector 0 0 0 0
//! property _HoleRadius vector 0 0 0 0
//! property _HoleCount int 0
//! property _RectSize vector 1 1 0 0
//! property _SilhouetteTex texture
//! property _SilhouetteGlow color 1 0.95 0.75 0.3
//! property _SilhouetteSpread float 16
//! property _SilhouetteRect vector 0 0 0 0
//! property _SilhouetteAmount float 0
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
// The tutorial's dark layer. Positions are in the graphic's units from its lower-left
// corner (uv × _RectSize):
//   _Holes0..3   centre x, centre y, half width, half height of each hole
//   _HoleRadius  the corner radius of each hole
// A hole is fully clear inside and fades to the dark colour over _Feather outside its
// edge; with the ring on (_RimColor alpha above 0) a band of _RimWidth beyond the feather
// glows. With _SILHOUETTE the mask's red channel (the object's shape over the whole
// screen) is lifted out of the darkness by _SilhouetteAmount, with a glow around it.
#ifdef FRAGMENT_SHADER
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _Feather;
uniform float _RimWidth;
uniform vec4 _Holes0;
uniform vec4 _Holes1;
uniform vec4 _Holes2;
uniform vec4 _Holes3;
uniform vec4 _HoleRadius;
uniform int _HoleCount;
uniform vec4 _RectSize;
uniform vec4 qv_ScreenSize;
#ifdef _SILHOUETTE
uniform sampler2D _SilhouetteTex;
uniform vec4 _SilhouetteGlow;
uniform float _SilhouetteSpread;
uniform vec4 _SilhouetteRect;
uniform float _SilhouetteAmount;
#endif

float HoleDistance(vec2 p, vec4 hole, float radius) {
  if (hole.z <= 0.0 && hole.w <= 0.0) return 1e6;
  vec2 q = abs(p - hole.xy) - hole.zw + radius;
  return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}

void main() {
  vec2 p = v_uv * _RectSize.xy;
  float d = 1e6;
  if (_HoleCount > 0) d = min(d, HoleDistance(p, _Holes0, _HoleRadius.x));
  if (_HoleCount > 1) d = min(d, HoleDistance(p, _Holes1, _HoleRadius.y));
  if (_HoleCount > 2) d = min(d, HoleDistance(p, _Holes2, _HoleRadius.z));
  if (_HoleCount > 3) d = min(d, HoleDistance(p, _Holes3, _HoleRadius.w));
  float dark = smoothstep(0.0, max(_Feather, 0.001), d);
  vec3 rgb = _Color.rgb;
  float alpha = _Color.a * dark;
  if (_RimColor.a > 0.0 && _RimWidth > 0.0) {
    float band = 1.0 - smoothstep(0.0, _RimWidth, abs(d - 0.5 * _RimWidth) * 2.0);
    float rim = _RimColor.a * band * step(0.0, d);
    rgb = mix(rgb, _RimColor.rgb, rim);
    alpha = max(alpha, rim);
  }
#ifdef _SILHOUETTE
  if (p.x >= _SilhouetteRect.x && p.y >= _SilhouetteRect.y && p.x <= _SilhouetteRect.z && p.y <= _SilhouetteRect.w) {
    vec2 uv = gl_FragCoord.xy / max(qv_ScreenSize.xy, vec2(1.0));
    float inside = texture(_SilhouetteTex, uv).r;
    vec2 texel = _SilhouetteSpread / max(qv_ScreenSize.xy, vec2(1.0));
    float near = 0.0;
    near += texture(_SilhouetteTex, uv + vec2(texel.x, 0.0)).r;
    near += texture(_SilhouetteTex, uv - vec2(texel.x, 0.0)).r;
    near += texture(_SilhouetteTex, uv + vec2(0.0, texel.y)).r;
    near += texture(_SilhouetteTex, uv - vec2(0.0, texel.y)).r;
    float glow = clamp(near * 0.25 - inside, 0.0, 1.0) * _SilhouetteGlow.a * _SilhouetteAmount;
    alpha *= 1.0 - inside * _SilhouetteAmount;
    rgb = mix(rgb, _SilhouetteGlow.rgb, glow);
    alpha = max(alpha, glow);
  }
#endif
  qv_FragColor = vec4(rgb, alpha * v_color.a);
}
#endif
