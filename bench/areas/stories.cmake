# The loading-logo stories: one frame of the fireworks barrage.
qv_bench(loading_stories LIBS quorvel_ui_screens_stories)
