# The drawn-gesture recognisers.
qv_bench(input_gestures_recognition LIBS input_gestures engine_devices)
