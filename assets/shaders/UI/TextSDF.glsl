//! queue 3000
//! tag RenderType Transparent
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! property _FaceDilate float 0
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! ztest always
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
// UI text from distance-field glyphs: red holds the distance, 0.5 on the outline; the edge
// is smoothed over one screen pixel. _FaceDilate (-0.5..0.5) thickens or thins the face.
#ifdef FRAGMENT_SHADER
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _FaceDilate;
void main() {
  float d = texture(_MainTex, v_uv).r;
  float w = max(fwidth(d), 1e-4) * 0.75;
  float edge = 0.5 - _FaceDilate * 0.5;
  float a = smoothstep(edge - w, edge + w, d);
  qv_FragColor = vec4(v_color.rgb * _Color.rgb, v_color.a * _Color.a * a);
}
#endif
