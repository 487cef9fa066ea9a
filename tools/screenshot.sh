#!/usr/bin/env bash
# Takes pictures of the editor's main window as a person sees it: the program built if
# needed, started under a virtual X server with a sample menu of a few entries in a
# throw-away KESTRELBAY_ROOT. Writes docs/screenshot-main.png (browser mode) and
# docs/screenshot-launcher.png (launcher mode), or into the folder given as $1.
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
if [ ! -x build/Kesbay.exe ] || [ ! -x build/kb_sample_menu ] || [ ! -f build/libkbeditor.so ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build --target kesbay kbeditor kb_sample_menu kb_program_folder
fi

root="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$root"; }
trap cleanup EXIT
sleep 1

export KESTRELBAY_ROOT="$root" DISPLAY="$display" LANG=ja_JP.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Starts the editor with the given switches, waits for its window and takes its picture.
shoot() {
  local picture="$1"; shift
  (env -u DISPLAY build/kb_sample_menu "$@" >/dev/null)
  build/Kesbay.exe "$@" &
  local editor=$!
  local id=""
  for _ in $(seq 1 50); do
    # The main window is the program's window with a size of its own (not 1 x 1).
    id="$(xwininfo -root -tree 2>/dev/null | awk '/\("Kestrelbay" "Kestrelbay"\)/ {print $1; exit}')"
    [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 1.5
  if [ -n "$id" ]; then import -window "$id" "$picture"; else import -window root "$picture"; fi
  kill "$editor" 2>/dev/null || true
  wait "$editor" 2>/dev/null || true
  echo "wrote $picture"
}
shoot "$out/screenshot-main.png"
shoot "$out/screenshot-launcher.png" /launcher
