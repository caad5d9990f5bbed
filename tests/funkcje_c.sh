#!/usr/bin/env bash
# The C functions that the console layer's objects call, each one that Linux,
# macOS 11 and FreeBSD 13 all have, so that the game builds on all three.
#
#   tests/funkcje_c.sh NM LIBRARY SOURCES
#     (LIBRARY: the console layer's archive; SOURCES: its folder, console/)
#
# Fails on any function outside the table below. The table comes from
# POSIX.1-2017 (The Open Group Base Specifications Issue 7, 2018 edition,
# System Interfaces) and ISO C, checked against each system's own manual
# pages: the Linux man-pages project, Apple's macOS 11 manual pages and the
# FreeBSD 13 manual pages (section 2 and 3 of each). A function that one
# system alone has may stand here only when its call stands behind a check
# for that system in the code.
set -euo pipefail
nm_tool=${1:?usage: tests/funkcje_c.sh NM LIBRARY}
library=${2:?usage: tests/funkcje_c.sh NM LIBRARY SOURCES}
sources=${3:?usage: tests/funkcje_c.sh NM LIBRARY SOURCES}

# name        standard          Linux macOS FreeBSD
table='
_exit         POSIX.1-2017      yes   yes   yes
abort         ISO-C             yes   yes   yes
atexit        ISO-C             yes   yes   yes
clock_gettime POSIX.1-2017      yes   yes   yes
exit          ISO-C             yes   yes   yes
fcntl         POSIX.1-2017      yes   yes   yes
fesetenv      ISO-C             yes   yes   yes
fstat         POSIX.1-2017      yes   yes   yes
getrlimit     POSIX.1-2017      yes   yes   yes
ioctl         POSIX.1-2017      yes   yes   yes
isatty        POSIX.1-2017      yes   yes   yes
lseek         POSIX.1-2017      yes   yes   yes
memchr        ISO-C             yes   yes   yes
memcpy        ISO-C             yes   yes   yes
memmove       ISO-C             yes   yes   yes
poll          POSIX.1-2017      yes   yes   yes
prctl         Linux             yes   no    no
pselect       POSIX.1-2017      yes   yes   yes
raise         ISO-C             yes   yes   yes
read          POSIX.1-2017      yes   yes   yes
setitimer     POSIX.1-2008      yes   yes   yes
setrlimit     POSIX.1-2017      yes   yes   yes
sigaction     POSIX.1-2017      yes   yes   yes
sigaddset     POSIX.1-2017      yes   yes   yes
sigdelset     POSIX.1-2017      yes   yes   yes
sigemptyset   POSIX.1-2017      yes   yes   yes
sigismember   POSIX.1-2017      yes   yes   yes
signal        ISO-C             yes   yes   yes
sigpending    POSIX.1-2017      yes   yes   yes
sigprocmask   POSIX.1-2017      yes   yes   yes
sigwait       POSIX.1-2017      yes   yes   yes
snprintf      ISO-C             yes   yes   yes
strerror      ISO-C             yes   yes   yes
strlen        ISO-C             yes   yes   yes
write         POSIX.1-2017      yes   yes   yes
'

# What the compiler and its runtime put in, not the game's own calls: errno
# (glibc's name for it), the stack protector, the C++ runtime, the
# sanitizers. The checked forms that _FORTIFY_SOURCE calls (__memmove_chk)
# stand for the functions of the table they check.
toolchain() {
  case $1 in
    __errno_location|__stack_chk_fail|__cxa_*|__gxx_*|_Unwind_*|__asan_*|__ubsan_*|__sanitizer_*|__tsan_*) return 0 ;;
  esac
  return 1
}

called=$("$nm_tool" -u "$library" | awk 'NF == 2 && $1 == "U" { print $2 } NF == 1 && $1 !~ /:$/ { print $1 }' |
         grep -v '^_Z' | sort -u)
[ -n "$called" ] || { echo "FAIL: $nm_tool -u $library lists nothing"; exit 1; }
defined=$("$nm_tool" --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort -u)

failed=0
while read -r name; do
  grep -qx "$name" <<<"$defined" && continue
  base=$name
  if [[ $name == __*_chk ]]; then base=${name#__}; base=${base%_chk}; fi
  row=$(awk -v n="$base" '$1 == n' <<<"$table")
  if [ -z "$row" ]; then
    toolchain "$name" && continue
    echo "FAIL: the console layer calls $name, which is not in the table of functions Linux, macOS and FreeBSD all have"
    failed=1
  elif [ "$(awk '{ print $3 $4 $5 }' <<<"$row")" != yesyesyes ]; then
    # Every call of it inside #ifdef __linux__ ... #endif.
    unguarded=$(awk -v n="$base" '
      /^#ifdef __linux__/ { depth = 1; next }
      depth && /^#if/ { depth++ }
      depth && /^#endif/ { depth--; next }
      !depth && index($0, n "(") { print FILENAME ":" FNR ": " $0 }' "$sources"/*.cpp)
    if [ -n "$unguarded" ]; then
      echo "FAIL: $name is not on every system ($row), and is called outside #ifdef __linux__:"
      echo "$unguarded"
      failed=1
    fi
  fi
done <<<"$called"
[ "$failed" = 0 ] || exit 1
echo "every C function the console layer calls is on Linux, macOS and FreeBSD"
