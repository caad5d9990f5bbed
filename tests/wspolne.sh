# Helpers shared by the shell checks (sourced, not run).

# The command shown in the README's section "## $1": the first line of that
# section indented as a code block, with the lines it continues (a line that
# ends in a backslash goes on in the next), exactly as a reader would copy it.
polecenie_z_readme() {
  awk -v section="## $1" '
    $0 == section { inside = 1; next }
    inside && !found && /^## / { exit }
    inside && (found || /^    /) {
      sub(/^    /, ""); print; found = 1
      if (!/\\$/) exit
    }
    END { if (!found) exit 1 }' "${2:-README.md}"
}

# The first block of commands in the README's section "## $1" whose first
# line begins with "$2": every line of that code block, as a reader would
# copy them.
blok_z_readme() {
  awk -v section="## $1" -v first="$2" '
    $0 == section { inside = 1; next }
    inside && /^## / { exit }
    inside && !found && /^    / && substr($0, 5, length(first)) == first { found = 1 }
    found && !/^    / { exit }
    found { sub(/^    /, ""); print }
    END { if (!found) exit 1 }' "${3:-README.md}"
}

# The answers of the shortest way to the good ending, from the title screen
# to the closing wait.
dobre_odpowiedzi() {
  echo "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fuzz/korpus/gra/dobre_zakonczenie"
}

# Succeeds when the transcript in file $1 ends with the good ending's last
# line, in code page 852 as the game writes it into a file.
konczy_sie_dobrze() {
  printf ' ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)\n' | iconv -f UTF-8 -t CP852 |
    cmp -s - <(tail -n 1 "$1")
}

# A fresh Debian 12 root in the folder $1 (as root): a minimal one made by
# debootstrap from this machine's own mirror, with the same package sources
# (updates and security included) and name servers. On failure it says why.
debian_w_korzeniu() {
  local root=$1 mirror f
  # This machine's own mirror: the first URI its apt sources name for Debian.
  mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
             awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}')
  if [ -z "$mirror" ]; then
    mirror=$(awk '/^deb / && $0 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  fi
  [ -n "$mirror" ] || { echo "no Debian mirror in /etc/apt/sources.list{,.d/*.sources}"; return 1; }
  echo "=== debootstrap --variant=minbase bookworm $root $mirror"
  debootstrap --variant=minbase bookworm "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log"; rm -f "$root.debootstrap.log"; echo "debootstrap failed"; return 1; }
  rm -f "$root.debootstrap.log"
  rm -f "$root/etc/apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    if [ -f "$f" ]; then cp "$f" "$root$f"; fi
  done
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# What programs in the root $1 expect of a running system, mounted; each
# mount point joins the array zamontowane, which odmontuj undoes.
zamontowane=()
zamontuj_system() {
  local root=$1 target
  _zamontuj() {  # TARGET MOUNT-ARGUMENTS...
    target=$root$1; shift
    mkdir -p "$target"
    mount "$@" "$target"
    zamontowane+=("$target")
  }
  _zamontuj /proc -t proc proc
  _zamontuj /sys -t sysfs sysfs
  _zamontuj /dev --bind /dev
  _zamontuj /dev/pts --bind /dev/pts
  _zamontuj /dev/shm -t tmpfs tmpfs
}
# Undoes the mounts, the last first; fails when one is still mounted.
odmontuj() {
  local i m still=0
  for ((i = ${#zamontowane[@]} - 1; i >= 0; i--)); do
    umount "${zamontowane[i]}" 2>/dev/null || umount -l "${zamontowane[i]}" || true
  done
  for m in "${zamontowane[@]}"; do
    if mountpoint -q "$m"; then still=1; echo "still mounted: $m"; fi
  done
  zamontowane=()
  [ "$still" = 0 ]
}
