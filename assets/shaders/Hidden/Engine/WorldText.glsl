//! queue 3000
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
// Glyph coverage from the font atlas's red channel.
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { qv_FragColor = v_color * _Color * vec4(1.0, 1.0, 1.0, texture(_MainTex, v_uv).r); }
#endif
