#!/usr/bin/env bash
# The build log's filter (scripts/build_progress): ninja's step lines become one line at each tenth of
# the build, and every other line (compiler messages, failures) passes in its place.
# Usage: build_progress_test.sh <filter>
set -euo pipefail
filter="$1"
passed=0
failed=0

# Case name, the build's output, what the log must show (both with \n escapes).
check()
{
    local got expected
    got="$(printf '%b' "$2" | "$filter")"
    expected="$(printf '%b' "$3")"
    if [ "$got" = "$expected" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$expected" "$got"
    fi
}

steps=""
for i in $(seq 1 100); do steps+="[$i/100] Building CXX object app/part$i.cpp.o\n"; done
tenths="building: 1 of 100 steps (1%)\n"
for i in $(seq 10 10 100); do tenths+="building: $i of 100 steps ($i%)\n"; done
check "a hundred steps show as one line per tenth" "$steps" "$tenths"

check "compiler messages and a failure stay where they came" \
    "[1/4] Building CXX object a.o\nsrc/a.cpp:3:5: warning: unused variable 'x'\n    3 |     int x;\n[2/4] Building CXX object b.o\nFAILED: b.o\nsrc/b.cpp:1:1: error: expected ';'\nninja: build stopped: subcommand failed.\n" \
    "building: 1 of 4 steps (25%)\nsrc/a.cpp:3:5: warning: unused variable 'x'\n    3 |     int x;\nbuilding: 2 of 4 steps (50%)\nFAILED: b.o\nsrc/b.cpp:1:1: error: expected ';'\nninja: build stopped: subcommand failed."

check "a count that starts again after reconfiguring is shown from its start" \
    "[1/2] Re-checking globbed directories...\n[2/2] Re-running CMake...\n[1/50] Building CXX object a.o\n[2/50] Building CXX object b.o\n" \
    "building: 1 of 2 steps (50%)\nbuilding: 2 of 2 steps (100%)\nbuilding: 1 of 50 steps (2%)"

check "a total that shrinks as steps need nothing repeats no tenth" \
    "[1/10] a\n[2/9] b\n[3/9] c\n[4/5] d\n[5/5] e\n" \
    "building: 1 of 10 steps (10%)\nbuilding: 2 of 9 steps (22%)\nbuilding: 3 of 9 steps (33%)\nbuilding: 4 of 5 steps (80%)\nbuilding: 5 of 5 steps (100%)"

check "a run with nothing to do shows no progress line" \
    "[0/2] Re-checking globbed directories...\nninja: no work to do.\n" \
    "ninja: no work to do."

check "lines that only look like steps pass unchanged" \
    "[warn] disk almost full\n[3/x] not a count\nninja: no work to do.\n" \
    "[warn] disk almost full\n[3/x] not a count\nninja: no work to do."

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
