#!/usr/bin/env bash
# Takes pictures of the editor's main window as a person sees it: the program built if
# needed, started under a virtual X server with a sample menu of a few entries in a
# throw-away KESTRELBAY_ROOT. Writes docs/screenshot-main.png (browser mode),
# docs/screenshot-launcher.png (launcher mode) and docs/screenshot-developer.png (the
# developer edition's DEBUG window), or into the folder given as $1.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v import >/dev/null || need+=(imagemagick)
command -v xwininfo >/dev/null || need+=(x11-utils)
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update && apt-get install -y --no-install-recommends "${need[@]}"
fi
if [ ! -x build/Kesbay.exe ] || [ ! -x build/KestrelbayVestrum.exe ] || [ ! -x build/KesbayWindow.exe ] ||
   [ ! -x build/kb_sample_menu ] || [ ! -f build/libkbeditor.so ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build --target kesbay kesbay_vestrum kbeditor kb_sample_menu kb_program_folder
fi

root="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
# Wide enough for the developer window docked right of the centred main window.
Xvfb "$display" -screen 0 2400x900x24 -nolisten tcp &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$root"; }
trap cleanup EXIT
sleep 1

export KESTRELBAY_ROOT="$root" DISPLAY="$display" LANG=ja_JP.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Starts an edition of the program with the given switches, waits for its window whose
# caption matches the pattern and takes that window's picture.
shoot() {
  local picture="$1" program="$2" caption="$3"; shift 3
  (env -u DISPLAY build/kb_sample_menu "$@" >/dev/null)
  "build/$program" "$@" &
  local editor=$!
  local id=""
  for _ in $(seq 1 50); do
    # The program's windows carry its class; the caption tells them apart.
    id="$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null |
      awk -v caption="$caption" '/\("Kestrelbay" "Kestrelbay"\)/ && $0 ~ "^ *0x[0-9a-f]+ \"" caption {print $1; exit}')"
    [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 1.5
  if [ -n "$id" ]; then import -window "$id" "$picture"; else import -window root "$picture"; fi
  kill "$editor" 2>/dev/null || true
  wait "$editor" 2>/dev/null || true
  echo "wrote $picture"
}
shoot "$out/screenshot-main.png" Kesbay.exe "Kestrelbay "
shoot "$out/screenshot-launcher.png" Kesbay.exe "Kestrelbayランチャ" /launcher
shoot "$out/screenshot-developer.png" KestrelbayVestrum.exe "DEBUG"
