//! queue 3000
//! property _Color color 0 0 0 1
//! property _MainTex texture
//! property _Progress float 0
//! property _Softness float 0.1
//! property _Invert float 0
//! property _SrcBlend float 5
//! property _DstBlend float 10
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
//! include Hidden/CoreModules/Transition/Curtain
// The mask's red channel orders the pixels; TRANSITION_FADE fades the whole curtain.
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform float _Softness;
uniform float _Invert;
void main() {
#ifdef TRANSITION_FADE
  float cover = _Progress;
#else
  float m = texture(_MainTex, v_uv).r;
  if (_Invert > 0.5) m = 1.0 - m;
  float s = max(_Softness, 0.0001);
  float edge = _Progress * (1.0 + s) - s;
  float cover = 1.0 - smoothstep(edge, edge + s, m);
#endif
  qv_FragColor = Curtain(cover);
}
#endif
