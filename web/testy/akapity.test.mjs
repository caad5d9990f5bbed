// What the WebAssembly game hands the page with each record: run in node with
// a console of the test's own in place of the page, along the ways through
// the story, every record of standard output comes with whether its
// paragraph goes on, as the line's mark in the game's sources says, and
// every record of standard error with false.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';

const zrodla = new URL('../../', import.meta.url);
const korpus = (nazwa) => readFileSync(new URL(`tests/fuzz/korpus/gra/${nazwa}`, zrodla), 'utf8');

// Every literal line of the scenes and the title screen, with its mark:
// "..."_d where the paragraph goes on, "..."_t where it does not.
function znaki() {
  const pliki = readdirSync(new URL('scenes/', zrodla)).filter((p) => p.endsWith('.hpp'))
    .map((p) => new URL(`scenes/${p}`, zrodla));
  pliki.push(new URL('story/ekran_tytulowy.hpp', zrodla));
  const wynik = new Map();
  for (const plik of pliki) {
    for (const [, tekst, znak] of readFileSync(plik, 'utf8').matchAll(/"((?:[^"\\]|\\.)*)"_([td])\b/g)) {
      const wiersz = tekst.replace(/\\(.)/g, '$1');
      assert.ok(!wynik.has(wiersz) || wynik.get(wiersz) === znak, `"${wiersz}" is marked both ways`);
      wynik.set(wiersz, znak);
    }
  }
  return wynik;
}

// Plays the game on the answers, in a node of its own (the runtime ends the
// game by throwing its exit status out of the read that was waiting, which
// only the page's own handler takes, or by the abort after the input ended),
// and returns what it handed over.
function zagraj(wejscie) {
  const wynik = spawnSync(process.execPath, ['-e', `(${biegacz})()`], {
    input: wejscie,
    encoding: 'utf8',
    env: { ...process.env, TAJEMNICE_GRA: `${process.env.TAJEMNICE_STRONA}/tajemnice.js` },
  });
  assert.equal(wynik.status, 0, wynik.stderr);
  return JSON.parse(wynik.stdout);
}

// The game with a console in place of the page's: the answers from standard
// input, and each call of pisz kept with all its arguments but the first two.
function biegacz() {
  const fs = require('node:fs');
  process.on('unhandledRejection', (wyjatek) => {
    if (wyjatek?.name !== 'ExitStatus' && !(wyjatek instanceof WebAssembly.RuntimeError)) throw wyjatek;
  });
  globalThis.window = globalThis;
  globalThis.document = { currentScript: { src: 'file:///tajemnice.js' } };
  const utworz = new Function(`${fs.readFileSync(process.env.TAJEMNICE_GRA, 'utf8')}\nreturn createTajemnice;`)();
  const odpowiedzi = [...fs.readFileSync(0)];
  const zapis = [];
  const koniec = () => process.stdout.write(JSON.stringify(zapis));
  utworz({
    konsola: {
      pisz(strumien, bajty, ...reszta) {
        zapis.push({ strumien, tekst: new TextDecoder().decode(bajty), reszta });
      },
      async czytaj(ile) {
        const linia = odpowiedzi.indexOf(10);
        const n = Math.min(ile, linia < 0 ? odpowiedzi.length : linia + 1);
        return Uint8Array.from(odpowiedzi.splice(0, n));
      },
      awaria() {},
    },
    onExit: koniec,
    onAbort: koniec,
  }).catch(() => {});
}

const ZNAKI = znaki();
// The four endings and the scenes between them, and an input that ends at
// the prologue, whose report comes on standard error.
const DROGI = [
  ...['dobre_zakonczenie', 'petla_bez_jablek', 'powrot_do_domu', 'winda_i_okno', 'srebrne_zjedzone']
    .map((nazwa) => [nazwa, korpus(nazwa)]),
  ['the input ended at the prologue', 'x\n'],
];

for (const [droga, wejscie] of DROGI) {
  test(`each record of ${droga} tells whether its paragraph goes on`, () => {
    const zapis = zagraj(wejscie);
    assert.ok(zapis.some((r) => r.reszta[0] === true), 'some paragraph goes on');
    for (const { strumien, tekst, reszta } of zapis) {
      assert.equal(reszta.length, 1, `one more argument with "${tekst}"`);
      const wiersz = tekst.replace(/^ /, '').replace(/\n$/, '');
      const dalej = strumien === 1 && tekst.startsWith(' ') && ZNAKI.get(wiersz) === 'd';
      assert.equal(reszta[0], dalej, `stream ${strumien}: "${tekst}"`);
    }
  });
}
