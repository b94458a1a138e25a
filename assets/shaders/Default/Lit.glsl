//! queue 2000
//! tag RenderType Opaque
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! property _EmissionColor color 0 0 0 1
//! include Hidden/Engine/Frame
// Diffuse light from the scene's directional light, ambient fill, one shadow map.
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 qv_Vertex;
layout(location = 1) in vec3 qv_Normal;
layout(location = 2) in vec2 qv_Uv;
#ifdef QV_INSTANCING
layout(location = 8) in mat4 qv_InstanceModel;
layout(location = 12) in mat3 qv_InstanceNormal;
#define qv_Model qv_InstanceModel
#define qv_NormalMatrix qv_InstanceNormal
#else
uniform mat4 qv_Model;
uniform mat3 qv_NormalMatrix;
#endif
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_shadow;
void main() {
  vec4 world = qv_Model * vec4(qv_Vertex, 1.0);
  v_normal = qv_NormalMatrix * qv_Normal;
  v_uv = qv_Uv;
  v_shadow = qv_ShadowMatrix * world;
  gl_Position = qv_Projection * qv_View * world;
}
#endif
#ifdef FRAGMENT_SHADER
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform sampler2DShadow qv_ShadowMap;
uniform float qv_ShadowStrength;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_shadow;
out vec4 qv_FragColor;

float Lit() {
  if (qv_ShadowStrength <= 0.0) return 1.0;
  vec3 c = v_shadow.xyz / v_shadow.w;
  if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(qv_ShadowMap, vec3(c.xy + vec2(x, y) * qv_ShadowMapTexelSize.xy, c.z));
  return mix(1.0, sum / 9.0, qv_ShadowStrength);
}

void main() {
  vec4 albedo = _Color * texture(_MainTex, v_uv);
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, qv_LightDirection), 0.0);
  vec3 light = qv_Ambient + qv_LightColor * diffuse * Lit();
  qv_FragColor = vec4(albedo.rgb * light + _EmissionColor.rgb, albedo.a);
}
#endif
