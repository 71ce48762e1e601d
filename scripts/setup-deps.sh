#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with. Safe to run again: it only touches
# apt when something is missing, refreshes the package index once, and uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git dpkg-dev
  libsdl2-dev libepoxy-dev libglm-dev nlohmann-json3-dev
  libbullet-dev librecast-dev libstb-dev
  libsqlite3-dev libcurl4-openssl-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
)
# Extra tools some make targets want (fuzzing needs clang's libFuzzer runtime; the web build
# Debian's Emscripten, the tools that unpack and prepare the libraries' source packages, and the
# header-only libraries; its browser tests Chromium and npm).
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --web)
      packages+=(emscripten dpkg-dev tcl libfmt-dev)
      command -v node >/dev/null || packages+=(nodejs)
      ;;
    --web-test)
      packages+=(chromium)
      command -v node >/dev/null || packages+=(nodejs)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *) echo "setup-deps: unknown option $option" >&2; exit 1 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    sudo_cmd=()
  else
    command -v sudo >/dev/null || { echo "setup-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  echo "setup-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The nav libraries' source, which the desktop build compiles itself (see the script).
"$(dirname "$0")/fetch-nav-source.sh"
