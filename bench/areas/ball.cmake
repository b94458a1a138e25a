# The ball: one full shot in a physics world (the stage rig is shared with the ball's tests).
qv_bench(ball_shot LIBS quorvel_gameplay_ball)
target_sources(bench_ball_shot PRIVATE ${PROJECT_SOURCE_DIR}/gameplay/ball/tests/BallShotRig.cpp)
