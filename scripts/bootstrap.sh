#!/usr/bin/env bash
# Installs what the build, the demo and the tests need (Debian 12), then
# configures and builds into build/. Safe to run again: it installs only
# packages that are missing and rebuilds only what changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-serialport-dev socat
  libsqlite3-dev libssl-dev openssl libcups2-dev
  nlohmann-json3-dev libcpp-httplib-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  libzint-dev fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth
  clang-format
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# PCR1_WERROR=ON (the CI build) turns every compiler warning into an error;
# unset, the build folder keeps what it was configured with.
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE")
if [[ -n "${PCR1_WERROR:-}" ]]; then cmake_args+=(-DPCR1_WERROR="$PCR1_WERROR"); fi
# Further options of a build folder of its own (the package's, for one).
if [[ -n "${PCR1_CMAKE_ARGS:-}" ]]; then
  read -ra extra_args <<<"$PCR1_CMAKE_ARGS"
  cmake_args+=("${extra_args[@]}")
fi
cmake -S "$ROOT" -B "$BUILD_DIR" "${cmake_args[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"${PCR1_JOBS:-2}"
