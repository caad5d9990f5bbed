// The page's figures, measured in headless Chromium: the size of the
// WebAssembly game and of the whole bundle, the time from navigation to the
// complete title screen, and the time from Enter to the next scene.
//
//   node web/testy/pomiar.mjs [runs]       (the bundle: TAJEMNICE_STRONA)
//
// A benchmark, not a test: it prints the figures beside their targets.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import * as s from './strona.mjs';

const PROBY = Number(process.argv[2] ?? 10);

function rozmiar(sciezka) {
  const st = statSync(sciezka);
  if (!st.isDirectory()) return st.size;
  return readdirSync(sciezka).reduce((suma, plik) => suma + rozmiar(join(sciezka, plik)), 0);
}

function opis(czasy) {
  const po = [...czasy].sort((a, b) => a - b);
  const mediana = po[Math.floor(po.length / 2)];
  return `median ${mediana.toFixed(1)} ms, worst ${po[po.length - 1].toFixed(1)} ms (${po.length} runs)`;
}

// In the page: the time from navigation (or from the last Enter pressed) to
// the moment the game waits again with everything it wrote painted.
function zegar() {
  window.pomiar = { enter: 0, gotowe: [] };
  document.addEventListener('keydown', (z) => {
    if (z.key === 'Enter') window.pomiar.enter = performance.now();
  }, true);
  new MutationObserver(() => {
    if (document.body?.dataset.gra !== 'czeka') return;
    requestAnimationFrame(() => requestAnimationFrame(() =>
      window.pomiar.gotowe.push(performance.now())));
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-gra'] });
}

const wasm = rozmiar(join(s.STRONA, 'tajemnice.wasm'));
const paczka = rozmiar(s.STRONA);
console.log(`tajemnice.wasm: ${(wasm / 1024).toFixed(1)} KiB (${wasm} bytes; target at most 150 KB)`);
console.log(`bundle:         ${(paczka / 1024).toFixed(1)} KiB (${paczka} bytes; target at most 1 MB)`);

const serwer = await s.serwer();
const przegladarka = await s.przegladarka();
const tytul = [];
const scena = [];
try {
  for (let i = 0; i < PROBY; i += 1) {
    const strona = await przegladarka.newPage();
    await strona.setViewport({ width: 1000, height: 800 });
    await strona.evaluateOnNewDocument(zegar);
    await strona.goto(serwer.adres);
    await strona.waitForFunction(() => window.pomiar.gotowe.length === 1);
    tytul.push(await strona.evaluate(() => window.pomiar.gotowe[0]));
    for (const odpowiedz of ['x', 'a']) {
      const n = await strona.evaluate(() => window.pomiar.gotowe.length);
      await s.odpowiedz(strona, odpowiedz);
      await strona.waitForFunction((k) => window.pomiar.gotowe.length > k, {}, n);
      scena.push(await strona.evaluate(() => window.pomiar.gotowe.at(-1) - window.pomiar.enter));
    }
    await strona.close();
  }
} finally {
  await przegladarka.close();
  await serwer.zamknij();
}
console.log(`navigation to the complete title screen: ${opis(tytul)}; target within 1000 ms`);
console.log(`Enter to the next scene on the screen:   ${opis(scena)}`);
