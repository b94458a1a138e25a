# The UI toolkit: a frame over static nodes, and a frame with one node moving.
qv_bench(ui_frame LIBS engine_ui engine_devices engine_input)
