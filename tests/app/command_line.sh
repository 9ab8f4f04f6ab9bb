#!/bin/sh
# corvain's command-line manners: --version prints the version, --help goes to stdout, and an unknown
# option or a bad value prints one line naming it, on stderr, and exits 2 before anything is made.
# Usage: command_line.sh CORVAIN VERSION
set -u
corvain=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ "$("$corvain" --version)" = "corvain $version" ] || fail "--version prints '$("$corvain" --version)'"
"$corvain" --help >"$work/help" 2>"$work/help.err" || fail "--help exits $?"
[ -s "$work/help" ] && [ ! -s "$work/help.err" ] || fail "--help does not print to stdout alone"

# Each case: the arguments, then a word the line must name.
while IFS='|' read -r args named; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  HOME="$work/home" "$corvain" $args >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 2 ] || fail "'$args' exits $status, not 2"
  [ ! -s "$work/out" ] || fail "'$args' prints on stdout"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' prints $(wc -l <"$work/err") lines: $(cat "$work/err")"
  grep -qF -- "$named" "$work/err" || fail "'$args' does not name $named: $(cat "$work/err")"
done <<CASES
--bogus|--bogus
--headless --colour red|--colour
--frames|--frames
--frames ten|ten
--headless --frames 9223372036854775808|9223372036854775808
--ad-fill 2|--ad-fill
--assets $work/nowhere --headless --frames 1|$work/nowhere
CASES
# An empty value cannot be written in the table above: a data folder named "" is no folder.
HOME="$work/home" "$corvain" --data-dir "" --headless --frames 1 >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
  grep -qF -- "--data-dir" "$work/err" || fail "--data-dir \"\" exits $status: $(cat "$work/err")"
[ ! -e "$work/home" ] || fail "a refused command line made the data folder"
