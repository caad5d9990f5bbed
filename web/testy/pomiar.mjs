// The page's figures, measured in one browser (TAJEMNICE_SILNIK: chromium,
// firefox or webkit): the size of the whole bundle and of the WebAssembly
// game inside it, the time from navigation to the complete title screen
// painted, from Enter (or a tap) to the next scene painted, and of a Cofnij
// at the end of the longest game.
//
//   node web/testy/pomiar.mjs [runs]       (the bundle: TAJEMNICE_STRONA)
//
// A benchmark, not a test: it prints the figures beside their targets.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import * as s from './strona.mjs';

const PROBY = Number(process.argv[2] ?? 10);

function pliki(sciezka) {
  if (!statSync(sciezka).isDirectory()) return [sciezka];
  return readdirSync(sciezka).flatMap((p) => pliki(join(sciezka, p)));
}

function opis(czasy) {
  const po = [...czasy].sort((a, b) => a - b);
  const mediana = po[Math.floor(po.length / 2)];
  return `median ${mediana.toFixed(1)} ms, worst ${po[po.length - 1].toFixed(1)} ms (${po.length} runs)`;
}

// In the page, from its first script on: the moment of the last Enter or
// click (a tap ends in one), and each moment the game waits again (or has
// ended) with everything it wrote painted: the second frame after that, as
// the first is the one that paints it.
function zegar() {
  window.pomiar = { od: 0, gotowe: [] };
  const start = () => { window.pomiar.od = performance.now(); };
  document.addEventListener('keydown', (z) => { if (z.key === 'Enter') start(); }, true);
  document.addEventListener('click', start, true);
  new MutationObserver(() => {
    const stan = document.body?.dataset.gra;
    if (stan !== 'czeka' && stan !== 'koniec') return;
    requestAnimationFrame(() => requestAnimationFrame(() => window.pomiar.gotowe.push(performance.now())));
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-gra'] });
}

const wszystkie = pliki(s.STRONA);
const paczka = wszystkie.reduce((suma, p) => suma + statSync(p).size, 0);
const skompresowana = wszystkie.reduce((suma, p) => suma + gzipSync(readFileSync(p), { level: 9 }).length, 0);
const gra = readFileSync(join(s.STRONA, 'tajemnice.js'), 'utf8');
const wasm = Buffer.from(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(gra)[1], 'base64').length;
console.log(`${s.SILNIK}:`);
console.log(`bundle:          ${(paczka / 1000).toFixed(1)} KB (${paczka} bytes in ${wszystkie.length} files; ` +
            `${(skompresowana / 1000).toFixed(1)} KB gzipped); target at most 150 KB`);
console.log(`the WebAssembly: ${(wasm / 1000).toFixed(1)} KB (${wasm} bytes, inside tajemnice.js as base64)`);

const najdluzsza = readFileSync(new URL('../../tests/fuzz/korpus/gra/petla_bez_jablek', import.meta.url), 'utf8')
  .split('\n').slice(0, -1);

// The clock goes into the page's head, before the page's own scripts.
const serwer = await s.serwer(s.STRONA, 0, { wstawka: `(${zegar})()` });
const przegladarka = await s.przegladarka();
const tytul = [];
const scena = [];
const dotkniecie = [];
const cofnij = [];
const czekaj = async (strona, n) => {
  await strona.waitForFunction((k) => window.pomiar.gotowe.length > k, {}, n);
  return strona.evaluate(() => window.pomiar.gotowe.at(-1) - window.pomiar.od);
};
const ile = (strona) => strona.evaluate(() => window.pomiar.gotowe.length);
try {
  for (let i = 0; i < PROBY; i += 1) {
    const kontekst = await przegladarka.createBrowserContext();
    const strona = await kontekst.newPage();
    await strona.setViewport({ width: 1000, height: 800, hasTouch: true });
    await strona.goto(serwer.adres);
    await strona.waitForFunction(() => window.pomiar.gotowe.length === 1);
    tytul.push(await strona.evaluate(() => window.pomiar.gotowe[0]));
    for (const [j, o] of najdluzsza.entries()) {
      const n = await ile(strona);
      const wybor = `button.wybor[data-litera="${o}"]`;
      if (j % 2 === 1 && await strona.$$eval(wybor, (b) => b.length) > 0) {
        await strona.tap(wybor);
        dotkniecie.push(await czekaj(strona, n));
      } else {
        await strona.focus('#odpowiedz');
        await strona.keyboard.type(o);
        await strona.keyboard.press('Enter');
        scena.push(await czekaj(strona, n));
      }
    }
    await s.stanGry(strona, 'koniec');
    const n = await ile(strona);
    await strona.focus('#cofnij');
    await strona.keyboard.press(' ');
    cofnij.push(await czekaj(strona, n));
    await kontekst.close();
  }
} finally {
  await przegladarka.close();
  await serwer.zamknij();
}
console.log(`navigation to the complete title painted: ${opis(tytul)}; target within 300 ms`);
console.log(`Enter to the next scene painted:          ${opis(scena)}; target median within 33 ms`);
console.log(`a tap to the next scene painted:          ${opis(dotkniecie)}; target median within 33 ms`);
console.log(`Cofnij at the end of the longest game (${najdluzsza.length} answers): ${opis(cofnij)}`);
