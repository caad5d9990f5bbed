// Makes the bundle's copy of a page file, as small as the page loads it:
//
//   node sklej.mjs strona.css OUT.css czcionka/konsola.woff2
//       the style sheet, its comments left out and the console font put
//       inside it as a data URL, so that the font loads also where the page
//       is opened from its folder and the browser refuses to fetch a font;
//   node sklej.mjs strona.js OUT.js    (or the offline worker)
//       the script, its comment lines and indentation left out.
//
// Both files are written so that this is safe: no comment marker inside a
// string, no string that goes on over a line end.
import { readFileSync, writeFileSync } from 'node:fs';

const [zrodlo, wynik, czcionka] = process.argv.slice(2);
let tekst = readFileSync(zrodlo, 'utf8');
if (zrodlo.endsWith('.css')) {
  tekst = tekst.replace(/\/\*[\s\S]*?\*\//g, '');
  const adres = 'url("czcionka/konsola.woff2")';
  if (!tekst.includes(adres)) throw new Error(`${zrodlo} names no ${adres}`);
  tekst = tekst.replace(adres, `url("data:font/woff2;base64,${readFileSync(czcionka).toString('base64')}")`);
} else {
  tekst = tekst.split('\n').filter((l) => !/^\s*\/\//.test(l)).map((l) => l.trimStart()).join('\n');
}
writeFileSync(wynik, `${tekst.split('\n').filter((l) => l.trim() !== '').join('\n')}\n`);
