// The game in a real browser: headless Chromium plays it in the page, and the
// screen is read as a screen reader reads it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import * as s from './strona.mjs';

const ZRZUTY = process.env.TAJEMNICE_ZRZUTY;  // where the screenshots go, if anywhere
if (ZRZUTY) mkdirSync(ZRZUTY, { recursive: true });
const POLSKIE = 'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ';
const REPORT = (kontekst) => [
  `${kontekst}: end of file`,
  'apparent state: unit 5 (unnamed)',
  'last format: list io',
  'lately reading sequential formatted external IO',
];

let serwer;
let przegladarka;

async function nowaGra() {
  const { strona, bledy } = await s.otworz(przegladarka, serwer.adres);
  await s.stanGry(strona, 'czeka');
  return { strona, bledy };
}

const zControl = (klawisz) => async (strona) => {
  await strona.keyboard.down('Control');
  await strona.keyboard.press(klawisz);
  await strona.keyboard.up('Control');
};
const klawisze = { 'Ctrl+C': zControl('KeyC'), 'Ctrl+D': zControl('KeyD') };

// Plays the steps, each at a moment the game waits: a line typed and sent
// with Enter, a key, or { pisz } typed without Enter. Returns the rows where
// the player's lines and the interrupt echoed.
async function zagraj(strona, kroki) {
  const echa = [];
  for (const krok of kroki) {
    await s.stanGry(strona, 'czeka');
    const wiersz = await s.wierszKursora(strona);
    if (typeof krok === 'object') {
      await strona.keyboard.type(krok.pisz);  // typed, not sent
    } else if (krok in klawisze) {
      await klawisze[krok](strona);
      if (krok === 'Ctrl+C') echa.push({ wiersz, tekst: '^C' });
    } else {
      await s.odpowiedz(strona, krok);
      echa.push({ wiersz, tekst: krok });
    }
  }
  return echa;
}

// The screen's lines less the player's echoed ones, which must hold what the
// player typed.
function bezEcha(linie, echa) {
  for (const { wiersz, tekst } of echa) assert.equal(linie[wiersz], tekst, `echo in row ${wiersz}`);
  const rzedy = new Set(echa.map((e) => e.wiersz));
  return linie.filter((_, i) => !rzedy.has(i));
}

async function stanStrony(strona) {
  return strona.evaluate(() => ({
    status: document.body.dataset.status,
    stan: document.getElementById('stan').textContent,
    jeszcze: !document.getElementById('jeszcze').hidden,
    fokus: document.activeElement?.id,
  }));
}

describe('the game in a web browser', () => {
  before(async () => {
    serwer = await s.serwer();
    przegladarka = await s.przegladarka();
  });
  after(async () => {
    await przegladarka?.close();
    await serwer?.zamknij();
  });

  test('the page is Polish and its title is the game\'s', async () => {
    const { strona } = await nowaGra();
    assert.equal(await strona.$eval('html', (h) => h.lang), 'pl');
    assert.equal(await strona.title(), 'Tajemnice WUDL');
    await strona.close();
  });

  test('the bundle carries the game\'s licence', async () => {
    const odpowiedz = await fetch(new URL('LICENSE', serwer.adres));
    assert.equal(odpowiedz.status, 200);
    const tekst = await odpowiedz.text();
    assert.match(tekst, /^MIT License/);
    assert.match(tekst, /the Tajemnice WUDL authors/);
  });

  test('the title screen shows as on the console, Polish letters included', async () => {
    const { strona, bledy } = await nowaGra();
    const rzedy = await s.ekran(strona);
    assert.equal(rzedy[1], ' W celu uzyskania trybu pełnego ekranu');
    assert.equal(rzedy[2], ' Naciśnij Alt+Enter.');
    assert.equal(rzedy[20], ' Naciśnij dowolny klawisz (a potem Enter).');
    // The console build's title screen, the 21 records before its first read.
    assert.deepEqual(rzedy.slice(0, 21), s.naKonsoli('').slice(0, 21));
    assert.deepEqual(rzedy.slice(21), ['', '', '', '']);
    if (ZRZUTY) await strona.screenshot({ path: join(ZRZUTY, 'tytul.png') });
    assert.deepEqual(bledy, []);
    await strona.close();
  });

  test('the console font draws every Polish letter itself, typed ones too', async () => {
    const { strona } = await nowaGra();
    // Each letter as a Polish keyboard gives it: a key that stands for it.
    const cdp = await strona.createCDPSession();
    for (const litera of POLSKIE) {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: litera, text: litera });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: litera });
    }
    const rzad = (await s.wierszKursora(strona)) -
      (await strona.evaluate(() => window.tajemnice.terminal.buffer.active.viewportY));
    assert.equal((await s.ekran(strona))[rzad], POLSKIE);
    // The fonts the browser drew the echoed row with, as its developer tools
    // tell them: the page's own face alone, with no fallback for any letter.
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const { nodeId } = await cdp.send('DOM.querySelector',
      { nodeId: root.nodeId, selector: `.xterm-rows > div:nth-child(${rzad + 1})` });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    assert.deepEqual(fonts.map((f) => f.isCustomFont), [true]);
    await strona.close();
  });

  test('the good ending, typed, shows what the console build writes', async () => {
    const odpowiedzi = readFileSync(new URL('../../tests/fuzz/korpus/gra/dobre_zakonczenie', import.meta.url), 'utf8')
      .split('\n').slice(0, -1);
    const { strona, bledy } = await nowaGra();
    const echa = await zagraj(strona, odpowiedzi.slice(0, 3));
    if (ZRZUTY) {
      await s.stanGry(strona, 'czeka');
      await s.ekran(strona);
      await strona.screenshot({ path: join(ZRZUTY, 'scena.png') });
    }
    echa.push(...await zagraj(strona, odpowiedzi.slice(3)));
    await s.stanGry(strona, 'koniec');
    const linie = await s.calyTekst(strona);
    assert.deepEqual(bezEcha(linie, echa), s.naKonsoli(odpowiedzi.join('\n') + '\n'));
    assert.deepEqual(await stanStrony(strona),
      { status: '0', stan: 'Koniec gry.', jeszcze: true, fokus: 'jeszcze' });
    assert.deepEqual(bledy, []);

    // Enter on the offer starts a new game at its title screen.
    await strona.keyboard.press('Enter');
    await s.stanGry(strona, 'czeka');
    const rzedy = await s.ekran(strona);
    assert.equal(rzedy[20], ' Naciśnij dowolny klawisz (a potem Enter).');
    assert.equal(await strona.evaluate(() => window.tajemnice.terminal.buffer.active.baseY), 0);
    assert.equal((await stanStrony(strona)).jeszcze, false);
    await strona.close();
  });

  // How a game ends other than by its story: the last lines on the screen
  // and the status the page shows.
  const konce = [
    {
      nazwa: 'a wrong letter gives the invalid-answer message, then the closing wait',
      kroki: ['x', 'e', 'q'],
      ogon: ['e', ' Zdecyduj się - albo grasz, albo wypisujesz głupoty.', 'q'],
      konsola: 'x\ne\nq\n',
      status: '0',
    },
    {
      nazwa: 'Ctrl+C at a prompt gives Interrupt and status 1',
      kroki: ['x', 'Ctrl+C'],
      ogon: ['^C', 'Interrupt'],
      status: '1',
    },
    {
      nazwa: 'Ctrl+D on an empty line ends the input: the four-line report',
      kroki: ['x', 'Ctrl+D'],
      ogon: REPORT('list in'),
      konsola: 'x\n',
      status: 'awaria',
    },
    {
      nazwa: 'Ctrl+D after text sends it as a last line without a line end',
      kroki: ['x', { pisz: 'a' }, 'Ctrl+D', 'Ctrl+D'],
      ogon: REPORT('read start'),
      status: 'awaria',
    },
  ];
  for (const przypadek of konce) {
    test(przypadek.nazwa, async () => {
      const { strona, bledy } = await nowaGra();
      const echa = await zagraj(strona, przypadek.kroki);
      await s.stanGry(strona, 'koniec');
      const linie = await s.calyTekst(strona);
      assert.deepEqual(linie.slice(-przypadek.ogon.length), przypadek.ogon);
      if (przypadek.konsola) assert.deepEqual(bezEcha(linie, echa), s.naKonsoli(przypadek.konsola));
      const stan = await stanStrony(strona);
      assert.equal(stan.status, przypadek.status);
      assert.ok(stan.jeszcze, 'the play-again offer is shown');
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

  test('Backspace edits the line on the screen and in what is sent, across a wrap', async () => {
    const { strona } = await nowaGra();
    const echa = await zagraj(strona, ['x']);
    await s.stanGry(strona, 'czeka');
    const wiersz = await s.wierszKursora(strona);
    const rzedy = async () => {
      const widok = await strona.evaluate(() => window.tajemnice.terminal.buffer.active.viewportY);
      return (await s.ekran(strona)).slice(wiersz - widok, wiersz - widok + 2);
    };
    const bs = async (n) => { for (let i = 0; i < n; i += 1) await strona.keyboard.press('Backspace'); };

    await strona.keyboard.type('x'.repeat(81));
    assert.deepEqual(await rzedy(), ['x'.repeat(80), 'x']);
    await bs(2);  // from the second row back into the last column of the first
    assert.deepEqual(await rzedy(), ['x'.repeat(79), '']);
    await strona.keyboard.type('y');  // into the last column, where the wrap waits
    await bs(1);
    await strona.keyboard.type('yz');
    assert.deepEqual(await rzedy(), ['x'.repeat(79) + 'y', 'z']);
    await bs(81);
    await strona.keyboard.type('e');
    await bs(1);
    assert.deepEqual(await rzedy(), ['', '']);
    // Only the letter typed last is sent: a, which the prologue accepts.
    echa.push(...await zagraj(strona, ['a']));
    await s.stanGry(strona, 'czeka');
    const konsola = s.naKonsoli('x\na\n');
    assert.deepEqual(bezEcha(await s.calyTekst(strona), echa), konsola.slice(0, -REPORT('').length));
    await strona.close();
  });

  test('a pasted line longer than one read takes still gives its first letter', async () => {
    const { strona } = await nowaGra();
    await zagraj(strona, ['x']);
    await s.stanGry(strona, 'czeka');
    const linia = `a${'x'.repeat(70000)}`;  // more than the reader takes at once
    await strona.evaluate((t) => window.tajemnice.terminal.paste(`${t}\n`), linia);
    await s.stanGry(strona, 'czeka');
    const rzedy = await s.ekran(strona);
    const kursor = (await s.wierszKursora(strona)) -
      (await strona.evaluate(() => window.tajemnice.terminal.buffer.active.viewportY));
    // The scene that a leads to, as the console build shows it.
    const konsola = s.naKonsoli(`x\n${linia}\n`).slice(0, -REPORT('').length);
    assert.deepEqual(rzedy.slice(kursor - 10, kursor), konsola.slice(-10));
    await strona.close();
  });

  test('Alt+Enter toggles full screen and sends nothing to the game', async () => {
    const { strona } = await nowaGra();
    const alt = async () => {
      await strona.keyboard.down('Alt');
      await strona.keyboard.press('Enter');
      await strona.keyboard.up('Alt');
    };
    await alt();
    await strona.waitForFunction(() => document.fullscreenElement !== null);
    await alt();
    await strona.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await strona.evaluate(() => document.body.dataset.gra), 'czeka');
    assert.equal(await s.wierszKursora(strona), 21);
    await strona.close();
  });
});
