// The page's figures, measured in one browser (TAJEMNICE_SILNIK: chromium,
// firefox or webkit): the size of the whole bundle and of the WebAssembly
// game inside it, the time from navigation to the complete title screen
// painted, from Enter (or a tap) to the next scene painted, and of a Cofnij
// at the end of the longest game. Then, once, from the run in Chromium: on
// phones' widths, how many of the good ending's blocks of prose end in a row
// of one or two words; and in each engine at hand (Chromium; Firefox ESR,
// through puppeteer's WebDriver BiDi; WebKitGTK, through WebKitWebDriver): a
// fresh visit to the complete title, Cofnij at the end of a loop of a
// thousand answers, and what a first visit fetches.
//
//   node web/testy/pomiar.mjs [runs]       (the bundle: TAJEMNICE_STRONA)
//
// A benchmark, not a test: it prints the figures beside their targets.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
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
            `${(skompresowana / 1000).toFixed(1)} KB gzipped); the transfer of a first visit is measured below`);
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
      const wybor = await strona.$(`#dziennik button.wybor[data-litera="${o}"]`) ??
        (/^[xz]$/.test(o) ? await strona.$('#dziennik button.dalej') : null);
      if (j % 2 === 1 && wybor) {
        await wybor.tap();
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

if (s.SILNIK === 'chromium') {
// The good ending at a phone's width: each block of prose (a paragraph, or a
// line of prose that stands alone) that wraps, and those of them whose last
// row holds one or two words; and the same with every line of the console
// a block of its own, as the page showed them before its paragraphs flowed.
function krotkieRzedy() {
  const bloki = [];
  for (const e of document.querySelectorAll('#zapis .akapit, #zapis .scena > .wiersz:not(.echo)')) {
    if (e.textContent.trim() !== '') bloki.push(e);
  }
  const policz = (lista) => {
    let zawiniete = 0;
    let krotkie = 0;
    for (const b of lista) {
      const slowa = [];
      const idz = document.createTreeWalker(b, NodeFilter.SHOW_TEXT);
      for (let w = idz.nextNode(); w; w = idz.nextNode()) {
        for (const m of w.data.matchAll(/\S+/g)) {
          const z = document.createRange();
          z.setStart(w, m.index);
          z.setEnd(w, m.index + m[0].length);
          slowa.push(Math.round([...z.getClientRects()].find((p) => p.width > 0).top));
        }
      }
      const rzedy = new Set(slowa);
      if (rzedy.size < 2) continue;
      zawiniete += 1;
      if (slowa.filter((t) => t === slowa.at(-1)).length <= 2) krotkie += 1;
    }
    return { bloki: lista.length, zawiniete, krotkie };
  };
  const teraz = policz(bloki);
  const linie = [...document.querySelectorAll('#zapis .akapit > .wiersz')];
  for (const w of linie) w.style.display = 'block';
  const przedtem = policz([...bloki.filter((b) => !b.classList.contains('akapit')), ...linie]);
  for (const w of linie) w.style.display = '';
  return { teraz, przedtem };
}

const dobre = readFileSync(new URL('../../tests/fuzz/korpus/gra/dobre_zakonczenie', import.meta.url), 'utf8')
  .split('\n').slice(0, -1);
const serwer2 = await s.serwer();
const przegladarka2 = await s.przegladarka();
try {
  for (const szer of [360, 375, 390, 412]) {
    const { strona } = await s.otworz(przegladarka2, serwer2.adres,
      { widok: { width: szer, height: 800, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } });
    await s.stanGry(strona, 'czeka');
    await s.zagraj(strona, dobre);
    await s.stanGry(strona, 'koniec');
    const { teraz, przedtem } = await strona.evaluate(krotkieRzedy);
    console.log(`at ${szer} px, the good ending: ${teraz.krotkie} of ${teraz.bloki} blocks of prose end in a row of ` +
                `one or two words (${teraz.zawiniete} wrap); each line a block of its own: ${przedtem.krotkie} of ` +
                `${przedtem.bloki} (${przedtem.zawiniete} wrap)`);
    await strona.close();
  }
} finally {
  await przegladarka2.close();
  await serwer2.zamknij();
}
}

// ---- Each engine -------------------------------------------------------------
if (s.SILNIK === 'chromium') await kazdySilnik();

async function kazdySilnik() {

const FIREFOX = process.env.TAJEMNICE_FIREFOX ?? '/usr/bin/firefox-esr';
const WEBKIT = process.env.TAJEMNICE_WEBKITDRIVER ?? '/usr/bin/WebKitWebDriver';
// WebKitGTK's small browser, which its WebDriver server starts.
const MINIBROWSER = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser']
  .find((p) => existsSync(p));
// The loop of the dream: the apples one has not got, eaten again and again.
const korpus = najdluzsza;
const wPetli = korpus.indexOf('d') + 1;
const tysiac = [...korpus.slice(0, wPetli), ...Array(487).fill(['a', 'a']).flat(), ...korpus.slice(wPetli + 4)];

// In the page: the time from a click on Cofnij to the scene it comes back to,
// painted.
const cofnijWStronie = () => new Promise((gotowe) => {
  const t0 = performance.now();
  new MutationObserver((z, o) => {
    if (document.body.dataset.gra !== 'czeka') return;
    o.disconnect();
    requestAnimationFrame(() => setTimeout(() => gotowe(performance.now() - t0), 0));
  }).observe(document.body, { attributes: true, attributeFilter: ['data-gra'] });
  document.getElementById('cofnij').click();
});
// Cofnij at the end of the loop: the loop's answers put where the page keeps
// them, the page opened again (it plays them back to the end), then Cofnij.
async function cofnijPoPetli(strona, otworz) {
  await strona.evaluate((o) => localStorage.setItem('tajemnice-wudl/odpowiedzi', JSON.stringify(o)),
    tysiac.map((o) => `${o}\n`));
  await otworz();
  await s.stanGry(strona, 'koniec', 120000);
  return strona.evaluate(cofnijWStronie);
}

// What a first visit fetches: every request the server answered until the
// offline worker is ready and in charge, each file's bytes gzipped.
async function sprowadzone(strona, { wyslane }) {
  await strona.evaluate(() => navigator.serviceWorker.ready.then(() => {}));
  await strona.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return wyslanePliki(wyslane);
}
function wyslanePliki(wyslane) {
  const pliki = wyslane.map((w) => w.plik);
  const bajty = wyslane.reduce((suma, w) => suma + gzipSync(w.tresc, { level: 9 }).length, 0);
  const dwa = [...new Set(pliki.filter((p, i) => pliki.indexOf(p) !== i))];
  return `${wyslane.length} requests, ${bajty} bytes gzipped; ${dwa.length ? `fetched again: ${dwa}` : 'each file once'}`;
}

// The browser started, or null where it does not start (and the figures
// left out say why).
async function uruchom(nazwa, start) {
  try {
    return await start();
  } catch (blad) {
    console.log(`${nazwa}: not measured (${String(blad).split('\n')[0]})`);
    return null;
  }
}

async function wPuppeteerze(nazwa, start) {
  const b = await uruchom(nazwa, start);
  if (!b) return;
  const tytuly = [];
  const cofniecia = [];
  let pierwsza = '';
  try {
    for (let i = 0; i < PROBY; i += 1) {
      const wlasny = await s.serwer();
      const kontekst = await b.createBrowserContext();
      const strona = await kontekst.newPage();
      await strona.setViewport({ width: 1000, height: 800 });
      await strona.evaluateOnNewDocument(zegar);
      await strona.goto(wlasny.adres);
      await strona.waitForFunction(() => window.pomiar.gotowe.length >= 1);
      tytuly.push(await strona.evaluate(() => window.pomiar.gotowe[0]));
      if (i === 0) {
        pierwsza = await sprowadzone(strona, wlasny);
        for (let j = 0; j < PROBY; j += 1) cofniecia.push(await cofnijPoPetli(strona, () => strona.reload()));
      }
      await kontekst.close();
      await wlasny.zamknij();
    }
  } finally {
    await b.close();
  }
  console.log(`${nazwa}: a fresh visit to the complete title: ${opis(tytuly)}; target within 300 ms`);
  console.log(`${nazwa}: Cofnij at the end of a loop of ${tysiac.length} answers: ${opis(cofniecia)}`);
  console.log(`${nazwa}: a first visit fetches ${pierwsza}; target each file once, at most 80,000 bytes`);
}

// In the page, from a page of the same origin: the time from a frame given
// the page's address to its complete title painted.
const tytulWRamce = (n) => new Promise((gotowe) => {
  localStorage.clear();
  document.body.innerHTML = '';
  const ramka = document.createElement('iframe');
  ramka.style.cssText = 'width:1000px;height:700px;border:0';
  const t0 = performance.now();
  ramka.src = `/?${n}`;
  document.body.append(ramka);
  (function patrz() {
    if (ramka.contentDocument?.body?.dataset.gra === 'czeka') {
      requestAnimationFrame(() => setTimeout(() => gotowe(performance.now() - t0), 0));
    } else {
      requestAnimationFrame(patrz);
    }
  }());
});

// In the page, likewise: the title in a frame of the exact size (the window
// cannot be made that narrow), and with a reader's text spacing: how far the
// page would scroll sideways.
const bokWRamce = (szer, wys, odstepy) => new Promise((gotowe) => {
  localStorage.clear();
  document.body.innerHTML = '';
  const ramka = document.createElement('iframe');
  ramka.style.cssText = `border:0;width:${szer}px;height:${wys}px`;
  ramka.src = '/';
  document.body.append(ramka);
  (function patrz() {
    const d = ramka.contentDocument;
    if (d?.body?.dataset.gra !== 'czeka') {
      requestAnimationFrame(patrz);
      return;
    }
    if (odstepy) {
      const st = d.createElement('style');
      st.textContent = '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }';
      d.head.append(st);
    }
    requestAnimationFrame(() => requestAnimationFrame(() =>
      gotowe(d.documentElement.scrollWidth - d.documentElement.clientWidth)));
  }());
});

// In the page: a paste, an insertion by the field's editor as the browser
// makes it, timed into the field, then sent until its echo is shown.
const wklejWStronie = () => new Promise((gotowe) => {
  const pole = document.getElementById('odpowiedz');
  pole.focus();
  const t0 = performance.now();
  document.execCommand('insertText', false, `b${'x'.repeat(70000)}`);
  requestAnimationFrame(() => setTimeout(() => {
    const t1 = performance.now();
    new MutationObserver((z, o) => {
      if (document.body.dataset.gra === 'gra') return;
      o.disconnect();
      requestAnimationFrame(() => setTimeout(() => gotowe(
        `into the field ${Math.round(t1 - t0)} ms, sent and its echo shown ${Math.round(performance.now() - t1)} ms`), 0));
    }).observe(document.body, { attributes: true, attributeFilter: ['data-gra'] });
    document.getElementById('wejscie').requestSubmit();
  }, 0));
});

// WebKit: the title timed from inside the page that opens it in a frame (the
// driver cannot run a script before the page's own), the files it fetches
// then already in its cache, so this visit is fresh to the game only. What a
// first visit fetches, from a server and a browser of their own.
async function wWebKicie() {
  const b = await uruchom('WebKitGTK', () => s.przegladarka('webkit', WEBKIT));
  if (!b) return;
  const tytuly = [];
  const cofniecia = [];
  const szerokosci = [];
  let wklejenie = '';
  try {
    const wlasny = await s.serwer();
    const strona = await (await b.createBrowserContext()).newPage();
    await strona.goto(`${wlasny.adres}JAK_GRAC.txt`);
    for (let i = 0; i < PROBY; i += 1) tytuly.push(await strona.evaluate(tytulWRamce, i));
    for (const [szer, wys, odstepy] of [[320, 568], [375, 667], [320, 225], [320, 568, true]]) {
      const bok = await strona.evaluate(bokWRamce, szer, wys, odstepy ?? false);
      szerokosci.push(`the title at ${szer}x${wys}${odstepy ? ' with the text spaced out' : ''}: ${bok} px to scroll sideways; target 0`);
    }
    await strona.goto(wlasny.adres);
    await s.stanGry(strona, 'czeka');
    wklejenie = await strona.evaluate(wklejWStronie);
    await strona.goto(wlasny.adres);
    for (let i = 0; i < PROBY; i += 1) cofniecia.push(await cofnijPoPetli(strona, () => strona.goto(`${wlasny.adres}?${i}`)));
    await wlasny.zamknij();
  } finally {
    await b.close();
  }
  console.log(`WebKitGTK: a fresh visit to the complete title: ${opis(tytuly)}; target within 300 ms`);
  for (const s2 of szerokosci) console.log(`WebKitGTK: ${s2}`);
  console.log(`WebKitGTK: a pasted line of 70,001 characters: ${wklejenie}`);
  console.log(`WebKitGTK: Cofnij at the end of a loop of ${tysiac.length} answers: ${opis(cofniecia)}`);
  // A first visit as a player makes it, in WebKitGTK's small browser started
  // by hand with storage of its own, and in a private window of it. The
  // session WebDriver opens is private too: kept nowhere, and with no HTTP
  // cache, so that the offline worker's fetches of what the page has just
  // loaded go to the server again.
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const ekran = await new Promise((gotowe) => x.stdio[3].once('data', (d) => gotowe(String(d).trim())));
  try {
    for (const prywatne of [false, true]) {
      // Once the offline worker is ready, the page asks for a file a first
      // visit does not fetch, which tells the server that the visit is over.
      const wlasny2 = await s.serwer(s.STRONA, 0,
        { wstawka: "navigator.serviceWorker.ready.then(() => fetch('JAK_GRAC.txt'))" });
      const dom = mkdtempSync(join(tmpdir(), 'tajemnice-minibrowser-'));
      const okno = spawn(MINIBROWSER, [...(prywatne ? ['--private'] : []), wlasny2.adres], {
        stdio: 'ignore',
        env: { ...process.env, DISPLAY: `:${ekran}`, HOME: dom, XDG_CACHE_HOME: join(dom, 'cache'),
          XDG_DATA_HOME: join(dom, 'data'), XDG_CONFIG_HOME: join(dom, 'config'),
          DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent' },
      });
      const koniec = () => wlasny2.wyslane.findIndex((w) => w.plik === 'JAK_GRAC.txt');
      for (let k = 0; k < 600 && koniec() < 0; k += 1) await new Promise((r) => setTimeout(r, 100));
      const gotowy = koniec() >= 0;
      okno.kill();
      await wlasny2.zamknij();
      rmSync(dom, { recursive: true, force: true });
      console.log(`WebKitGTK: a first visit${prywatne ? ' in a private window' : ''} fetches ` +
                  `${gotowy ? wyslanePliki(wlasny2.wyslane.slice(0, koniec())) : 'not measured (its offline worker was not ready in a minute)'}; ` +
                  'target each file once, at most 80,000 bytes');
    }
  } finally {
    x.kill();
  }
}

await wPuppeteerze('Chromium', s.przegladarka);
await wPuppeteerze('Firefox ESR', () => puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true }));
if (existsSync(WEBKIT) && MINIBROWSER !== undefined) {
  await wWebKicie();
} else {
  console.log('WebKitGTK: not measured (no WebKitWebDriver and its MiniBrowser)');
}
}
