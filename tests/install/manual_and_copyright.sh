#!/bin/sh
# The installed manual page is gzipped in section 6, reads without a warning and lists every
# option --help lists; the doc folder holds a machine-readable copyright file. Exit 77 (skipped)
# when man is not installed.
# Usage: manual_and_copyright.sh PREFIX
set -eu
prefix=$1
page=$prefix/share/man/man6/corvain.6.gz
copyright=$prefix/share/doc/corvain/copyright
[ -f "$page" ] || { echo "no manual page at $page"; exit 1; }
gzip -t "$page"
[ -f "$copyright" ] || { echo "no copyright file at $copyright"; exit 1; }
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
for field in 'Files: \*' 'Copyright: ' 'License: '; do
  grep -q "^$field" "$copyright" || { echo "the copyright file has no '$field' field"; exit 1; }
done
if ! command -v man >/dev/null; then
  echo "man is not installed (package man-db): skipped"
  exit 77
fi
shown=$(MANWIDTH=100 man --warnings -l "$page" 2>warnings.txt)
if [ -s warnings.txt ]; then cat warnings.txt; exit 1; fi
for option in $("$prefix/bin/corvain" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
  printf '%s\n' "$shown" | grep -q -- "^ *$option" || { echo "the manual page does not list $option"; exit 1; }
done
printf '%s\n' "$shown" | grep -q 'Script  *language' || { echo "the manual page does not point at the scripts"; exit 1; }
