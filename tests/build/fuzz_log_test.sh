#!/usr/bin/env bash
# scripts/fuzz shows how far its build is, in a log as scripts/build does (a line at each tenth), and its
# compiler messages and failures. CMake is played by a stand-in that prints ninja's step lines, so nothing
# is configured or built for real; the targets it "built" are stand-ins that end at once.
# Usage: fuzz_log_test.sh <scripts folder>
set -euo pipefail
scripts="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/scripts" "$work/checkout/tests/fuzz/seeds/one_fuzz" "$work/bin"
cp "$scripts/fuzz" "$scripts/build_progress" "$work/checkout/scripts/"
touch "$work/checkout/tests/fuzz/one_fuzz.cpp"
cat >"$work/bin/cmake" <<'STAND_IN'
#!/usr/bin/env bash
if [ "$1" != "--build" ]; then
    while [ $# -gt 0 ]; do [ "$1" = "-B" ] && mkdir -p "$2/bin" && touch "$2/build.ninja"; shift; done
    exit 0
fi
for i in $(seq 1 20); do echo "[$i/20] Building CXX object part$i.o"; done
echo "src/a.cpp:3:5: warning: unused variable 'x'"
printf '#!/bin/sh\necho stat::number_of_executed_units: 7\n' >"$2/bin/one_fuzz"
chmod +x "$2/bin/one_fuzz"
STAND_IN
chmod +x "$work/bin/cmake"
export PATH="$work/bin:/usr/bin:/bin"
log="$(bash "$work/checkout/scripts/fuzz" 1 </dev/null 2>&1 | cat)"
failed=0
expect() {
    if ! grep -qxF -- "$1" <<<"$log"; then
        failed=1
        printf 'MISSING %s\n' "$1"
    fi
}
expect "fuzz: building 1 target with clang in build/fuzz"
expect "building: 2 of 20 steps (10%)"
expect "building: 20 of 20 steps (100%)"
expect "src/a.cpp:3:5: warning: unused variable 'x'"
expect "== one_fuzz: 1 s, exit 0"
if grep -q '^\[[0-9]*/20\]' <<<"$log"; then
    failed=1
    echo "a step line was passed on"
fi
[ "$failed" -eq 0 ] || { printf -- '--- the log\n%s\n' "$log"; exit 1; }
echo "passed"
