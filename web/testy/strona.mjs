// What the page's tests and its benchmark share: a static server for the
// bundle on 127.0.0.1, headless Chromium driven by puppeteer-core, and the
// screen read the way a screen reader reads it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { spawnSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

export const STRONA = process.env.TAJEMNICE_STRONA ?? new URL('../../build-web/strona', import.meta.url).pathname;
export const CHROMIUM = process.env.TAJEMNICE_CHROMIUM ?? '/usr/bin/chromium';

const RODZAJE = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
};

// Serves the bundle's files, nothing else, on a free port of 127.0.0.1.
export async function serwer(katalog = STRONA) {
  const s = createServer(async (zadanie, odpowiedz) => {
    const sciezka = normalize(decodeURIComponent(new URL(zadanie.url, 'http://x').pathname));
    const plik = join(katalog, sciezka.endsWith('/') ? `${sciezka}index.html` : sciezka);
    try {
      const tresc = await readFile(plik);
      odpowiedz.writeHead(200, { 'Content-Type': RODZAJE[extname(plik)] ?? 'application/octet-stream' });
      odpowiedz.end(tresc);
    } catch {
      odpowiedz.writeHead(404);
      odpowiedz.end();
    }
  });
  await new Promise((gotowe) => s.listen(0, '127.0.0.1', gotowe));
  return { adres: `http://127.0.0.1:${s.address().port}/`, zamknij: () => new Promise((r) => s.close(r)) };
}

// Headless Chromium, the one installed on the machine (as root it runs only
// without its sandbox). Requests to anywhere but the test's server fail, so
// a page that needed the network would show it.
export async function przegladarka() {
  const args = ['--headless=new', '--window-size=1000,800'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, args, headless: true });
}

export async function otworz(przegladarka, adres) {
  const strona = await przegladarka.newPage();
  await strona.setViewport({ width: 1000, height: 800 });
  const bledy = [];
  strona.on('pageerror', (blad) => bledy.push(String(blad)));
  await strona.setRequestInterception(true);
  strona.on('request', (z) => (z.url().startsWith(adres) ? z.continue() : z.abort()));
  await strona.goto(adres);
  return { strona, bledy };
}

// Waits for the page's state: 'czeka' (the game waits for a line), 'koniec'.
export async function stanGry(strona, stan, timeout = 30000) {
  await strona.waitForSelector(`body[data-gra="${stan}"]`, { timeout });
}

// The visible 25 rows as a screen reader finds them in the terminal (its
// accessibility tree), without the blanks at their ends that no screen shows. xterm refreshes those rows at most
// once a second: this waits until they show the lines the terminal holds.
export async function ekran(strona) {
  await strona.waitForFunction(() => {
    const t = window.tajemnice.terminal;
    const b = t.buffer.active;
    const rzedy = document.querySelectorAll('.xterm-accessibility-tree > [role="listitem"]');
    if (rzedy.length !== t.rows) return false;
    for (let i = 0; i < t.rows; i += 1) {
      const linia = b.getLine(b.viewportY + i)?.translateToString(true) ?? '';
      if (rzedy[i].textContent !== (linia || '\u00a0')) return false;
      if (rzedy[i].getAttribute('aria-posinset') !== String(b.viewportY + i + 1)) return false;
    }
    return true;
  }, { timeout: 15000, polling: 100 });
  return strona.$$eval('.xterm-accessibility-tree > [role="listitem"]', (rzedy) =>
    rzedy.map((r) => (r.textContent === '\u00a0' ? '' : r.textContent.replace(/ +$/, ''))));
}

// Every line the terminal has shown, scrollback included, up to the cursor:
// read 25 rows at a time while the view scrolls down from the top, as a
// reader scrolls back through the game.
export async function calyTekst(strona) {
  const ile = await strona.evaluate(() => {
    const b = window.tajemnice.terminal.buffer.active;
    return b.baseY + b.cursorY + (b.cursorX > 0 ? 1 : 0);
  });
  const wiersze = [];
  for (let od = 0; od < ile; od += 25) {
    await strona.evaluate((n) => window.tajemnice.terminal.scrollToLine(n), od);
    const widok = await strona.evaluate(() => window.tajemnice.terminal.buffer.active.viewportY);
    const rzedy = await ekran(strona);
    wiersze.push(...rzedy.slice(od - widok, od - widok + Math.min(25, ile - od)));
  }
  await strona.evaluate(() => window.tajemnice.terminal.scrollToBottom());
  return wiersze;
}

// The row of the buffer where the player's next line will echo.
export function wierszKursora(strona) {
  return strona.evaluate(() => {
    const b = window.tajemnice.terminal.buffer.active;
    return b.baseY + b.cursorY;
  });
}

// Types a line and Enter, as the player does.
export async function odpowiedz(strona, tekst) {
  await strona.keyboard.type(tekst);
  await strona.keyboard.press('Enter');
}

// What the console build of the game writes for the same input, decoded from
// code page 852 by the system's iconv: standard output, then standard error,
// as lines without the blanks a screen cannot show at their ends.
export function naKonsoli(wejscie) {
  const exe = process.env.TAJEMNICE_EXE ?? new URL('../../build/tajemnice', import.meta.url).pathname;
  const gra = spawnSync(exe, [], { input: wejscie });
  const linie = (bajty) => {
    const tekst = spawnSync('iconv', ['-f', 'CP852', '-t', 'UTF-8'], { input: bajty }).stdout.toString('utf8');
    return tekst.split('\n').slice(0, -1).map((l) => l.replace(/ +$/, ''));
  };
  return [...linie(gra.stdout), ...linie(gra.stderr)];
}
