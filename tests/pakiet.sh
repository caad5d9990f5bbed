#!/usr/bin/env bash
# The Debian package, end to end: lintian finds nothing to say against it,
# it installs, the installed program plays the shortest way to the good
# ending, man finds both manual pages, and it removes cleanly. A package for
# another architecture (arm64 on an amd64 machine) cannot be installed: it
# is checked with lintian and by its contents, and its program, unpacked,
# plays the good ending under qemu-user where qemu is at hand. Where
# debootstrap is, each package is also installed by apt into a fresh Debian
# 12 root, one for all of them, which has none of the game's libraries but
# those every Debian has (an arm64 one none at all), and the game plays
# there: its Depends name every library it needs.
#
#   tests/pakiet.sh PACKAGE.deb...    (as root; `cmake --workflow --preset
#                                      package` or `release` makes them)
set -euo pipefail
source "$(dirname "$0")/wspolne.sh"

# The fresh root, made by the first invocation and shared with the ones it
# starts for each package.
own_root=0
drop_root() {
  if [ "$own_root" = 1 ]; then
    if odmontuj; then rm -rf --one-file-system "$PAKIET_KORZEN"; else echo "left $PAKIET_KORZEN"; fi
  fi
}
if [ -z "${PAKIET_KORZEN:-}" ] && [ "$(id -u)" = 0 ] && command -v debootstrap > /dev/null 2>&1; then
  PAKIET_KORZEN=$(mktemp -d /var/tmp/pakiet-korzen.XXXXXX)
  export PAKIET_KORZEN
  own_root=1
  trap drop_root EXIT
  debian_w_korzeniu "$PAKIET_KORZEN" || { echo "FAIL: no fresh Debian root"; exit 1; }
  zamontuj_system "$PAKIET_KORZEN"
fi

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
  drop_root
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

# The copyright file as a packager's tools read it, in Debian's
# machine-readable format: paragraphs of fields apart by empty lines, a
# field's further lines indented, an empty line inside a field written as
# " .". The first paragraph names the format; the one for every file (Files:
# *) names the holders and the licence LICENSE names, Expat, with the whole
# text of LICENSE under its copyright line.
licence=$(dirname "$0")/../LICENSE
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tajemnice/copyright > "$work/copyright" ||
  fail "the package holds no /usr/share/doc/tajemnice/copyright"
awk -v text="$work/licence" -v holders="$(sed -n 's/^Copyright (c) //p' "$licence")" '
  function fail(why) { print "line " NR ": " why; failed = 1; exit 1 }
  BEGIN { p = 0 }
  /^[ \t]*$/ { if (field != "") { p++; field = "" }; next }
  /^[ \t]/ {
    if (field == "") fail("a continuation of no field")
    line = substr($0, 2)
    if (line == ".") line = ""
    else if (line ~ /^[ \t]*$/ || line ~ /^\.[ \t]*$/) fail("an empty line in a field not written \" .\"")
    value[p, field] = value[p, field] "\n" line
    next
  }
  /^[^#:-][^ \t:]*:/ {
    field = substr($0, 1, index($0, ":") - 1)
    if ((p, field) in value) fail("the field " field " twice in one paragraph")
    first = substr($0, index($0, ":") + 1)
    sub(/^[ \t]+/, "", first)
    sub(/[ \t]+$/, "", first)
    value[p, field] = first
    next
  }
  { fail("neither a field nor its continuation: " $0) }
  END {
    if (failed) exit 1
    if (field != "") p++
    if (value[0, "Format"] != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/") {
      print "the first paragraph names no format: " value[0, "Format"]; exit 1
    }
    for (i = 1; i < p; i++) {
      if (!((i, "Files") in value) && !((i, "License") in value)) {
        print "paragraph " i + 1 " is neither for files nor a licence"; exit 1
      }
      if (value[i, "Files"] == "*") every = i
    }
    if (every == "") { print "no paragraph for every file (Files: *)"; exit 1 }
    if (value[every, "Copyright"] != holders) {
      print "Files: * names the holders " value[every, "Copyright"] ", not those of LICENSE: " holders; exit 1
    }
    licence = value[every, "License"]
    short = licence
    sub(/\n.*/, "", short)
    if (short != "Expat") { print "Files: * is under " short ", not Expat"; exit 1 }
    sub(/^[^\n]*\n/, "", licence)
    print licence > text
  }' "$work/copyright" > "$work/dep5" || fail "the copyright file is not in the machine-readable format: $(cat "$work/dep5")"
licence=$(dirname "$0")/../LICENSE
sed '1,/^Copyright (c) /d' "$licence" | sed '/./,$!d' > "$work/licence.expected"
cmp -s "$work/licence" "$work/licence.expected" ||
  fail "the licence in the copyright file is not the text of LICENSE: $(diff "$work/licence.expected" "$work/licence" | head -5)"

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

# Installed by apt in the fresh root (an architecture other than the root's
# added first), with what its Depends fetch, the game plays: natively in the
# root, or under the emulator $1 with the root for its libraries; then the
# package is purged with what came for it.
plays_installed_by_apt() {
  [ -n "${PAKIET_KORZEN:-}" ] || { echo "no debootstrap: not installed by apt in a fresh root"; return; }
  local fresh=$PAKIET_KORZEN name
  name=$(basename "$deb")
  cp "$deb" "$fresh/tmp/$name"
  in_fresh() {
    chroot "$fresh" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
  }
  if [ "$architecture" != "$(in_fresh dpkg --print-architecture)" ]; then
    in_fresh dpkg --add-architecture "$architecture"
  fi
  { in_fresh apt-get update && in_fresh apt-get install -y --no-install-recommends "/tmp/$name"; } \
    > "$work/apt.log" 2>&1 || { tail -n 20 "$work/apt.log"; fail "apt-get install ./$name failed in a fresh root"; }
  if [ $# = 0 ]; then
    plays_the_good_ending chroot "$fresh" /usr/games/tajemnice
  else
    plays_the_good_ending "$1" -L "$fresh" "$fresh/usr/games/tajemnice"
  fi
  in_fresh apt-get purge -y --autoremove "tajemnice:$architecture" > "$work/apt.log" 2>&1 ||
    { tail -n 20 "$work/apt.log"; fail "apt-get purge tajemnice failed in the fresh root"; }
  rm -f "$fresh/tmp/$name"
  echo "installed by apt in a fresh Debian root, the $architecture game plays the good ending"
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
    plays_installed_by_apt "$qemu"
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

plays_installed_by_apt

verdict=passed
echo "1 passed, 0 failed"
