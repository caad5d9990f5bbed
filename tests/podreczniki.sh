#!/usr/bin/env bash
# The manual pages, English and Polish: mandoc's lint and groff's warnings
# find nothing in them; both formatters show the game's message for a wrong
# answer in UTF-8 with its Polish letters, and groff in plain ASCII with the
# page's own stand-ins (mandoc spells them its own way there). As a reader
# sees them (man -l, 80 columns wide, and mandoc), no line is wider than 80
# columns, and the examples, copied from that text and run against the built
# game, play the good ending and show it in UTF-8. Every line of the README
# fits 80 columns too.
#   tests/podreczniki.sh [GAME]   (needs mandoc, groff and man; GAME is the
#                                  built game, build/test/tajemnice if not given)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tests/wspolne.sh"
game=$(realpath "${1:-$top/build/test/tajemnice}" 2>/dev/null) || game=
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

# The page as a reader sees it: by man (80 columns) or by mandoc, without
# the overstrikes that make bold and underline.
rendered() {  # rendered man|mandoc PAGE
  case $1 in
    man) MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$2" 2>/dev/null ;;
    mandoc) mandoc -Tutf8 "$2" ;;
  esac | sed 's/.\x08//g'
}
fits() {  # fits PAGE RENDERER: no line wider than 80 columns
  local widest
  widest=$(rendered "$2" "$1" | LC_ALL=C.UTF-8 wc -L)
  [ "$widest" -le 80 ] || { echo "the widest line is $widest columns"; return 1; }
}
# The commands of the section of examples (the lines indented deeper than its
# text), run in an empty folder with the built game first on the PATH.
examples_play() {  # examples_play PAGE RENDERER
  local dir commands
  dir=$(mktemp -d)
  commands=$(rendered "$2" "$1" |
             awk '/^[^ ]/ { inside = ($0 ~ /^(EXAMPLES|PRZYK)/); next }
                  inside && /^          / { sub(/^ +/, ""); print }')
  if [ -z "$commands" ]; then echo "no example commands"; rm -rf "$dir"; return 1; fi
  (cd "$dir" && PATH=$(dirname "$game"):$PATH bash -e -c "$commands" > shown.txt 2> errors.txt)
  local status=$?
  local ok=1
  [ $status = 0 ] || { echo "the examples end with status $status:"; printf '%s\n' "$commands"; cat "$dir/errors.txt"; ok=0; }
  [ -f "$dir/zapis.txt" ] && konczy_sie_dobrze "$dir/zapis.txt" ||
    { echo "zapis.txt does not end with the good ending"; ok=0; }
  grep -qF "ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)" "$dir/shown.txt" ||
    { echo "the transcript is not shown in UTF-8 with its last line"; ok=0; }
  rm -rf "$dir"
  [ $ok = 1 ]
}
if [ -z "$game" ] || [ ! -x "$game" ]; then
  failed=$((failed + 1))
  echo "FAIL: no built game (${1:-build/test/tajemnice}) to run the examples with"
else
  for page in "${pages[@]}"; do
    name=${page#"$top/"}
    for renderer in man mandoc; do
      check "$name as $renderer shows it fits 80 columns" fits "$page" "$renderer"
      check "$name as $renderer shows it: the examples play the good ending" examples_play "$page" "$renderer"
    done
  done
fi
# The README as a reader sees it in a terminal: no line, of the prose, of a
# table or of a command (which goes on after a backslash), is wider than 80
# columns, counted in characters.
readme_fits() {
  local LC_ALL=C.UTF-8 line n=0 wide=
  while IFS= read -r line; do
    n=$((n + 1))
    [ "${#line}" -le 80 ] || wide+=$'\n'"$n: $line"
  done < "$top/README.md"
  [ -z "$wide" ] || { printf 'wider than 80 columns:%s\n' "$wide"; return 1; }
}
check "README.md: every line fits 80 columns" readme_fits
echo "manual pages: $passed passed, $failed failed"
[ "$failed" = 0 ]
