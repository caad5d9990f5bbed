#!/usr/bin/env bash
# The release's static programs for any Linux, as a user of another
# distribution gets them: each archive holds one folder with the program,
# both manual pages, the licence and the README, owned by root with the
# modes a user expects; the program needs no library at all, so it plays the
# good ending in a root that holds nothing else (the ARM one under
# qemu-user, where the machine is no ARM one), and its manual page shows.
#
#   tests/linux_musl.sh ARCHIVE...   (tajemnice-VERSION-CPU-linux-musl.tar.gz)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wspolne.sh"
[ $# -gt 0 ] || { echo "usage: tests/linux_musl.sh ARCHIVE..."; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for archive in "$@"; do
  name=$(basename "$archive")
  [[ $name =~ ^tajemnice-([0-9.]+)-(x86_64|aarch64)-linux-musl\.tar\.gz$ ]] ||
    { echo "FAIL: $name is not named tajemnice-VERSION-CPU-linux-musl.tar.gz"; failed=1; continue; }
  version=${BASH_REMATCH[1]}
  cpu=${BASH_REMATCH[2]}
  top=tajemnice-$version
  expected="drwxr-xr-x 0/0 $top/
-rw-r--r-- 0/0 $top/LICENSE
-rw-r--r-- 0/0 $top/README
-rwxr-xr-x 0/0 $top/tajemnice
-rw-r--r-- 0/0 $top/tajemnice.6
-rw-r--r-- 0/0 $top/tajemnice.pl.6"
  listed=$(tar tvzf "$archive" | awk '{ print $1, $2, $NF }')
  [ "$listed" = "$expected" ] ||
    { echo "FAIL: $name holds"; echo "$listed"; echo "instead of"; echo "$expected"; failed=1; }

  root=$work/$cpu
  mkdir -p "$root"
  tar xzf "$archive" -C "$work"
  mv "$work/$top/tajemnice" "$root/tajemnice"
  if [ "$cpu" = "$(uname -m)" ]; then
    chroot "$root" /tajemnice < "$(dobre_odpowiedzi)" > "$work/$cpu.txt"
  else
    qemu-"$cpu" "$root/tajemnice" < "$(dobre_odpowiedzi)" > "$work/$cpu.txt"
  fi
  konczy_sie_dobrze "$work/$cpu.txt" ||
    { echo "FAIL: the program of $name does not play the good ending on its own"; failed=1; }
  MANWIDTH=80 man -l "$work/$top/tajemnice.6" 2>/dev/null | grep -q '^NAME' ||
    { echo "FAIL: the manual page of $name does not show"; failed=1; }
  rm -rf "${work:?}/$top"
  [ $failed = 1 ] || echo "$name: $(stat -c %s "$archive") bytes, the program $(stat -c %s "$root/tajemnice"); plays on its own"
done
exit $failed
