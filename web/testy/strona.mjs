// What the page's tests and its benchmark share: a static server for the
// bundle on 127.0.0.1, the browser (headless Chromium or Firefox driven by
// puppeteer-core, or WebKitGTK over WebDriver under Xvfb), the page's
// transcript read line by line, and the console build's transcript for the
// same answers.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { spawnSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

export const STRONA = process.env.TAJEMNICE_STRONA ?? new URL('../../build-web/strona', import.meta.url).pathname;
// The engine the page is played in: chromium, firefox or webkit, and its
// program (for WebKit, its WebDriver server).
export const SILNIK = process.env.TAJEMNICE_SILNIK ?? 'chromium';
const PROGRAMY = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr', webkit: '/usr/bin/WebKitWebDriver' };
export const PROGRAM = process.env.TAJEMNICE_PRZEGLADARKA ?? PROGRAMY[SILNIK];

const RODZAJE = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the bundle's files, nothing else, on a free port of 127.0.0.1 (the
// same port again when given, for a server that comes back); `wstawka`, a
// script put at the start of each page's head (a benchmark's clock). It notes
// each file it sends, in `wyslane`: its bytes, and what the browser fetched
// it for (its Sec-Fetch-Dest: 'document', 'script', 'style', ...; 'empty'
// for a script's own fetch).
export async function serwer(katalog = STRONA, port = 0, { wstawka } = {}) {
  const wyslane = [];
  const s = createServer(async (zadanie, odpowiedz) => {
    const sciezka = normalize(decodeURIComponent(new URL(zadanie.url, 'http://x').pathname));
    const plik = join(katalog, sciezka.endsWith('/') ? `${sciezka}index.html` : sciezka);
    try {
      let tresc = await readFile(plik);
      wyslane.push({ plik: plik.slice(katalog.length + 1), tresc, po: zadanie.headers['sec-fetch-dest'] });
      if (wstawka && extname(plik) === '.html') tresc = String(tresc).replace('<head>', `<head><script>${wstawka}</script>`);
      // As a static file server does: the file's type and when it last changed.
      odpowiedz.writeHead(200, {
        'Content-Type': RODZAJE[extname(plik)] ?? 'application/octet-stream',
        'Last-Modified': (await stat(plik)).mtime.toUTCString(),
      });
      odpowiedz.end(tresc);
    } catch {
      // An empty page (one that holds a test's frame).
      odpowiedz.writeHead(404, { 'Content-Type': 'text/html; charset=utf-8' });
      odpowiedz.end();
    }
  });
  await new Promise((gotowe) => s.listen(port, '127.0.0.1', gotowe));
  return {
    adres: `http://127.0.0.1:${s.address().port}/`,
    port: s.address().port,
    wyslane,
    zamknij: () => new Promise((r) => { s.close(r); s.closeAllConnections(); }),
  };
}

// The browser installed on the machine: headless Chromium (as root it runs
// only without its sandbox), headless Firefox over WebDriver BiDi, or
// WebKitGTK's own browser under a display of its own. Firefox and WebKit
// reach the network through a proxy that is not there, so that a page that
// needed more than the test's server on 127.0.0.1 would show it (Chromium's
// requests are watched instead, see otworz). The benchmark names an engine
// besides the tests' one, and its program.
export async function przegladarka(silnik = SILNIK, program = PROGRAM) {
  if (silnik === 'webkit') return (await import('./webdriver.mjs')).uruchom(program, { proxy: NIGDZIE });
  if (silnik === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: program,
      headless: true,
      protocolTimeout: 60000,
      extraPrefsFirefox: {
        'network.proxy.type': 1,
        'network.proxy.http': NIGDZIE.host,
        'network.proxy.http_port': NIGDZIE.port,
        'network.proxy.ssl': NIGDZIE.host,
        'network.proxy.ssl_port': NIGDZIE.port,
        'network.proxy.allow_hijacking_localhost': false,
      },
    });
  }
  const args = ['--headless=new', '--window-size=1000,800', '--force-color-profile=srgb'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: program, args, headless: true });
}
// Port 9, discard: nothing listens there on a test machine.
const NIGDZIE = { host: '127.0.0.1', port: 9 };

// Opens the page. Unless `siec` is left on, Chromium's requests to anywhere
// but the test's server fail, so a page that needed the network would show
// it (a page whose requests are watched bypasses its offline worker, so the
// offline test leaves them alone). A page opened from a file is not watched.
export async function otworz(przegladarka, adres, { widok, siec = false } = {}) {
  // A context of its own: no storage left by another test (a game to resume).
  const kontekst = await przegladarka.createBrowserContext();
  const strona = await kontekst.newPage();
  strona.close = () => kontekst.close();
  await strona.setViewport(widok ?? { width: 1000, height: 800 });
  // What the page leaves on the browser's console: uncaught errors, and any
  // error or warning written there.
  const bledy = [];
  strona.on('pageerror', (blad) => bledy.push(String(blad)));
  strona.on('console', (w) => {
    if (['error', 'warn', 'warning'].includes(w.type())) bledy.push(`${w.type()}: ${w.text()}`);
  });
  if (!siec && SILNIK === 'chromium' && adres.startsWith('http')) {
    await strona.setRequestInterception(true);
    strona.on('request', (z) => (z.url().startsWith(adres) ? z.continue() : z.abort()));
  }
  await strona.goto(adres);
  return { strona, bledy };
}

// Puts a line into the focused field at once, as a paste does.
export async function wklej(strona, tekst) {
  if (SILNIK === 'chromium') {
    const cdp = await strona.createCDPSession();
    await cdp.send('Input.insertText', { text: tekst });
    await cdp.detach();
  } else {
    await strona.evaluate((t) => document.execCommand('insertText', false, t), tekst);
  }
}

// Waits for the page's state: 'czeka' (the game waits for an answer),
// 'koniec' (it has ended).
export async function stanGry(strona, stan, timeout = 30000) {
  await strona.waitForSelector(`body[data-gra="${stan}"]`, { timeout });
}

// The transcript's lines as the page shows them: what the game wrote, without
// the player's answers.
export function linie(strona) {
  return strona.$$eval('#zapis .wiersz:not(.echo)', (w) => w.map((e) => e.textContent));
}

// The player's answers as the transcript shows them.
export function echa(strona) {
  return strona.$$eval('#zapis .echo', (w) => w.map((e) => e.textContent));
}

// Types a line into the answer field and sends it with Enter, as the player
// does; then waits for the game to wait again or to end.
export async function odpowiedz(strona, tekst) {
  await strona.focus('#odpowiedz');
  if (tekst !== '') await strona.keyboard.type(tekst);
  await strona.keyboard.press('Enter');
  await strona.waitForSelector('body[data-gra="czeka"], body[data-gra="koniec"]');
}

export async function zagraj(strona, odpowiedzi) {
  for (const o of odpowiedzi) {
    await stanGry(strona, 'czeka');
    await odpowiedz(strona, o);
  }
}

// What the console build of the game writes for the same input, decoded from
// code page 852 by the system's iconv: standard output, then standard error,
// line by line.
export function naKonsoli(wejscie) {
  const exe = process.env.TAJEMNICE_EXE ?? new URL('../../build/test/tajemnice', import.meta.url).pathname;
  const gra = spawnSync(exe, [], { input: wejscie });
  const linie = (bajty) => spawnSync('iconv', ['-f', 'CP852', '-t', 'UTF-8'], { input: bajty })
    .stdout.toString('utf8').split('\n').slice(0, -1);
  return { linie: [...linie(gra.stdout), ...linie(gra.stderr)], status: gra.status, sygnal: gra.signal };
}
