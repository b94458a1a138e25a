//! queue 3000
//! tag RenderType Transparent
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
// Sprites, lines and trails: texture times vertex colour times the material colour.
#ifdef FRAGMENT_SHADER
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { qv_FragColor = texture(_MainTex, v_uv) * v_color * _Color; }
#endif
