# The window's draw path; it needs a display (xvfb-run -a) and skips itself without one.
qv_bench(window LIBS engine_window engine_render_gl engine_render engine_camera engine_core)
