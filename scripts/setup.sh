#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Works as root without a terminal (CI) and through sudo for a user.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev occt-misc
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcli11-dev libsimpleini-dev
  python3 python3-ezdxf binutils
  clang clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
