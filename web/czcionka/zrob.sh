#!/usr/bin/env bash
# Makes the page's console font, konsola.woff2: DejaVu Sans Mono cut down to
# the characters of code page 852 (printable ASCII, the Polish letters and the
# rest of the console's code page), so that every letter the game writes shows
# in one monospace face, at a few kilobytes. Run by hand when the set changes;
# the result is kept in the tree. Needs Debian's fonts-dejavu-core,
# python3-fonttools and python3-brotli.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
unicodes=$(/usr/bin/python3 -c "
chars = bytes(range(0x20, 0x7F)).decode('ascii') + bytes(range(0x80, 0x100)).decode('cp852')
print(','.join('U+%04X' % ord(c) for c in sorted(set(chars))))")
/usr/bin/python3 -m fontTools.subset "$font" --unicodes="$unicodes" --flavor=woff2 \
  --layout-features='' --no-hinting --desubroutinize --output-file=konsola.woff2
