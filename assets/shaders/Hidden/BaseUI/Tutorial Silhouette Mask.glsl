//! queue 2000
//! blend off
//! zwrite off
//! ztest always
// The tutorial's silhouette mask: every drawn fragment of the object is 1 in red (the
// mask texture is single-channel where the device allows it).
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 qv_Vertex;
uniform mat4 qv_Model;
uniform mat4 qv_View;
uniform mat4 qv_Projection;
void main() { gl_Position = qv_Projection * qv_View * qv_Model * vec4(qv_Vertex, 1.0); }
#endif
#ifdef FRAGMENT_SHADER
out vec4 qv_FragColor;
void main() { qv_FragColor = vec4(1.0, 1.0, 1.0, 1.0); }
#endif
