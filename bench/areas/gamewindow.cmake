# The game in its window on a busy level; it needs a display (xvfb-run -a) and skips itself without one.
qv_bench(game_draw LIBS quorvel_app_window quorvel_app_scene engine_window engine_render_gl engine_log)
