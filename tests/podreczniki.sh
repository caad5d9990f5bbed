#!/usr/bin/env bash
# The manual pages, English and Polish: mandoc's lint and groff's warnings
# find nothing in them; both formatters show the game's message for a wrong
# answer in UTF-8 with its Polish letters, and groff in plain ASCII with the
# page's own stand-ins (mandoc spells them its own way there).
#   tests/podreczniki.sh          (needs mandoc and groff)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pages=("$top/dist/tajemnice.6" "$top/dist/tajemnice.pl.6")
message='Zdecyduj się - albo grasz, albo wypisujesz głupoty.'
plain='Zdecyduj sie - albo grasz, albo wypisujesz glupoty.'

passed=0
failed=0
check() {  # check WHAT COMMAND...: passes when the command succeeds
  local what=$1; shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
  fi
}
silent() {  # the command succeeds and writes nothing
  local out
  out=$("$@" 2>&1 >/dev/null) && [ -z "$out" ] || { printf '%s\n' "$out"; return 1; }
}
shows() {  # shows TEXT COMMAND...: the command's output holds TEXT
  local text=$1; shift
  local out
  out=$("$@" 2>/dev/null | sed "s/  */ /g")
  grep -qF -- "$text" <<< "$out"
}

for page in "${pages[@]}"; do
  name=${page#"$top/"}
  check "mandoc -Tlint $name" silent mandoc -Tlint "$page"
  for device in ps utf8 ascii; do
    check "groff -ww -z -T$device $name" silent groff -ww -z -man -T"$device" "$page"
  done
  check "mandoc -Tutf8 $name shows: $message" shows "$message" mandoc -Tutf8 "$page"
  check "groff -Tutf8 $name shows: $message" shows "$message" groff -man -Tutf8 -P-cbou "$page"
  check "groff -Tascii $name shows: $plain" shows "$plain" groff -man -Tascii -P-cbou "$page"
done
echo "manual pages: $passed passed, $failed failed"
[ "$failed" = 0 ]
