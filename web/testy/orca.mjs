// A private desktop with a screen reader, for the page's tests: Xvfb on a
// display of its own, a session bus of its own (the accessibility bus comes
// up on it when asked for), a small window manager, speech-dispatcher whose
// only voice appends each utterance to a file, and Orca, whose own record of
// what it hands that voice is what the tests read. The browsers run on
// that display as a player's would, with their accessibility on; the input
// is the X server's own (xdotool), so Orca hears the keys as it hears a
// player's. Everything lives in one temporary folder and goes with it.
import { spawn, spawnSync } from 'node:child_process';
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as czekaj } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';

export const PROGRAMY = ['Xvfb', 'dbus-daemon', 'matchbox-window-manager', 'speech-dispatcher', 'orca', 'xdotool'];
const jest = (program) => spawnSync('sh', ['-c', `command -v ${program}`]).status === 0;
// The programs of the desktop that are not installed.
export const brakuje = () => PROGRAMY.filter((p) => !jest(p));

const SYGNALY = ['SIGINT', 'SIGTERM', 'SIGHUP'];
const SZEROKOSC = 1280;
const WYSOKOSC = 1024;

// Reads a child's descriptor 3 up to its first line end: what Xvfb and
// dbus-daemon write there once they are ready.
function pierwszaLinia(dziecko, co, limit = 20000) {
  return new Promise((gotowe, blad) => {
    let tekst = '';
    const zegar = setTimeout(() => blad(new Error(`${co} did not start`)), limit);
    dziecko.stdio[3].on('data', (d) => {
      tekst += d;
      if (tekst.includes('\n')) {
        clearTimeout(zegar);
        gotowe(tekst.split('\n')[0].trim());
      }
    });
    dziecko.on('exit', (kod) => blad(new Error(`${co} ended (${kod})`)));
  });
}

async function doCzasu(warunek, co, limit) {
  const koniec = Date.now() + limit;
  while (!warunek()) {
    if (Date.now() > koniec) throw new Error(`${co}: timed out`);
    await czekaj(100);
  }
}

// What Orca has said, as its own record tells it: each utterance it hands
// its voice, in order, one after another. The voice's file is not what is
// read: speech-dispatcher's generic module now and then writes, after an
// utterance, the tail of an older one that was left in its buffer, which
// nobody said. An entry of the record begins with the time at a line's
// start; the lines of a long one go on indented by as much.
const WPIS = /\n(?=\d\d:\d\d:\d\d\.\d{6} - )/;
const WYPOWIEDZ = /^[\d:.]+ - SPEECH OUTPUT: '([\s\S]*)'(?:\s*\{[^{}]*\})?\s*$/;
const WCIECIE = /\n {18}/g;
const CALA = /^[\d:.]+ - SPEECH OUTPUT: '[\s\S]*'\s*\{[^{}]*\}\n$/;
class Mowa {
  constructor(plik) {
    this.plik = plik;
    this.przeczytane = 0;
    this.dekoder = new TextDecoder();
    this.reszta = '';  // the entry being written
    this.wypowiedzi = [];
  }

  // Reads what the record has gained since it was last read.
  odswiez() {
    if (!existsSync(this.plik)) return;
    const rozmiar = statSync(this.plik).size;
    if (rozmiar <= this.przeczytane) return;
    const bajty = Buffer.alloc(rozmiar - this.przeczytane);
    const plik = openSync(this.plik, 'r');
    try {
      readSync(plik, bajty, 0, bajty.length, this.przeczytane);
    } finally {
      closeSync(plik);
    }
    this.przeczytane = rozmiar;
    const wpisy = (this.reszta + this.dekoder.decode(bajty, { stream: true })).split(WPIS);
    this.reszta = wpisy.pop();
    // The last entry is whole once its line ends after the voice's settings.
    if (CALA.test(this.reszta)) {
      wpisy.push(this.reszta);
      this.reszta = '';
    }
    for (const w of wpisy) {
      const m = WYPOWIEDZ.exec(w);
      if (m) this.wypowiedzi.push(m[1].replace(WCIECIE, '\n'));
    }
  }

  dlugosc() {
    this.odswiez();
    return this.wypowiedzi.length;
  }

  // A mark of now, for what is said from here on.
  znacznik() { return this.dlugosc(); }

  // What was said after the mark, an utterance a line.
  od(znacznik) {
    this.odswiez();
    return this.wypowiedzi.slice(znacznik).map((w) => `${w}\n`).join('');
  }

  // Waits for speech after the mark to begin (up to `poczatek` ms) and,
  // where `az` is given, for what is said after the mark to satisfy it (up
  // to `limit` ms: a screen reader on a loaded machine may pause between a
  // key's echo and the scene), and then to settle: `cisza` ms from then and
  // from the last utterance without a new one (within `limit` ms in all).
  // Returns what was said after the mark.
  async poCiszy(znacznik, { poczatek = 10000, cisza = 1500, limit = 60000, az } = {}) {
    const start = Date.now();
    const gotowe = () => this.dlugosc() !== znacznik && (!az || az(this.od(znacznik)));
    const doKiedy = start + (az ? limit : poczatek);
    while (!gotowe() && Date.now() < doKiedy) await czekaj(50);
    let dlugosc = this.dlugosc();
    let zmiana = Date.now();
    while (dlugosc !== znacznik && Date.now() - zmiana < cisza && Date.now() - start < limit) {
      await czekaj(50);
      const teraz = this.dlugosc();
      if (teraz !== dlugosc) {
        dlugosc = teraz;
        zmiana = Date.now();
      }
    }
    return this.od(znacznik);
  }
}

// speech-dispatcher's setup in the session's folder: its only output module
// the generic one, whose command appends the text to a file, Polish and
// English in UTF-8, a long utterance in pieces of up to 10,000 characters,
// and the sound (which nothing plays) to ALSA's null device.
function konfiguracjaMowy(katalog, plik) {
  mkdirSync(join(katalog, 'modules'), { recursive: true });
  writeFileSync(join(katalog, 'speechd.conf'), [
    `LogDir "${join(katalog, 'log')}"`,
    'LogLevel 3',
    'AudioOutputMethod "alsa"',
    'AudioALSADevice "null"',
    'AddModule "plik" "sd_generic" "plik.conf"',
    'DefaultModule plik',
    'DefaultLanguage "pl"',
    '',
  ].join('\n'));
  writeFileSync(join(katalog, 'modules', 'plik.conf'), [
    // The module puts the text in place of $DATA, its quotes escaped for
    // the shell's single quotes.
    `GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> ${plik}"`,
    'GenericMaxChunkLength 10000',
    'AddVoice "pl" "male1" "pl"',
    'AddVoice "en" "male1" "en"',
    'GenericLanguage "pl" "pl" "utf-8"',
    'GenericLanguage "en" "en" "utf-8"',
    'GenericLanguage "en-US" "en" "utf-8"',
    '',
  ].join('\n'));
}

// Starts the desktop and Orca, and waits for Orca to speak. `zamknij()` ends
// every process it started (each is the leader of a group of its own, so
// their children go too) and removes the folder.
export async function pulpit() {
  const katalog = mkdtempSync(join(tmpdir(), 'tajemnice-orca-'));
  const procesy = [];
  const sciezki = {
    dom: join(katalog, 'dom'),
    run: join(katalog, 'run'),
    mowa: join(katalog, 'mowa.txt'),
    speechd: join(katalog, 'speechd'),
    bin: join(katalog, 'bin'),
  };
  mkdirSync(sciezki.dom);
  // Orca will not start while the same user runs another Orca anywhere on
  // the machine (it asks pgrep for one by name); this one is alone in its
  // session, so its pgrep finds no other.
  mkdirSync(sciezki.bin);
  // Orca writes its record through a buffer, which would hold back what it
  // said last until it has more to write: the record is written line by
  // line instead.
  writeFileSync(join(sciezki.bin, 'sitecustomize.py'), [
    'import builtins, os',
    '_open = builtins.open',
    'def _po_linii(plik, tryb="r", buforowanie=-1, *reszta, **nazwane):',
    '    if plik == os.environ.get("TAJEMNICE_ZAPIS_ORKI") and "w" in tryb:',
    '        buforowanie = 1',
    '    return _open(plik, tryb, buforowanie, *reszta, **nazwane)',
    'builtins.open = _po_linii',
    '',
  ].join('\n'));
  writeFileSync(join(sciezki.bin, 'pgrep'),
    '#!/bin/sh\ncase " $* " in *" -x orca "*) exit 1 ;; esac\nexec /usr/bin/pgrep "$@"\n', { mode: 0o755 });
  mkdirSync(sciezki.run, { mode: 0o700 });
  konfiguracjaMowy(sciezki.speechd, sciezki.mowa);
  const env = {
    PATH: `${sciezki.bin}:${process.env.PATH}`,
    HOME: sciezki.dom,
    XDG_RUNTIME_DIR: sciezki.run,
    XDG_CONFIG_HOME: join(sciezki.dom, '.config'),
    XDG_DATA_HOME: join(sciezki.dom, '.local', 'share'),
    XDG_CACHE_HOME: join(sciezki.dom, '.cache'),
    TMPDIR: katalog,
    LANG: 'C.UTF-8',
    GNOME_ACCESSIBILITY: '1',
  };
  const uruchom = (program, argumenty, stdio = 'ignore') => {
    const p = spawn(program, argumenty, { env, detached: true, stdio });
    p.on('error', () => {});
    procesy.push(p);
    return p;
  };
  let zamkniety = false;
  const zabij = (sygnal) => {
    for (const p of procesy) {
      try { process.kill(-p.pid, sygnal); } catch { /* gone already */ }
    }
  };
  // Whatever ends the tests (their end, a failure, a timeout's signal)
  // ends the desktop too.
  const przyWyjsciu = () => zabij('SIGKILL');
  const naSygnal = (sygnal) => {
    zabij('SIGKILL');
    process.kill(process.pid, sygnal);
  };
  process.on('exit', przyWyjsciu);
  for (const s of SYGNALY) process.once(s, naSygnal);
  const zamknij = async () => {
    if (zamkniety) return;
    zamkniety = true;
    zabij('SIGTERM');
    await czekaj(500);
    zabij('SIGKILL');
    process.off('exit', przyWyjsciu);
    for (const s of SYGNALY) process.off(s, naSygnal);
    rmSync(katalog, { recursive: true, force: true });
  };
  try {
    const x = uruchom('Xvfb', ['-displayfd', '3', '-screen', '0', `${SZEROKOSC}x${WYSOKOSC}x24`,
      '-nolisten', 'tcp'], ['ignore', 'ignore', 'ignore', 'pipe']);
    env.DISPLAY = `:${await pierwszaLinia(x, 'Xvfb')}`;
    const dbus = uruchom('dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=3',
      `--address=unix:path=${join(katalog, 'bus')}`], ['ignore', 'ignore', 'ignore', 'pipe']);
    env.DBUS_SESSION_BUS_ADDRESS = await pierwszaLinia(dbus, 'dbus-daemon');
    uruchom('matchbox-window-manager', ['-use_titlebar', 'no']);
    uruchom('speech-dispatcher', ['-s', '-t', '0', '-C', sciezki.speechd]);
    await doCzasu(() => existsSync(join(sciezki.run, 'speech-dispatcher', 'speechd.sock')),
      'speech-dispatcher', 20000);
    // Orca's record of what it does, where what it says is read.
    const zapisOrki = process.env.TAJEMNICE_ORCA_LOG ?? join(katalog, 'orca.log');
    env.TAJEMNICE_ZAPIS_ORKI = zapisOrki;
    env.PYTHONPATH = sciezki.bin;
    uruchom('orca', [`--debug-file=${zapisOrki}`]);
    const mowa = new Mowa(zapisOrki);
    // Orca says it is on once it has found its voice.
    await doCzasu(() => mowa.dlugosc() > 0, 'Orca', 60000);
    await mowa.poCiszy(0, { cisza: 1000 });
    return { env, mowa, katalog, zamknij, x: (...a) => xdotool(env, ...a) };
  } catch (blad) {
    await zamknij();
    throw blad;
  }
}

function xdotool(env, ...argumenty) {
  const wynik = spawnSync('xdotool', argumenty, { env, encoding: 'utf8', timeout: 10000 });
  if (wynik.status !== 0) throw new Error(`xdotool ${argumenty.join(' ')}: ${wynik.stderr}`);
  return wynik.stdout;
}

// A browser on the desktop, its window the whole screen, its accessibility
// on: 'chromium' or 'firefox'.
export async function przegladarka(pulpit, rodzaj, program) {
  const profil = join(pulpit.katalog, `profil-${rodzaj}-${Date.now()}`);
  const wspolne = { headless: false, executablePath: program, env: pulpit.env, userDataDir: profil,
    defaultViewport: null, protocolTimeout: 60000 };
  if (rodzaj === 'chromium') {
    const args = ['--force-renderer-accessibility', '--kiosk', '--no-first-run',
      `--window-size=${SZEROKOSC},${WYSOKOSC}`, '--window-position=0,0', '--password-store=basic', '--disable-features=Translate'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return puppeteer.launch({ ...wspolne, args });
  }
  return puppeteer.launch({ ...wspolne, browser: 'firefox', args: ['--kiosk'],
    extraPrefsFirefox: { 'accessibility.force_disabled': 0 } });
}

// The middle of an element of the page, on the screen, scrolled into view
// first where it is not, as a player would.
export async function naEkranie(strona, wybor) {
  return strona.$eval(wybor, (e) => {
    let r = e.getBoundingClientRect();
    if (r.top < 0 || r.bottom > window.innerHeight) {
      e.scrollIntoView({ block: 'center', behavior: 'instant' });
      r = e.getBoundingClientRect();
    }
    const x0 = window.mozInnerScreenX ?? window.screenX + (window.outerWidth - window.innerWidth) / 2;
    const y0 = window.mozInnerScreenY ?? window.screenY + window.outerHeight - window.innerHeight;
    return { x: Math.round(x0 + r.left + r.width / 2), y: Math.round(y0 + r.top + r.height / 2) };
  });
}

// A click of the X server's pointer on an element of the page.
export async function kliknij(pulpit, strona, wybor) {
  const { x, y } = await naEkranie(strona, wybor);
  pulpit.x('mousemove', String(x), String(y), 'click', '1');
}

// Keys typed on the X server's keyboard: a text, then keys by name.
export function wpisz(pulpit, tekst) {
  if (tekst !== '') pulpit.x('type', '--delay', '30', tekst);
}
export function klawisz(pulpit, ...nazwy) {
  pulpit.x('key', '--delay', '30', ...nazwy);
}
