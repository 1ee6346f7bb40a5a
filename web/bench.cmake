# The benchmark on the page (bench/build-web-bench.sh): linked as the game is,
# with the same data file, and started by web/bench.html with its arguments.
vorteel_web_program(vorteel_bench)

# The data file puts the assets where the game's working folder is, so the
# benchmark's runtime folder links to them there.
get_property(definitions TARGET vorteel_bench PROPERTY COMPILE_DEFINITIONS)
list(FILTER definitions EXCLUDE REGEX "^VORTEEL_ASSET_DIR=")
# Nothing on the page counts a thread's CPU time; a run in game time never
# waits, so the monotonic clock over a frame is the CPU the frame took.
list(APPEND definitions VORTEEL_ASSET_DIR="/vorteel" VORTEEL_CPU_CLOCK=CLOCK_MONOTONIC)
set_property(TARGET vorteel_bench PROPERTY COMPILE_DEFINITIONS ${definitions})
