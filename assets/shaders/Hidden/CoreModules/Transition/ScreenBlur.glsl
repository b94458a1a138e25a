//! property _MainTex texture
//! property _Offset float 1
//! property _FlipY float 0
//! property _SrcBlend float 1
//! property _DstBlend float 0
//! zwrite off
//! ztest always
// Pass 0: the average of four samples `_Offset` texels around each pixel; `_FlipY` turns
// the image upside down.
//! include Hidden/Engine/Quad
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Offset;
uniform float _FlipY;
void main() {
  vec2 uv = _FlipY > 0.5 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv;
  vec2 d = _MainTex_TexelSize.xy * _Offset;
  qv_FragColor = 0.25 * (texture(_MainTex, uv + vec2(-d.x, -d.y)) + texture(_MainTex, uv + vec2(d.x, -d.y)) +
                         texture(_MainTex, uv + vec2(-d.x, d.y)) + texture(_MainTex, uv + vec2(d.x, d.y)));
}
#endif
