//! queue 3000
//! tag RenderType Transparent
//! property _TintColor color 1 1 1 1
//! property _MainTex texture
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
// Camera-facing particle quads; a soft round spot times the texture.
#ifdef FRAGMENT_SHADER
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
void main() {
  float spot = 1.0 - smoothstep(0.35, 0.5, length(v_uv - vec2(0.5)));
  qv_FragColor = texture(_MainTex, v_uv) * v_color * _TintColor * vec4(1.0, 1.0, 1.0, spot);
}
#endif
