#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root).
set -euo pipefail
# Qt 6 Widgets with its SVG module draws the editor; fonts-noto-cjk gives it a Japanese UI font,
# fonts-ipafont-gothic the proportional one (IPAPGothic) whose widths the parameter panel's boxes fit;
# qt6-translations-l10n holds Qt's own Japanese texts (qtbase_ja.qm: standard buttons, file dialog).
# clang with its sanitizer and libFuzzer runtimes (libclang-rt-14-dev), and llvm for the
# llvm-symbolizer that puts file and line into sanitizer reports, build and run fuzz/.
# libicu-dev serves tools/google-search-lists/generate.sh only; the build does not use it.
# nettle-dev: the MD5 digest of the file comparison. ccache: CI's builds reuse what an
# earlier build compiled. clang-format: CI checks the formatting of changed lines.
# xvfb and xdotool: the tests that drive the built editor on a virtual X server with real input.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-noto-cjk
          fonts-ipafont-gothic libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev nettle-dev nodejs
          xdg-utils clang libclang-rt-14-dev llvm libicu-dev ccache clang-format xvfb xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
