#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing, and the
# npm packages of the replay page (three.js, in replay/node_modules).
#   scripts/deps.sh [windows]   also the mingw-w64 cross compiler, GoogleTest's
#                               sources and Wine for the Windows build
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev binutils)
# Node and npm from Debian, unless the machine has them already.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
[ "${1:-}" = "windows" ] && packages+=(g++-mingw-w64-x86-64-posix googletest wine64)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
updated=no
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  updated=yes
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# Chromium opens replay pages in the browser test; without it that test is
# skipped, the rest of the build does not need it.
if ! installed chromium; then
  echo "Installing: chromium"
  [ "$updated" = yes ] || $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium ||
    echo "deps.sh: chromium could not be installed; the replay browser test will be skipped" >&2
fi
# three.js, as package-lock.json pins it; again only when that changed.
if [ ! replay/node_modules/.package-lock.json -nt replay/package-lock.json ]; then
  echo "Installing the replay page's npm packages (npm ci in replay/)"
  (cd replay && npm ci --no-audit --no-fund --loglevel=error)
fi
