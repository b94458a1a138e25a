//! queue 4000
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! ztest always
//! include Hidden/Engine/Frame
//! include Hidden/Engine/Quad
// The debug-line recorder's lines, over the scene: the vertex colour as it is.
#ifdef FRAGMENT_SHADER
void main() { qv_FragColor = v_color; }
#endif
