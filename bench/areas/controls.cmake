# The input library's on-screen controls under moving fingers.
qv_bench(input_controls LIBS input_controls engine_devices)
