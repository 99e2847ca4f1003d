# Sourced by the benchmark scripts: the one way they get their build.
# bench_build TARGET... configures a Release build in $QLOOKUP_BENCH_BUILD
# (default build-bench/) when there is none yet, builds the targets, and
# sets $build to the build folder and $out to the folder for generated
# files (bench/out/, which git ignores; exported as QLOOKUP_BENCH_OUT).
bench_build() {
    build=${QLOOKUP_BENCH_BUILD:-build-bench}
    out=${QLOOKUP_BENCH_OUT:-$PWD/bench/out}
    export QLOOKUP_BENCH_OUT=$out
    mkdir -p "$out"
    [[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target "$@" >/dev/null
}

# bench_build_windows TARGET...: the same for the Windows cross build, in
# $QLOOKUP_BENCH_WINDOWS_BUILD (default build-bench-windows/).
bench_build_windows() {
    build=${QLOOKUP_BENCH_WINDOWS_BUILD:-build-bench-windows}
    out=${QLOOKUP_BENCH_OUT:-$PWD/bench/out}
    export QLOOKUP_BENCH_OUT=$out
    mkdir -p "$out"
    [[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target "$@" >/dev/null
}
