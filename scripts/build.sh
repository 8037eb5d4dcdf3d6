#!/usr/bin/env bash
# Configures and builds the project with all cores (or $BUILD_JOBS) into ./build (or $BUILD_DIR);
# $BUILD_TARGETS names the targets to build when not all of them. Arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
launcher=()
# ccache, where installed, makes rebuilds of unchanged files free (also across clones).
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
targets=()
if [[ -n ${BUILD_TARGETS:-} ]]; then read -ra targets <<<"$BUILD_TARGETS"; targets=(--target "${targets[@]}"); fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
