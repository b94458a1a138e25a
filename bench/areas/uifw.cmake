# The UI framework: the loading cover's frame, the frame-rate sampler, a scattered shatter mesh.
qv_bench(ui_framework LIBS quorvel_ui_framework)
