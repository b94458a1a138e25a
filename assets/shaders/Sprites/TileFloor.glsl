//! queue 2000
//! tag RenderType Opaque
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! property _TileSize float 2
//! property _LineWidth float 0.05
//! property _LineColor color 0 0 0 0.18
//! property _FlashColor color 1 0.96 0.86 1
//! property _RippleColor color 0.72 0.9 1 1
//! property _FloorRect vector 0 0 0 0
//! property _RippleA vector 0 0 0 0
//! property _RippleB vector 0 0 0 0
//! property _RippleShape vector 1 1 0 0
//! property _PulseState vector 0 1 2 0
//! blend off
//! zwrite on
//! ztest lequal
//! include Hidden/Engine/Frame
// The reactive tile floor. Everything is measured in the sprite's local units, the units the
// floor component pushes its vectors in:
//   _FloorRect   corner x, corner y, width, height (the tiles start at the corner)
//   _RippleA/B   centre x, centre y, front radius, intensity (remaining life² × strength)
//   _RippleShape front width, gain, glow
//   _PulseState  flash level, flash gain, detail (0..2)
// Tiles are the vertex colour times _Color with darker joints; a ripple front is a bright
// ring whose glow runs along the joints; the flash lifts the whole floor.
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 qv_Vertex;
layout(location = 3) in vec4 qv_VertexColor;
uniform mat4 qv_Model;
out vec2 v_local;
out vec4 v_color;
void main() {
  v_local = qv_Vertex.xy;
  v_color = qv_VertexColor;
  gl_Position = qv_Projection * qv_View * qv_Model * vec4(qv_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT_SHADER
in vec2 v_local;
in vec4 v_color;
out vec4 qv_FragColor;
uniform vec4 _Color;
uniform float _TileSize;
uniform float _LineWidth;
uniform vec4 _LineColor;
uniform vec4 _FlashColor;
uniform vec4 _RippleColor;
uniform vec4 _FloorRect;
uniform vec4 _RippleA;
uniform vec4 _RippleB;
uniform vec4 _RippleShape;
uniform vec4 _PulseState;
uniform mat3 qv_NormalMatrix;

// How strongly a ripple's front lights this point: 1 on the front, fading over its width.
float Front(vec4 ripple, vec2 p) {
  if (ripple.w <= 0.0) return 0.0;
  float width = max(_RippleShape.x, 0.0001);
  float d = abs(length(p - ripple.xy) - ripple.z);
  return (1.0 - smoothstep(0.0, width, d)) * ripple.w;
}

void main() {
  vec2 p = v_local - _FloorRect.xy;
  vec2 cell = p / max(_TileSize, 0.001);
  vec2 f = fract(cell);
  float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)) * max(_TileSize, 0.001);
  float joint = 1.0 - smoothstep(0.0, max(_LineWidth, 0.0001), edge);
  float checker = mod(floor(cell.x) + floor(cell.y), 2.0);

  vec4 base = v_color * _Color;
  vec3 tile = base.rgb * (0.95 + 0.05 * checker);
  tile = mix(tile, _LineColor.rgb, joint * _LineColor.a);

  // Lit like the ground: the sprite faces its local -z.
  vec3 n = normalize(qv_NormalMatrix * vec3(0.0, 0.0, -1.0));
  vec3 light = qv_Ambient + qv_LightColor * max(dot(n, normalize(qv_LightDirection)), 0.0);
  vec3 color = tile * light;

  float ripple = Front(_RippleA, v_local);
  if (_PulseState.z >= 1.0) ripple += Front(_RippleB, v_local);
  ripple *= _RippleShape.y;
  color += _RippleColor.rgb * ripple * (0.35 + _RippleShape.z * (1.0 + 3.0 * joint));

  color += _FlashColor.rgb * (_PulseState.x * _PulseState.y * 0.25);
  qv_FragColor = vec4(color, base.a);
}
#endif
