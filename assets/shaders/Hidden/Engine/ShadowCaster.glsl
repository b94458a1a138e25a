// Depth only, from the light.
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 qv_Vertex;
uniform mat4 qv_Model;
uniform mat4 qv_View;
uniform mat4 qv_Projection;
void main() { gl_Position = qv_Projection * qv_View * qv_Model * vec4(qv_Vertex, 1.0); }
#endif
#ifdef FRAGMENT_SHADER
void main() {}
#endif
