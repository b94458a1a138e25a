# Each line: qv_bench(<file stem> LIBS <targets>)
qv_bench(frame_loop LIBS engine_core)
qv_bench(format LIBS engine_format)
qv_bench(tweens LIBS engine_tweens)
