#!/usr/bin/env bash
# scripts/build configures a folder again when a run asks for other options than it was configured with,
# and leaves it as it is when they are the same. CMake is played by a stand-in that records its calls and
# keeps the cache entries it is given, so nothing is configured or built for real.
# Usage: build_reconfigure_test.sh <scripts folder>
set -euo pipefail
scripts="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/scripts" "$work/bin"
cp "$scripts/build" "$scripts/build_progress" "$work/checkout/scripts/"
cat >"$work/bin/cmake" <<'STAND_IN'
#!/usr/bin/env bash
if [ "$1" = "--build" ]; then echo "build $2" >>"$CALLS"; exit 0; fi
dir=""
entries=()
while [ $# -gt 0 ]; do
    case "$1" in
        -B) dir="$2"; shift ;;
        -D*) entries+=("${1#-D}") ;;
    esac
    shift
done
echo "configure ${dir##*/} ${entries[*]}" >>"$CALLS"
mkdir -p "$dir"
touch "$dir/build.ninja" "$dir/CMakeCache.txt"
for entry in "${entries[@]}"; do
    key="${entry%%=*}"
    grep -v "^$key:" "$dir/CMakeCache.txt" >"$dir/cache.new" || true
    echo "$key:STRING=${entry#*=}" >>"$dir/cache.new"
    mv "$dir/cache.new" "$dir/CMakeCache.txt"
done
STAND_IN
chmod +x "$work/bin/cmake"
# The compiler cache's launcher options, when ccache is installed, are left out of the calls compared.
export PATH="$work/bin:/usr/bin:/bin" CALLS="$work/calls"
# Each case sets the options it means; none comes from the run that started the test.
unset SANITIZE VANTREL_UNITY COMPILER
passed=0
failed=0

# Case name, the environment and the build type of one run, the CMake calls it must make.
run()
{
    local name="$1" expected got
    : >"$CALLS"
    env $2 bash "$work/checkout/scripts/build" "$3" >/dev/null 2>&1 || true
    got="$(sed 's/ CMAKE_[A-Z]*_COMPILER_LAUNCHER=ccache//g' "$CALLS")"
    expected="$(printf '%b' "$4")"
    if [ "$got" = "$expected" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$name" "$expected" "$got"
    fi
}

sanitize="$work/checkout/build/sanitize"
configured() { echo "configure $1 CMAKE_BUILD_TYPE=$2 CMAKE_UNITY_BUILD=$3 VANTREL_SANITIZE=$4\\nbuild $work/checkout/build/$1"; }
run "a new folder is configured" "SANITIZE=1" Debug "$(configured sanitize Debug ON ON)"
run "the same options build without configuring" "SANITIZE=1" Debug "build $sanitize"
run "another type in the sanitized folder configures it again" "SANITIZE=1" Release "$(configured sanitize Release ON ON)"
run "per source in the sanitized folder configures it again" "SANITIZE=1 VANTREL_UNITY=off" Release \
    "$(configured sanitize Release OFF ON)"
run "batched again after per source configures it again" "SANITIZE=1" Release "$(configured sanitize Release ON ON)"
run "a plain folder beside it is configured as plain" "JOBS=1" Release "$(configured release Release ON OFF)"
run "and is then reused" "JOBS=1" Release "build $work/checkout/build/release"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
