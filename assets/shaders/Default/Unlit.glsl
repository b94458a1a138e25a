//! queue 2000
//! tag RenderType Opaque
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
#ifdef FRAGMENT_SHADER
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { qv_FragColor = _Color * texture(_MainTex, v_uv); }
#endif
