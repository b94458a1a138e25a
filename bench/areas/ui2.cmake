# The UI toolkit's drawing: a frame over 200 static graphics, and one with a text changing.
qv_bench(ui_draw LIBS engine_ui engine_devices)
