#!/bin/sh
# Compiles the lane type's NEON body for 64-bit ARM without an ARM machine: the lane test and
# the code on the lane type, with GCC's cross compiler and with clang, warnings as errors. With
# qemu-user there too, it also runs the lane test and the pose kernels' test on the NEON body.
# Needs g++-aarch64-linux-gnu (apt-get install g++-aarch64-linux-gnu); clang, qemu-user and
# the googletest sources (/usr/src/googletest) are optional.
# Run from anywhere: engine/math/tests/neon-compile-check.sh
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only the header-only libraries the files include come from the host.
mkdir -p "$work/include"
for lib in gtest glm; do ln -s "/usr/include/$lib" "$work/include/$lib"; done
files="engine/math/tests/LanesTests.cpp engine/core/tests/PoseLanesTests.cpp engine/core/tests/TransformTests.cpp
       engine/core/Transform.cpp engine/render/ParticleSystem.cpp"
flags="-std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Wpedantic -Werror
       -DGLM_FORCE_CTOR_INIT -DGLM_FORCE_RADIANS -DGLM_ENABLE_EXPERIMENTAL -I$root -isystem $work/include"
for f in $files; do
  # shellcheck disable=SC2086
  aarch64-linux-gnu-g++ $flags -c "$root/$f" -o "$work/out.o"
  if command -v clang++ >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    clang++ --target=aarch64-linux-gnu --sysroot=/usr/aarch64-linux-gnu $flags -c "$root/$f" -o "$work/out.o"
  fi
done
# The NEON body is the one compiled: its test names it, and its quotient is a four-lane one.
aarch64-linux-gnu-g++ $flags -c "$root/engine/math/tests/LanesTests.cpp" -o "$work/lanes.o"
aarch64-linux-gnu-nm -C "$work/lanes.o" | grep -q 'NeonBody' || { echo "NEON body not compiled" >&2; exit 1; }
aarch64-linux-gnu-objdump -d "$work/lanes.o" | grep -Eq 'fdiv[[:space:]]+v[0-9]+\.4s' ||
  { echo "no four-lane quotient in the NEON body" >&2; exit 1; }
echo "NEON body compiled for aarch64"
gtest=/usr/src/googletest/googletest
if command -v qemu-aarch64 >/dev/null 2>&1 && [ -d "$gtest/src" ]; then
  for src in "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc"; do
    aarch64-linux-gnu-g++ -std=c++20 -O2 -I"$gtest/include" -I"$gtest" -c "$src" -o "$work/$(basename "$src" .cc).o"
  done
  # shellcheck disable=SC2086
  aarch64-linux-gnu-g++ $flags -c "$root/engine/core/tests/PoseLanesTests.cpp" -o "$work/pose.o"
  aarch64-linux-gnu-g++ -static "$work/lanes.o" "$work/pose.o" "$work/gtest-all.o" "$work/gtest_main.o" \
    -o "$work/lane-tests" -lpthread 2>/dev/null
  qemu-aarch64 "$work/lane-tests"
fi
