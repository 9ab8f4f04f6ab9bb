#!/bin/sh
# --notifications only looks: files that do not read are named on stderr, one line each, and the
# data folder keeps every byte (nothing moved aside, no log, no journal completed).
# Usage: notifications_read_only.sh CORVAIN
set -u
corvain=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
dir="$work/data"
mkdir "$dir"
printf 'not xml' >"$dir/local-notifications.xml"
printf '<helperNotifications lastId="3"><notification' >"$dir/helper-notifications.xml"
cp -a "$dir" "$work/before"

"$corvain" --data-dir "$dir" --notifications >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "exits $status, not 1"
[ "$(wc -l <"$work/err")" -eq 2 ] || fail "prints $(wc -l <"$work/err") error lines: $(cat "$work/err")"
grep -q "local-notifications.xml is unreadable; left as it is" "$work/err" || fail "$(cat "$work/err")"
grep -q "helper-notifications.xml is unreadable; left as it is" "$work/err" || fail "$(cat "$work/err")"
diff -r "$work/before" "$dir" >/dev/null || fail "the data folder changed: $(ls -A "$dir")"

# A readable folder lists and exits 0; a missing one is not made.
"$corvain" --data-dir "$work/none" --notifications >"$work/out" 2>"$work/err" || fail "a missing folder exits $?"
[ ! -e "$work/none" ] || fail "--notifications made the data folder"
