//! queue 3000
//! property _Color color 0 0 0 1
//! property _MainTex texture
//! property _BubbleTex texture
//! property _Progress float 0
//! property _Softness float 0.03
//! property _Grid vector 7 12 1 0.55
//! property _Feel vector 0.55 0.4 0.08 0.85
//! property _Wash vector 1 0.75 0.85 1
//! property _Depth vector 0.8 0.55 0.4 0
//! property _FromTop float 0
//! property _Aspect float 0.5625
//! property _SrcBlend float 5
//! property _DstBlend float 10
//! zwrite off
//! ztest always
//! include Hidden/Engine/Quad
//! include Hidden/CoreModules/Transition/Curtain
// Rising bubbles: a front climbs the screen with progress; behind it the wash covers
// everything, ahead of it a band of bubbles swells from nothing to touching. _Grid is
// columns, rows, size and highlight; _Feel density, motion, wave and rim; _Wash the wash
// switch, foam, wash opacity and swarm switch; _Depth depth spread, wobble and shimmer.
#ifdef FRAGMENT_SHADER
uniform sampler2D _BubbleTex;
uniform float _Softness;
uniform vec4 _Grid;
uniform vec4 _Feel;
uniform vec4 _Wash;
uniform vec4 _Depth;
uniform float _FromTop;
uniform float _Aspect;

// One layer of bubbles: how much of this pixel they cover, and a highlight amount.
vec2 BubbleLayer(vec2 uv, float front, float band, float layer) {
  vec2 cells = vec2(max(_Grid.x, 1.0), max(_Grid.y, 1.0) * (1.0 + 0.35 * layer * _Depth.x));
  vec2 p = vec2(uv.x * cells.x, uv.y * cells.y);
  // Wave: rows sway sideways a little as they rise.
  p.x += sin(uv.y * 9.0 + _Progress * 6.2831 * _Feel.y + layer) * _Feel.z * cells.x * 0.5;
  vec2 cell = floor(p);
  vec2 local = fract(p) - 0.5;
  float h = Hash(cell + layer * 17.0);
  float h2 = Hash(cell.yx + 3.1 + layer);
  // Each bubble sits off its cell centre by up to a quarter cell (wobble).
  local -= (vec2(h, h2) - 0.5) * 0.5 * _Depth.y;
  // Correct the cell shape for the screen so bubbles stay round.
  float cellAspect = (cells.y / cells.x) * _Aspect;
  local.x *= cellAspect > 0.0 ? 1.0 / max(cellAspect, 0.001) : 1.0;
  float rowCentre = (cell.y + 0.5) / cells.y;
  // 0 far ahead of the front, 1 once the front passed the row.
  float grow = clamp((front + band - rowCentre) / band, 0.0, 1.0);
  grow = grow * (0.55 + 0.45 * mix(1.0, h, _Feel.x));
  float radius = grow * 0.75 * _Grid.z;
  float d = length(local * vec2(1.0, 1.0));
  float soft = max(_Softness, 0.01) * 0.5;
  float cover = 1.0 - smoothstep(radius - soft, radius + soft, d);
  float rim = smoothstep(radius * 0.55, radius, d) * cover * _Feel.w;
  float shine = (1.0 - smoothstep(0.0, radius * 0.35, length(local + vec2(radius * 0.35)))) * cover * _Grid.w;
#ifdef _BUB_SPRITE
  vec2 suv = local / max(radius * 2.0, 0.001) + 0.5;
  float sprite = texture(_BubbleTex, clamp(suv, 0.0, 1.0)).a;
  cover *= sprite;
#endif
  return vec2(cover, max(rim * 0.5, shine));
}

void main() {
  float y = _FromTop > 0.5 ? 1.0 - v_uv.y : v_uv.y;
  vec2 uv = vec2(v_uv.x, y);
  float band = 0.35;
  float front = mix(-band, 1.0, _Progress);
  float cover = 0.0;
  float light = 0.0;
#ifdef _BUB_BG
  if (_Wash.x > 0.5) {
    float wash = 1.0 - smoothstep(front - 0.02, front + 0.02, uv.y);
    cover = max(cover, wash * mix(1.0, 1.0, _Wash.z));
    light = max(light, wash * _Wash.y * 0.15 * step(front - 0.06, uv.y));
  }
#endif
  vec2 b = BubbleLayer(uv, front, band, 0.0);
  cover = max(cover, b.x);
  light = max(light, b.y);
#ifdef _BUB_SWARM
  if (_Wash.w > 0.5) {
    vec2 s = BubbleLayer(uv + vec2(0.37, 0.0), front - 0.05, band * 0.8, 1.0);
    cover = max(cover, s.x);
    light = max(light, s.y * 0.6);
  }
#endif
#ifdef _BUB_HIGH
  light *= 1.0 + _Depth.z * 0.3 * sin(uv.x * 40.0 + _Progress * 20.0);
#endif
  vec4 c = Curtain(cover);
  if (_Progress > 0.0 && _Progress < 1.0) c.rgb = mix(c.rgb, vec3(1.0), clamp(light, 0.0, 1.0) * 0.35);
  qv_FragColor = c;
}
#endif
