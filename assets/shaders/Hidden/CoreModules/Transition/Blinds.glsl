//! queue 3000
//! property _Color color 0 0 0 1
//! property _MainTex texture
//! property _Progress float 0
//! property _Count float 12
//! property _Vertical float 0
//! property _SrcBlend float 5
//! property _DstBlend float 10
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
//! include Hidden/CoreModules/Transition/Curtain
// `_Count` bands that each close from one side.
#ifdef FRAGMENT_SHADER
uniform float _Count;
uniform float _Vertical;
void main() {
  float along = _Vertical > 0.5 ? v_uv.x : v_uv.y;
  float f = fract(along * max(_Count, 1.0));
  qv_FragColor = Curtain(f < _Progress ? 1.0 : 0.0);
}
#endif
