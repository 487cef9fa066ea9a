#!/usr/bin/env bash
# Regenerates the language and region choice lists of the web-search sheets
# (catalogue/sheets/_GoogleSearchLanguages.txt and _GoogleSearchRegions.txt) from ICU's
# Japanese display names. The build does not run it: its output is checked in, so that
# the sheets do not change with the ICU version of whoever builds. Needs libicu-dev.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -Wall -Wextra -Werror -o "$work/SearchListNames" tools/google-search-lists/SearchListNames.cpp \
    $(pkg-config --cflags --libs icu-i18n icu-uc)
"$work/SearchListNames" catalogue/sheets
