#!/usr/bin/env bash
# The Debian package, end to end: pack the built game, install it, play the
# shortest way to the good ending with the installed program, look for the
# manual page, remove the package.
#
#   tests/pakiet.sh BUILD_DIR      (a built Release tree; run as root)
set -euo pipefail

build=${1:?usage: tests/pakiet.sh BUILD_DIR}
build=$(cd "$build" && pwd)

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

[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build directory"
[ -x "$build/tajemnice" ] || fail "$build/tajemnice is not built"
if dpkg-query -W -f='${Status}' tajemnice 2>/dev/null | grep -q ' installed$'; then
  fail "tajemnice is already installed; remove it first (dpkg -r tajemnice)"
fi

# Pack into a directory of our own, so old packages in the build tree do not
# get in the way.
(cd "$build" && cpack -G DEB -B "$work/pakiet") > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/pakiet/tajemnice_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no tajemnice_*.deb: ${debs[*]}"
deb=${debs[0]}

# The control fields a games package is looked up by.
[ "$(dpkg-deb -f "$deb" Package)" = tajemnice ] || fail "package name is not tajemnice"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
[ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "the package depends on nothing"

dpkg -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
installed=1

game=/usr/games/tajemnice
[ -x "$game" ] || fail "$game is not installed"

# The shortest way to the good ending, from the title screen to the closing
# Enter; the game writes code page 852 into a file.
printf '%s\n' x a a a b a a a b a x a a x a b a a a b a z > "$work/odpowiedzi"
printf ' ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)\n' | iconv -f UTF-8 -t CP852 > "$work/koniec"
status=0
timeout 60 "$game" < "$work/odpowiedzi" > "$work/out" 2> "$work/err" || status=$?
[ "$status" = 0 ] || fail "the game ended with status $status, not 0"
[ ! -s "$work/err" ] || fail "the game wrote on standard error"
tail -n 1 "$work/out" | cmp -s - "$work/koniec" ||
  fail "standard output does not end with the good ending's last line; it ends with: $(tail -n 1 "$work/out" | od -An -c | head -3)"

# The manual page: through man when it is there, else the installed file.
if command -v man >/dev/null 2>&1; then
  man -w tajemnice > /dev/null 2>&1 || fail "man -w tajemnice finds no manual page"
else
  ls /usr/share/man/man6/tajemnice.6* > /dev/null 2>&1 ||
    fail "no manual page in /usr/share/man/man6"
fi

dpkg -r tajemnice > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
installed=0
[ ! -e "$game" ] || fail "$game is still there after dpkg -r"

verdict=passed
echo "1 passed, 0 failed"
