//! queue 3000
//! tag RenderType Transparent
//! property _Color color 1 1 1 1
//! property _MainTex texture
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! ztest always
// A bright band swept across a UI graphic: UV1 carries (place along the sweep 0..1,
// progress, band width, intensity) per vertex; fragments whose place lies within the width
// of the progress are brightened by the intensity. Needs the canvas's TexCoord1 channel.
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 qv_Vertex;
layout(location = 2) in vec2 qv_Uv;
layout(location = 3) in vec4 qv_VertexColor;
layout(location = 4) in vec4 qv_Uv1;
uniform mat4 qv_Model;
uniform mat4 qv_View;
uniform mat4 qv_Projection;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shine;
void main() {
  v_uv = qv_Uv;
  v_color = qv_VertexColor;
  v_shine = qv_Uv1;
  gl_Position = qv_Projection * qv_View * qv_Model * vec4(qv_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT_SHADER
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shine;
out vec4 qv_FragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  float band = v_shine.z > 0.0 ? 1.0 - smoothstep(0.0, v_shine.z, abs(v_shine.x - v_shine.y)) : 0.0;
  c.rgb += c.a * band * v_shine.w;
  qv_FragColor = c;
}
#endif
