# The feel and performance services over one frame.
qv_bench(feel_frame LIBS quorvel_feel_director quorvel_feel_performance quorvel_gameplay_levels kit_haptics kit_audio
         engine_storage engine_core)
# One break through the effect service, its pooled effect and shard group, and the frames after it.
qv_bench(fx_break LIBS quorvel_feel_effects engine_core)
