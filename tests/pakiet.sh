#!/usr/bin/env bash
# The Debian package, end to end: lintian finds nothing to say against it,
# it installs, the installed program plays the shortest way to the good
# ending, man finds both manual pages, and it removes cleanly. A package for
# another architecture (arm64 on an amd64 machine) cannot be installed: it
# is checked with lintian and by its contents, and its program, unpacked,
# plays the good ending under qemu-user where qemu is at hand.
#
#   tests/pakiet.sh PACKAGE.deb...    (as root; `cmake --workflow --preset
#                                      package` or `release` makes them)
set -euo pipefail
source "$(dirname "$0")/wspolne.sh"

if [ $# -gt 1 ]; then
  passed=0 failed=0
  for deb in "$@"; do
    echo "--- $(basename "$deb")"
    if bash "$0" "$deb"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  done
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
  exit
fi

deb=${1:?usage: tests/pakiet.sh PACKAGE.deb...}
[ -f "$deb" ] || { echo "FAIL: no package $deb"; echo "0 passed, 1 failed"; exit 1; }
deb=$(realpath "$deb")

work=$(mktemp -d)
installed=0
verdict=

finish() {
  local status=$?
  if [ "$installed" = 1 ]; then
    dpkg -r tajemnice >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
  if [ -z "$verdict" ] && [ "$status" != 0 ]; then
    echo "FAIL: a step of the package test failed (exit status $status)"
    echo "0 passed, 1 failed"
  fi
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  if [ -s "$work/err" ]; then
    echo "--- standard error of the game:"
    cat "$work/err"
  fi
  verdict=failed
  echo "0 passed, 1 failed"
  exit 1
}

if dpkg-query -W -f='${Status}' tajemnice 2>/dev/null | grep -q ' installed$'; then
  fail "tajemnice is already installed; remove it first (dpkg -r tajemnice)"
fi

# lintian: no error and no warning (informational tags are only shown).
if command -v lintian >/dev/null 2>&1; then
  status=0
  lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || status=$?
  grep -v 'running with root privileges' "$work/lintian.log" || true
  [ "$status" = 0 ] || fail "lintian finds errors or warnings in $(basename "$deb")"
  # The distribution's hardening, which lintian only mentions as information.
  hardening=$(lintian --display-info 2>/dev/null "$deb" \
                --tags hardening-no-relro,hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-pie |
              grep -E '^[EWI]: ' || true)
  [ -z "$hardening" ] || fail "the game is built without the distribution's hardening: $hardening"
else
  fail "lintian is not installed"
fi

# The control fields a games package is looked up by.
[ "$(dpkg-deb -f "$deb" Package)" = tajemnice ] || fail "package name is not tajemnice"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
[ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "the package depends on nothing"
# A maintainer a person can write to: a name and an address whose domain is
# not one of those reserved for examples and tests.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\.([a-z]+)\>$ ]] ||
  fail "the maintainer is not a name and an address: $maintainer"
case ${BASH_REMATCH[1]} in
  invalid|example|test|localhost) fail "nobody can write to the maintainer: $maintainer" ;;
esac

# The shortest way to the good ending, from the title screen to the closing
# Enter, played by the program $1 (under the launcher in the words after it);
# the game writes code page 852 into a file.
plays_the_good_ending() {
  local status=0
  timeout 60 "$@" < "$(dobre_odpowiedzi)" > "$work/out" 2> "$work/err" || status=$?
  [ "$status" = 0 ] || fail "the game ended with status $status, not 0"
  [ ! -s "$work/err" ] || fail "the game wrote on standard error"
  konczy_sie_dobrze "$work/out" ||
    fail "standard output does not end with the good ending's last line; it ends with: $(tail -n 1 "$work/out" | od -An -c | head -3)"
}

# What every package holds: the game, the manual pages, English and Polish,
# where man looks for them, and the licence and history where Debian keeps
# them.
files=(/usr/games/tajemnice /usr/share/man/man6/tajemnice.6.gz /usr/share/man/pl/man6/tajemnice.6.gz
       /usr/share/doc/tajemnice/copyright /usr/share/doc/tajemnice/changelog.gz)

architecture=$(dpkg-deb -f "$deb" Architecture)
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
  dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\.||' > "$work/contents"
  for f in "${files[@]}"; do
    grep -qx "$f" "$work/contents" || fail "the package does not hold $f"
  done
  dpkg-deb -x "$deb" "$work/root"
  game=$work/root/usr/games/tajemnice
  # The machine the program is built for, as the ELF header names it.
  case $architecture in
    arm64) machine=b7; qemu=qemu-aarch64; root=/usr/aarch64-linux-gnu ;;
    *) fail "no check for a package of architecture $architecture" ;;
  esac
  [ "$(od -An -tx1 -j18 -N1 "$game" | tr -d ' ')" = "$machine" ] ||
    fail "the program in the $architecture package is built for another machine"
  if command -v "$qemu" > /dev/null 2>&1 && [ -d "$root" ]; then
    plays_the_good_ending "$qemu" -L "$root" "$game"
    echo "the $architecture game plays the good ending under $qemu"
  else
    echo "no $qemu or no $root: the $architecture game is not played"
  fi
  verdict=passed
  echo "1 passed, 0 failed"
  exit 0
fi

dpkg -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
installed=1

game=/usr/games/tajemnice
[ -x "$game" ] || fail "$game is not installed"

plays_the_good_ending "$game"

for f in "${files[@]}"; do
  [ -f "$f" ] || fail "$f is not installed"
done
if command -v man >/dev/null 2>&1; then
  [ "$(man -w tajemnice 2>/dev/null)" = /usr/share/man/man6/tajemnice.6.gz ] ||
    fail "man -w tajemnice does not find the English page"
  [ "$(man -L pl -w tajemnice 2>/dev/null)" = /usr/share/man/pl/man6/tajemnice.6.gz ] ||
    fail "man -L pl -w tajemnice does not find the Polish page"
  # The page that man -L pl shows is the Polish one: its NAME section in Polish.
  name_pl=$(LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man -L pl tajemnice 2>/dev/null |
            awk '$0 == "NAZWA" { getline; sub(/^ +/, ""); print; exit }')
  [[ $name_pl == "tajemnice - Tajemnice WUDL, tekstowa gra przygodowa"* ]] ||
    fail "man -L pl tajemnice does not show the Polish page's NAZWA section: '$name_pl'"
fi

dpkg -r tajemnice > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
installed=0
[ ! -e "$game" ] || fail "$game is still there after dpkg -r"

verdict=passed
echo "1 passed, 0 failed"
