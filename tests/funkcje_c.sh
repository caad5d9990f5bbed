#!/usr/bin/env bash
# The C functions that one build of the game calls, each one that its system
# has, so that the game builds and runs there.
#
#   tests/funkcje_c.sh SYSTEM TOOL SOURCES [--program PROGRAM] FILE...
#
#   SYSTEM   glibc, musl or macos: FILE... are the game's archives and
#            objects, read with TOOL, an nm that reads their format;
#            windows: FILE is the program, read with TOOL, MinGW-w64's
#            objdump, for the functions it takes from Windows' libraries.
#   SOURCES  the console layer's folder, console/
#   PROGRAM  the linked program: on macOS it may need the system's library
#            alone, on Linux with musl no library at all.
#
# Fails on any function outside the table of its system below; prints the
# functions the build calls, in one line.
#
# The table of C functions comes from POSIX.1-2017 (The Open Group Base
# Specifications Issue 7, 2018 edition, System Interfaces) and ISO C, checked
# against each system's own manual pages: the Linux man-pages project for
# glibc, musl's own list of functions, Apple's macOS 11 manual pages and the
# FreeBSD 13 manual pages (sections 2 and 3 of each). A function that some
# system lacks may stand here only when its calls stand behind a check for
# the systems that have it in the code.
set -euo pipefail
usage='usage: tests/funkcje_c.sh SYSTEM TOOL SOURCES [--program PROGRAM] FILE...'
system=${1:?$usage}
tool=${2:?$usage}
sources=${3:?$usage}
shift 3
program=
if [ "${1:-}" = --program ]; then
  program=${2:?$usage}
  shift 2
fi
[ $# -gt 0 ] || { echo "$usage"; exit 2; }

# name        standard          glibc musl  macOS FreeBSD
table='
_exit         POSIX.1-2017      yes   yes   yes   yes
abort         ISO-C             yes   yes   yes   yes
atexit        ISO-C             yes   yes   yes   yes
clock_gettime POSIX.1-2017      yes   yes   yes   yes
exit          ISO-C             yes   yes   yes   yes
fcntl         POSIX.1-2017      yes   yes   yes   yes
fesetenv      ISO-C             yes   yes   yes   yes
fstat         POSIX.1-2017      yes   yes   yes   yes
getrlimit     POSIX.1-2017      yes   yes   yes   yes
ioctl         POSIX.1-2017      yes   yes   yes   yes
isatty        POSIX.1-2017      yes   yes   yes   yes
lseek         POSIX.1-2017      yes   yes   yes   yes
memchr        ISO-C             yes   yes   yes   yes
memcpy        ISO-C             yes   yes   yes   yes
memmove       ISO-C             yes   yes   yes   yes
poll          POSIX.1-2017      yes   yes   yes   yes
prctl         Linux             yes   yes   no    no
pselect       POSIX.1-2017      yes   yes   yes   yes
raise         ISO-C             yes   yes   yes   yes
read          POSIX.1-2017      yes   yes   yes   yes
setitimer     POSIX.1-2008      yes   yes   yes   yes
setrlimit     POSIX.1-2017      yes   yes   yes   yes
sigaction     POSIX.1-2017      yes   yes   yes   yes
sigaddset     POSIX.1-2017      yes   yes   yes   yes
sigdelset     POSIX.1-2017      yes   yes   yes   yes
sigemptyset   POSIX.1-2017      yes   yes   yes   yes
sigismember   POSIX.1-2017      yes   yes   yes   yes
signal        ISO-C             yes   yes   yes   yes
sigpending    POSIX.1-2017      yes   yes   yes   yes
sigprocmask   POSIX.1-2017      yes   yes   yes   yes
sigwait       POSIX.1-2017      yes   yes   yes   yes
snprintf      ISO-C             yes   yes   yes   yes
strerror      ISO-C             yes   yes   yes   yes
strlen        ISO-C             yes   yes   yes   yes
write         POSIX.1-2017      yes   yes   yes   yes
'

# What the compiler and the C library's headers put in, not the game's own
# calls, and the systems where they do: errno's function, the stack
# protector (its guard a variable on ARM and on macOS), the check that
# FD_SET makes on macOS and the value behind FE_DFL_ENV there. The checked
# forms that glibc's _FORTIFY_SOURCE calls (__memmove_chk) stand for the
# functions of the table they check.
# name                            systems
put_in='
__errno_location                  glibc musl
__error                           macos
__stack_chk_fail                  glibc musl macos
__stack_chk_guard                 glibc musl macos
__darwin_check_fd_set_overflow    macos
_FE_DFL_ENV                       macos
'
# The C++ runtime and the sanitizers, on every system.
runtime() {
  case $1 in
    _Z*|__cxa_*|__gxx_*|_Unwind_*|__asan_*|__ubsan_*|__sanitizer_*|__tsan_*) return 0 ;;
  esac
  return 1
}

# What a fresh Windows 10 has in the two libraries the Windows game may take
# functions from: each function with the first Windows whose library has it
# (Microsoft's documentation of the Windows API; msvcrt.dll's functions are
# those of the C runtime that every Windows since 2000 ships in its system
# folder).
# library       function                       since
windows_table='
KERNEL32.dll    CloseHandle                    2000
KERNEL32.dll    CreateEventW                   2000
KERNEL32.dll    CreateSemaphoreW               2000
KERNEL32.dll    CreateThread                   2000
KERNEL32.dll    DeleteCriticalSection          2000
KERNEL32.dll    EnterCriticalSection           2000
KERNEL32.dll    GetConsoleMode                 2000
KERNEL32.dll    GetCurrentThreadId             2000
KERNEL32.dll    GetLastError                   2000
KERNEL32.dll    GetStartupInfoA                2000
KERNEL32.dll    GetTickCount64                 Vista
KERNEL32.dll    InitializeCriticalSection      2000
KERNEL32.dll    IsDBCSLeadByteEx               2000
KERNEL32.dll    LeaveCriticalSection           2000
KERNEL32.dll    MultiByteToWideChar            2000
KERNEL32.dll    RaiseException                 2000
KERNEL32.dll    ReleaseSemaphore               2000
KERNEL32.dll    ResetEvent                     2000
KERNEL32.dll    RtlCaptureContext              XP
KERNEL32.dll    RtlLookupFunctionEntry         XP
KERNEL32.dll    RtlUnwindEx                    XP
KERNEL32.dll    RtlVirtualUnwind               XP
KERNEL32.dll    SetConsoleTitleW               2000
KERNEL32.dll    SetEvent                       2000
KERNEL32.dll    SetLastError                   2000
KERNEL32.dll    SetUnhandledExceptionFilter    2000
KERNEL32.dll    Sleep                          2000
KERNEL32.dll    TlsAlloc                       2000
KERNEL32.dll    TlsFree                        2000
KERNEL32.dll    TlsGetValue                    2000
KERNEL32.dll    TlsSetValue                    2000
KERNEL32.dll    VirtualProtect                 2000
KERNEL32.dll    VirtualQuery                   2000
KERNEL32.dll    WaitForSingleObject            2000
KERNEL32.dll    WideCharToMultiByte            2000
KERNEL32.dll    WriteConsoleW                  2000
KERNEL32.dll    WriteFile                      2000
KERNEL32.dll    __C_specific_handler           XP
msvcrt.dll      ___lc_codepage_func            2000
msvcrt.dll      ___mb_cur_max_func             2000
msvcrt.dll      __getmainargs                  2000
msvcrt.dll      __initenv                      2000
msvcrt.dll      __iob_func                     2000
msvcrt.dll      __set_app_type                 2000
msvcrt.dll      __setusermatherr               2000
msvcrt.dll      _acmdln                        2000
msvcrt.dll      _amsg_exit                     2000
msvcrt.dll      _cexit                         2000
msvcrt.dll      _commode                       2000
msvcrt.dll      _errno                         2000
msvcrt.dll      _exit                          2000
msvcrt.dll      _fmode                         2000
msvcrt.dll      _get_osfhandle                 2000
msvcrt.dll      _initterm                      2000
msvcrt.dll      _isatty                        2000
msvcrt.dll      _onexit                        2000
msvcrt.dll      _read                          2000
msvcrt.dll      abort                          2000
msvcrt.dll      calloc                         2000
msvcrt.dll      exit                           2000
msvcrt.dll      fprintf                        2000
msvcrt.dll      fputc                          2000
msvcrt.dll      fputs                          2000
msvcrt.dll      free                           2000
msvcrt.dll      fwrite                         2000
msvcrt.dll      localeconv                     2000
msvcrt.dll      malloc                         2000
msvcrt.dll      memchr                         2000
msvcrt.dll      memcpy                         2000
msvcrt.dll      memmove                        2000
msvcrt.dll      memset                         2000
msvcrt.dll      realloc                        2000
msvcrt.dll      signal                         2000
msvcrt.dll      strcmp                         2000
msvcrt.dll      strerror                       2000
msvcrt.dll      strlen                         2000
msvcrt.dll      strncmp                        2000
msvcrt.dll      vfprintf                       2000
msvcrt.dll      wcslen                         2000
'

failed=0
fail() { echo "FAIL: $*"; failed=1; }

if [ "$system" = windows ]; then
  # objdump -p: each "DLL Name:" line, then the functions taken from it.
  imports=$("$tool" -p "$1" | awk '
    /^\tDLL Name:/ { dll = $3; next }
    dll && /^\t *[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $NF; next }
    dll && /^$/ { dll = "" }')
  [ -n "$imports" ] || { echo "FAIL: $tool -p $1 lists no imports"; exit 1; }
  while read -r dll name; do
    awk -v d="$dll" -v n="$name" '$1 == d && $2 == n { found = 1 } END { exit !found }' <<<"$windows_table" ||
      fail "the Windows game takes $name from $dll, which is not in the table of what a fresh Windows 10 has"
  done <<<"$imports"
  [ "$failed" = 0 ] || exit 1
  echo "windows: $(awk '{ print $2 }' <<<"$imports" | sort | tr '\n' ' ')"
  echo "every function the Windows game imports is in a fresh Windows 10's KERNEL32.dll and msvcrt.dll"
  exit 0
fi

case $system in
  glibc) column=3 ;;
  musl) column=4 ;;
  macos) column=5 ;;
  *) echo "$usage"; exit 2 ;;
esac

# Mach-O writes each C name with an underscore before it, and some with the
# variant of the function after a dollar sign (fstat$INODE64, the one with
# 64-bit file numbers): the C name is what stands between.
c_name() {
  local n=$1
  if [ "$system" = macos ]; then
    n=${n#_}
    n=${n%%\$*}
  fi
  printf '%s\n' "$n"
}

called=$("$tool" -u "$@" | awk 'NF == 2 && $1 == "U" { print $2 } NF == 1 && $1 !~ /:$/ { print $1 }' |
         while read -r s; do c_name "$s"; done | sort -u)
[ -n "$called" ] || { echo "FAIL: $tool -u $* lists nothing"; exit 1; }
defined=$("$tool" --defined-only "$@" | awk 'NF == 3 { print $3 }' |
          while read -r s; do c_name "$s"; done | sort -u)

used=()
while read -r name; do
  grep -qx -- "$name" <<<"$defined" && continue
  runtime "$name" && continue
  base=$name
  if [ "$system" = glibc ] && [[ $name == __*_chk ]]; then base=${name#__}; base=${base%_chk}; fi
  row=$(awk -v n="$base" '$1 == n' <<<"$table")
  if [ -z "$row" ]; then
    if awk -v n="$name" -v s="$system" '$1 == n { for (i = 2; i <= NF; i++) if ($i == s) found = 1 }
                                         END { exit !found }' <<<"$put_in"; then
      continue
    fi
    fail "the game calls $name, which is not in the table of the C functions of $system"
    continue
  fi
  used+=("$base")
  if [ "$(awk -v c="$column" '{ print $c }' <<<"$row")" != yes ]; then
    fail "the game calls $name, which $system has not ($row)"
  elif [ "$(awk '{ print $3 $4 $5 $6 }' <<<"$row")" != yesyesyesyes ]; then
    # A function some system lacks: every call of it inside
    # #ifdef __linux__ ... #endif.
    unguarded=$(awk -v n="$base" '
      /^#ifdef __linux__/ { depth = 1; next }
      depth && /^#if/ { depth++ }
      depth && /^#endif/ { depth--; next }
      !depth && index($0, n "(") { print FILENAME ":" FNR ": " $0 }' "$sources"/*.cpp)
    if [ -n "$unguarded" ]; then
      fail "$name is not on every system ($row), and is called outside #ifdef __linux__:"
      echo "$unguarded"
    fi
  fi
done <<<"$called"

if [ -n "$program" ]; then
  case $system in
    macos)
      # The libraries the program loads, as its load commands name them.
      objdump=${tool/%nm/objdump}
      objdump=${objdump/nm-/objdump-}
      libraries=$("$objdump" --macho --dylibs-used "$program" | tail -n +2 | awk '{ print $1 }')
      [ "$libraries" = /usr/lib/libSystem.B.dylib ] ||
        fail "the macOS program needs more than the system's library: $(echo $libraries)" ;;
    musl)
      # A static program has no dynamic section, so it needs no loader.
      LC_ALL=C readelf -d "$program" | grep -q 'no dynamic section' ||
        fail "the musl program is not static: $(LC_ALL=C readelf -d "$program" | grep NEEDED)" ;;
  esac
fi
[ "$failed" = 0 ] || exit 1
echo "$system: $(printf '%s\n' "${used[@]}" | sort -u | tr '\n' ' ')"
echo "every C function the game calls is one that $system has"
