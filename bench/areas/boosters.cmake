# The booster hub: idle frames, shaped shots (ShotSpec) and a whole rocket salvo in a physics world.
qv_bench(boosters_hub LIBS quorvel_meta_boosters quorvel_gameplay_loop engine_log)
