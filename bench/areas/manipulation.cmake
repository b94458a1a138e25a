# The touch physics: dragged bodies on springs, per frame, with allocations per step.
qv_bench(manipulation_drag LIBS input_manipulation engine_devices)
