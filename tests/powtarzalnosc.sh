#!/usr/bin/env bash
# Two builds of one commit give the same release artefacts, byte for byte:
# the commit is cloned twice, into folders of different names and depths,
# and each clone makes the release folder (the artefacts only, not the
# tests), the second with another umask and time zone. Every file of the two
# folders must be the same, SHA256SUMS included; the two lists of sums are
# shown side by side. SHA256SUMS lists every artefact of its folder and
# nothing else. The second clone also runs the presets that write an
# artefact of their own, package and windows: they write the release's bytes.
#
#   tests/powtarzalnosc.sh [COMMIT]    (HEAD when not given; the npm packages
#                                       of the page and of zig are taken from
#                                       web/ and tools/zig/ here, else fetched
#                                       with npm ci)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse "${1:-HEAD}")
work=$(mktemp -d)
# Both builds stay for a look when they differ.
trap 'if [ "${same:-}" = 1 ]; then rm -rf "$work"; else echo "the builds are kept in $work"; fi' EXIT

build() {  # folder, umask, time zone
  local src=$1
  git clone -q --no-hardlinks "$here" "$src"
  git -C "$src" checkout -q --detach "$commit"
  for packages in web tools/zig; do
    if [ -d "$here/$packages/node_modules" ]; then
      cp -a "$here/$packages/node_modules" "$src/$packages/node_modules"
    else
      npm ci --prefix "$src/$packages" --no-audit --no-fund > "$src.npm.log" 2>&1
    fi
  done
  ( cd "$src" && umask "$2" && export TZ=$3 &&
    cmake --preset release > "$src.log" 2>&1 &&
    cmake --build build/release -j8 --target wydanie >> "$src.log" 2>&1 ) ||
    { tail -n 40 "$src.log"; echo "FAIL: the release of $src could not be built"; exit 1; }
  ls "$src"/build/release/tajemnice-*/ > /dev/null
}

# The presets package and windows, in the clone $1 under the umask $2.
presets() {
  ( cd "$1" && umask "$2" &&
    cmake --workflow --preset package > "$1.presets.log" 2>&1 &&
    cmake --workflow --preset windows >> "$1.presets.log" 2>&1 ) ||
    { tail -n 40 "$1.presets.log"; echo "FAIL: the presets package and windows could not be built in $1"; exit 1; }
}

# SHA256SUMS in the folder $1 lists each of its artefacts once, with its
# sum, and nothing else.
lists_every_artefact() {
  local listed present
  if grep -qvE '^[0-9a-f]{64}  [^/]+$' "$1/SHA256SUMS"; then
    echo "FAIL: a line of $1/SHA256SUMS is no sum and file name"; return 1
  fi
  listed=$(sed -E 's/^[0-9a-f]{64}  //' "$1/SHA256SUMS" | sort)
  present=$(ls -A "$1" | grep -vx SHA256SUMS | sort)
  if [ "$listed" != "$present" ]; then
    echo "FAIL: SHA256SUMS lists other files than the folder holds:"
    diff <(echo "$present") <(echo "$listed") || true
    return 1
  fi
  ( cd "$1" && sha256sum --quiet --strict -c SHA256SUMS ) || { echo "FAIL: a sum in $1/SHA256SUMS is wrong"; return 1; }
}

# One after the other, so that a time of building that gets into an artefact
# differs between the two.
start=$(date +%s)
build "$work/a" 022 UTC
build "$work/drugi/klon/z/innej/sciezki" 002 Pacific/Auckland
echo "two builds took $(( $(date +%s) - start )) s"
start=$(date +%s)
presets "$work/drugi/klon/z/innej/sciezki" 002
echo "the presets package and windows took $(( $(date +%s) - start )) s"

one=$(echo "$work"/a/build/release/tajemnice-*/)
two=$(echo "$work"/drugi/klon/z/innej/sciezki/build/release/tajemnice-*/)
echo "the first build's sums, then the second's:"
paste <(cut -c1-64 "$one/SHA256SUMS") <(cat "$two/SHA256SUMS")
[ "$(ls "$one")" = "$(ls "$two")" ] || { echo "FAIL: the folders hold different files"; diff <(ls "$one") <(ls "$two"); exit 1; }
for name in deb zip tar.gz; do
  ls "$one"/*."$name" > /dev/null || { echo "FAIL: no .$name in the release folder"; exit 1; }
done
differ=0
for f in "$one"/*; do
  cmp -s "$f" "$two/$(basename "$f")" || { echo "FAIL: $(basename "$f") differs"; differ=1; }
done
for folder in "$one" "$two"; do
  lists_every_artefact "$folder" || differ=1
done
# The presets' own artefacts, built after the release in the other clone.
for pair in "package/tajemnice_*_amd64.deb" "windows/tajemnice-*-win64.zip"; do
  made=$(echo "$work"/drugi/klon/z/innej/sciezki/build/$pair)
  [ -f "$made" ] || { echo "FAIL: the preset ${pair%%/*} wrote no $pair"; differ=1; continue; }
  if cmp -s "$made" "$one/$(basename "$made")"; then
    echo "the preset ${pair%%/*} writes the release's $(basename "$made")"
  else
    echo "FAIL: the preset ${pair%%/*} writes another $(basename "$made") than the release"; differ=1
  fi
done
[ $differ = 0 ] || exit 1
same=1
echo "the release folders are the same, byte for byte: $(ls "$one" | tr '\n' ' ')"
