# The input library's benchmarks beyond the core pipeline (bench/benchmarks.cmake has that one).
qv_bench(input_gestures LIBS input_gestures engine_devices)
