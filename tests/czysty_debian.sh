#!/usr/bin/env bash
# The README's commands on a Debian 12 with nothing installed by hand: a
# minimal root made by debootstrap from this machine's own mirrors, entered
# with chroot as root, without sudo. In it, the README's play command exactly
# as written builds the game and plays the good ending from a file of
# answers; the web section's commands build the page and pack its zip, in
# sources that are no git clone; then the README's test command exactly as
# written passes. They are timed on two cores, the smallest machine the game
# is built on.
#
#   tests/czysty_debian.sh [DIR]    (as root; DIR, made and removed, defaults
#                                    to a new folder under /var/tmp)
# KEEP_ROOT=1 leaves the root in place afterwards for a look inside.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tests/wspolne.sh"

[ "$(id -u)" = 0 ] || { echo "FAIL: run as root (debootstrap, mount, chroot)"; exit 1; }
root=${1:-$(mktemp -d /var/tmp/czysty-debian.XXXXXX)}
root=$(realpath -m "$root")
cores=${CORES:-0,1}

play=$(polecenie_z_readme Play "$top/README.md")
web=$(blok_z_readme "In a web browser" "apt-get update" "$top/README.md")
test=$(polecenie_z_readme Test "$top/README.md")

verdict=
finish() {
  local status=$? still=0
  odmontuj || still=1
  if [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "the root stays in $root"
  elif [ "$still" = 0 ]; then
    rm -rf --one-file-system "$root"
  else
    echo "left $root in place, since something is still mounted in it"
  fi
  if [ -z "$verdict" ]; then
    echo "FAIL: a step of the fresh Debian check failed (exit status $status)"
    echo "0 passed, 1 failed"
  fi
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAIL: $*"
  verdict=failed
  echo "0 passed, 1 failed"
  exit 1
}

start=$(date +%s)
debian_w_korzeniu "$root" || fail "no fresh root"
echo "root made in $(( $(date +%s) - start )) s"

# The certificate authorities this machine's network adds to Debian's own
# (a proxy between here and the npm registry, for one): the root's
# ca-certificates takes them in when the test command installs it, and
# Node.js is told to trust that bundle, as it is here.
extra_cas=0
for f in /usr/local/share/ca-certificates/*.crt; do
  [ -f "$f" ] || continue
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp "$f" "$root/usr/local/share/ca-certificates/"
  extra_cas=1
done
node_cas=()
[ "$extra_cas" = 0 ] || node_cas=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)

zamontuj_system "$root"

# A clean checkout: what is committed, nothing of this tree's builds.
mkdir -p "$root/root/tajemnice"
git -C "$top" archive HEAD | tar -x -C "$root/root/tajemnice"

# A root login's environment, as a fresh container gives it: no locale, and
# root's PATH (without /usr/games). Debconf is told nobody answers its
# questions, so it never reads the game's answers from standard input.
in_root() {
  taskset -c "$cores" chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "${node_cas[@]}" /bin/bash -c "cd /root/tajemnice && $1"
}

work=$root/root/czysty
mkdir -p "$work"
echo
echo "=== The README's play command, answers of the good ending on standard input"
echo "+ $play"
start=$(date +%s)
status=0
in_root "$play" < "$(dobre_odpowiedzi)" > "$work/out" 2> "$work/err" || status=$?
play_time=$(( $(date +%s) - start ))
if [ "$status" != 0 ] || ! konczy_sie_dobrze "$work/out"; then
  tail -n 20 "$work/err"
  fail "the play command ended with status $status; its output ends with: $(tail -n 1 "$work/out" | iconv -f CP852 -t UTF-8 2>/dev/null)"
fi
echo "play command: built the game and played the good ending in $play_time s"

echo
echo "=== The README's commands for the page in a web browser"
echo "$web" | sed 's/^/+ /'
start=$(date +%s)
status=0
in_root "set -e; $web" < /dev/null > "$work/web.log" 2>&1 || status=$?
web_time=$(( $(date +%s) - start ))
if [ "$status" != 0 ]; then
  tail -n 30 "$work/web.log"
  fail "the web section's commands ended with status $status"
fi
zip=$(echo "$root"/root/tajemnice/build-web/tajemnice-*-web.zip)
[ -f "$zip" ] || fail "the web section's commands packed no build-web/tajemnice-VERSION-web.zip"
for f in index.html tajemnice.js JAK_GRAC.txt; do
  cmake -E tar tf "$zip" | grep -q "^tajemnice-[^/]*-web/$f\$" || fail "$(basename "$zip") holds no $f"
done
echo "web commands: built the page and packed $(basename "$zip") in $web_time s"

echo
echo "=== The README's test command"
echo "+ $test"
start=$(date +%s)
status=0
in_root "$test" < /dev/null > "$work/test.log" 2>&1 || status=$?
test_time=$(( $(date +%s) - start ))
grep -E '^(100% tests passed|[0-9]+% tests passed|Total Test time)' "$work/test.log" || true
if [ "$status" != 0 ]; then
  # Each failed case with what it says of the failure, then the log's end.
  grep -A 30 -E '^ *not ok ' "$work/test.log" | head -n 300 || true
  echo ...
  tail -n 60 "$work/test.log"
  fail "the test command ended with status $status"
fi
echo "test command: every test passed in $test_time s"

echo
echo "fresh Debian 12 on cores $cores: play command $play_time s, web commands $web_time s, test command $test_time s"
verdict=passed
echo "1 passed, 0 failed"
