#!/bin/sh
# The installed desktop entry and AppStream metainfo pass the desktop's own validators, and the icon
# the entry names is in the hicolor theme. Exit 77 (skipped) when a validator is not installed.
# Usage: validate.sh PREFIX APP_ID
set -eu
prefix=$1
id=$2
for tool in desktop-file-validate appstreamcli; do
  if ! command -v $tool >/dev/null; then
    echo "$tool is not installed (packages desktop-file-utils, appstream): skipped"
    exit 77
  fi
done
# Hints (a category without its main category, say) do not change its exit status: any line fails.
hints=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) && [ -z "$hints" ] || {
  echo "$hints"
  exit 1
}
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || {
    echo "no ${size}x$size icon in the hicolor theme"
    exit 1
  }
done
