# The shipped levels: the busiest one frame by frame against the same bodies in Bullet alone,
# and loading every level (load, theme, build, pre-settle).
qv_bench(levels_busy LIBS quorvel_app_scene engine_physics engine_log engine_files engine_storage PkgConfig::BULLET)
qv_bench(levels_load LIBS quorvel_app_scene engine_log engine_files engine_storage)
