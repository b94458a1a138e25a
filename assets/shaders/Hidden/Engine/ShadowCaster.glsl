//! include Hidden/Engine/Frame
// Depth only, from the light.
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 qv_Vertex;
#ifdef QV_INSTANCING
layout(location = 8) in mat4 qv_InstanceModel;
#define qv_Model qv_InstanceModel
#else
uniform mat4 qv_Model;
#endif
void main() { gl_Position = qv_Projection * qv_View * qv_Model * vec4(qv_Vertex, 1.0); }
#endif
#ifdef FRAGMENT_SHADER
void main() {}
#endif
