#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the whole project with its unit, window and end-to-end tests (window tests on virtual displays);
#   2. the pure-model tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. every file of the hostile-file corpus opened and painted in the real main window built
#      with both sanitizers, one process per file;
#   4. a short run of each fuzz target over its corpus (those that draw, on a virtual display).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps

jobs=$(nproc)
status=0

echo "== build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
run_ctest() { ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 600; }
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run_ctest); jobs=$jobs; run_ctest" || status=1
else
    run_ctest || status=1
fi

echo "== pure model under sanitizers"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAVELLES_CORE_ONLY=ON \
    -DRAVELLES_SANITIZE=ON -DRAVELLES_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs" --target core_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan -j "$jobs" --output-on-failure || status=1

echo "== hostile files in the main window under sanitizers"
cmake -S . -B build/asan-ui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAVELLES_SANITIZE=ON \
    -DRAVELLES_BENCH=OFF >/dev/null
cmake --build build/asan-ui -j "$jobs" --target hostile_tests
tests/hostile/run-sanitized build/asan-ui/tests/hostile_tests "$jobs" || status=1

echo "== fuzz targets (short run)"
if ls fuzz/*.cpp >/dev/null 2>&1; then
    CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DRAVELLES_CORE_ONLY=OFF -DRAVELLES_FUZZ=ON -DRAVELLES_TESTS=OFF -DRAVELLES_BENCH=OFF >/dev/null
    cmake --build build/fuzz -j "$jobs"
    pids=()
    for f in fuzz/*.cpp; do
        name=$(basename "$f" .cpp)
        (
            corpus=$(mktemp -d)
            [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
            rc=0
            # A target that draws needs a display; the toolkit's own caches are no leaks of ours.
            run=()
            if grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<wx/' "$f"; then
                run=(tests/support/with-display env ASAN_OPTIONS=detect_leaks=0)
            fi
            "${run[@]}" build/fuzz/fuzz/fuzz_"$name" -max_total_time="${RAVELLES_FUZZ_SECONDS:-20}" \
                -timeout=10 -rss_limit_mb=2048 "$corpus" >"build/fuzz/$name.log" 2>&1 || rc=$?
            rm -rf "$corpus"
            if [ $rc -ne 0 ]; then echo "fuzz target $name failed:"; tail -n 40 "build/fuzz/$name.log"; fi
            exit $rc
        ) &
        pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p" || status=1; done
fi

[ $status -eq 0 ] && echo "== all tests passed" || echo "== FAILURES"
exit $status
