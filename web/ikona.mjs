// Draws the page's icons from the game's one icon, the Mathematical Tiger's
// face drawn as text in dist/windows/ikona.txt (its drawing of 32 pixels):
//
//   node ikona.mjs dist/windows/ikona.txt OUT_DIR
//
// writes ikona.svg (the browser tab's icon, its clear pixels clear), and on
// the page's black, each drawing pixel a square of whole pixels:
// ikona-192.png and ikona-512.png, maskable, the face inside the circle that
// every mask leaves whole (80 % of the side across), and ikona-180.png for a
// phone's home screen. The same drawing always gives the same bytes.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const [zrodlo, katalog] = process.argv.slice(2);
const ROZMIAR = 32;
const TLO = [0, 0, 0];

const kolory = {};
const wiersze = [];
let rysunek = null;  // the drawing whose rows follow: "@N" begins it
for (const linia of readFileSync(zrodlo, 'utf8').split('\n')) {
  if (linia.startsWith('#') || linia === '') continue;
  const kolor = /^([^.@]) ([0-9A-Fa-f]{6})$/.exec(linia);
  if (kolor) {
    kolory[kolor[1]] = [0, 2, 4].map((i) => parseInt(kolor[2].slice(i, i + 2), 16));
  } else if (linia.startsWith('@')) {
    rysunek = linia;
  } else if (rysunek === `@${ROZMIAR}`) {
    wiersze.push(linia);
  }
}
if (wiersze.length !== ROZMIAR || wiersze.some((w) => w.length !== ROZMIAR)) {
  throw new Error(`${zrodlo}: no drawing of ${ROZMIAR} by ${ROZMIAR} pixels`);
}
const piksel = (x, y) => {
  const c = wiersze[y][x];
  if (c === '.') return null;
  if (!kolory[c]) throw new Error(`${zrodlo}: no colour for '${c}'`);
  return kolory[c];
};

// The tab's icon: one path a colour, each row's runs of it a rectangle.
const hex = (k) => k.map((c) => c.toString(16).padStart(2, '0')).join('');
const sciezki = new Map();
for (let y = 0; y < ROZMIAR; y += 1) {
  for (let x = 0; x < ROZMIAR;) {
    let dl = 1;
    while (x + dl < ROZMIAR && wiersze[y][x + dl] === wiersze[y][x]) dl += 1;
    const k = piksel(x, y);
    if (k) sciezki.set(hex(k), `${sciezki.get(hex(k)) ?? ''}M${x} ${y}h${dl}v1h-${dl}z`);
    x += dl;
  }
}
let svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${ROZMIAR} ${ROZMIAR}" shape-rendering="crispEdges">`;
for (const [kolor, d] of sciezki) svg += `<path fill="#${kolor}" d="${d}"/>`;
writeFileSync(join(katalog, 'ikona.svg'), `${svg}</svg>\n`);

// PNG: truecolour, 8 bits a channel, every row unfiltered, one zlib stream.
const CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bajty) => {
  let c = 0xffffffff;
  for (const b of bajty) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const kawalek = (typ, dane) => {
  const naglowek = Buffer.alloc(8);
  naglowek.writeUInt32BE(dane.length, 0);
  naglowek.write(typ, 4, 'latin1');
  const suma = Buffer.alloc(4);
  suma.writeUInt32BE(crc32(Buffer.concat([naglowek.subarray(4), dane])), 0);
  return Buffer.concat([naglowek, dane, suma]);
};

// The drawing, each of its pixels `skala` by `skala`, in the middle of a
// square of `bok` on the background.
function png(bok, skala) {
  const margines = (bok - ROZMIAR * skala) / 2;
  if (!Number.isInteger(margines) || margines < 0) throw new Error(`no room for ${skala}x in ${bok}`);
  const obraz = Buffer.alloc(bok * (bok * 3 + 1));
  for (let y = 0; y < bok; y += 1) {
    const wiersz = y * (bok * 3 + 1);
    for (let x = 0; x < bok; x += 1) {
      const [dx, dy] = [Math.floor((x - margines) / skala), Math.floor((y - margines) / skala)];
      const wewnatrz = dx >= 0 && dx < ROZMIAR && dy >= 0 && dy < ROZMIAR;
      const k = (wewnatrz && piksel(dx, dy)) || TLO;
      obraz.set(k, wiersz + 1 + x * 3);
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(bok, 0);
  ihdr.writeUInt32BE(bok, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    kawalek('IHDR', ihdr), kawalek('IDAT', deflateSync(obraz, { level: 9 })), kawalek('IEND', Buffer.alloc(0))]);
}

// The largest whole scale at which every drawn pixel of the face lies
// inside the circle of 40 % of the side around the middle.
function wKole(bok) {
  for (let skala = Math.floor(bok / ROZMIAR); skala > 0; skala -= 1) {
    const margines = (bok - ROZMIAR * skala) / 2;
    if (!Number.isInteger(margines)) continue;
    let miesci = true;
    for (let y = 0; y < ROZMIAR && miesci; y += 1) {
      for (let x = 0; x < ROZMIAR && miesci; x += 1) {
        if (!piksel(x, y)) continue;
        for (const [rx, ry] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
          const r = Math.hypot(margines + (x + rx) * skala - bok / 2, margines + (y + ry) * skala - bok / 2);
          if (r > 0.4 * bok) miesci = false;
        }
      }
    }
    if (miesci) return skala;
  }
  throw new Error(`the face does not fit a maskable icon of ${bok}`);
}

for (const bok of [192, 512]) writeFileSync(join(katalog, `ikona-${bok}.png`), png(bok, wKole(bok)));
writeFileSync(join(katalog, 'ikona-180.png'), png(180, 5));
