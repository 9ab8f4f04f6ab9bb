#!/bin/sh
# The installed game plays from a folder of its own: the first case opens headless and in an offscreen
# window, with the resources of the install tree and the fonts of the system.
# Usage: plays_from_any_folder.sh PREFIX FIRST_CASE_SCRIPT
set -eu
prefix=$(cd "$1" && pwd -P)
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$prefix/bin/corvain" --headless --data-dir "$work/headless" --script "$script" || fail "the first case does not open"
grep -qx "corvain .*, resources from $prefix/share/corvain" "$work/headless/corvain.log" ||
  fail "the resources do not come from the install tree: $(head -n 1 "$work/headless/corvain.log")"

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/corvain" --data-dir "$work/window" --frames 120 2>/dev/null ||
  fail "the window run fails"
grep -qx "load scene Episode1" "$work/window/corvain.log" || fail "the window does not reach the first case"
if grep "error: " "$work/window/corvain.log"; then fail "the window logs errors (a font or a picture missing?)"; fi

[ ! -e "$prefix/share/corvain/fonts" ] || fail "fonts are copied into the install tree; the system's Noto is meant"
"$prefix/bin/corvain" --help | grep -qF "$prefix/share/doc/corvain/README.md" ||
  fail "--help does not point at the installed README"
