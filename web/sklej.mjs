// Makes the bundle's style sheet: the page's strona.css with the console font
// put inside it as a data URL, so that the font loads also where the page is
// opened from its folder and the browser refuses to fetch a font file.
//
//   node sklej.mjs strona.css czcionka/konsola.woff2 OUT.css
import { readFileSync, writeFileSync } from 'node:fs';

const [arkusz, czcionka, wynik] = process.argv.slice(2);
const css = readFileSync(arkusz, 'utf8');
const adres = `url("czcionka/konsola.woff2")`;
if (!css.includes(adres)) throw new Error(`${arkusz} names no ${adres}`);
const dane = `url("data:font/woff2;base64,${readFileSync(czcionka).toString('base64')}")`;
writeFileSync(wynik, css.replace(adres, dane));
