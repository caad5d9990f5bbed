// Makes the bundle's copy of a page file, as small as the page loads it:
//
//   node sklej.mjs strona.css OUT.css czcionka/konsola.woff2
//       the style sheet, its comments left out and the console font put
//       inside it as a data URL, so that the font loads also where the page
//       is opened from its folder and the browser refuses to fetch a font;
//   node sklej.mjs offline.js OUT.js
//       the script, its comment lines and indentation left out;
//   node sklej.mjs --jedna-funkcja OUT.js strona.js pamiec.js ...
//       the page's script from its parts, each so, joined in that order
//       inside one function in strict mode, where they share their names.
//
// Every file is written so that this is safe: no comment marker inside a
// string, no string that goes on over a line end.
import { readFileSync, writeFileSync } from 'node:fs';

// A script without its comment lines and indentation.
const skrypt = (plik) => readFileSync(plik, 'utf8').split('\n')
  .filter((l) => !/^\s*\/\//.test(l)).map((l) => l.trimStart()).join('\n');

const [pierwszy, ...reszta] = process.argv.slice(2);
let wynik;
let tekst;
if (pierwszy === '--jedna-funkcja') {
  const [plik, ...czesci] = reszta;
  wynik = plik;
  tekst = ['(function strona() {', "'use strict';", ...czesci.map(skrypt), '}());'].join('\n');
} else if (pierwszy.endsWith('.css')) {
  const [plik, czcionka] = reszta;
  wynik = plik;
  tekst = readFileSync(pierwszy, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '');
  const adres = 'url("czcionka/konsola.woff2")';
  if (!tekst.includes(adres)) throw new Error(`${pierwszy} names no ${adres}`);
  tekst = tekst.replace(adres, `url("data:font/woff2;base64,${readFileSync(czcionka).toString('base64')}")`);
} else {
  [wynik] = reszta;
  tekst = skrypt(pierwszy);
}
writeFileSync(wynik, `${tekst.split('\n').filter((l) => l.trim() !== '').join('\n')}\n`);
