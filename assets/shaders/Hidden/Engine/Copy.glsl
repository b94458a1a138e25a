//! property _MainTex texture
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
// A plain copy for full-screen draws without a material.
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
void main() { qv_FragColor = texture(_MainTex, v_uv); }
#endif
