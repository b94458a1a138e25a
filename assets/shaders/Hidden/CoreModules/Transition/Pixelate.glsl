//! queue 3000
//! property _Color color 0 0 0 1
//! property _MainTex texture
//! property _Progress float 0
//! property _Blocks float 32
//! property _SrcBlend float 5
//! property _DstBlend float 10
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
//! include Hidden/CoreModules/Transition/Curtain
// Square blocks, `_Blocks` across, each covering at its own moment.
#ifdef FRAGMENT_SHADER
uniform float _Blocks;
uniform vec4 qv_ScreenSize;
void main() {
  float across = max(_Blocks, 2.0);
  float aspect = qv_ScreenSize.y > 0.0 ? qv_ScreenSize.x / qv_ScreenSize.y : 1.0;
  vec2 cell = floor(v_uv * vec2(across, across / aspect));
  float moment = 0.001 + 0.998 * Hash(cell);
  qv_FragColor = Curtain(step(moment, _Progress));
}
#endif
