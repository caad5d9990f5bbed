// The game in a real browser: Chromium, Firefox or WebKit (as TAJEMNICE_SILNIK
// says) plays it in the page as a player does (typing into the answer field,
// tapping choices, pressing keys), and what the page shows is compared with
// what the console build of the game writes for the same answers.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import * as s from './strona.mjs';

const ZRZUTY = process.env.TAJEMNICE_ZRZUTY;  // where the screenshots go, if anywhere
if (ZRZUTY) mkdirSync(ZRZUTY, { recursive: true });
const zrzut = async (strona, nazwa) => {
  if (ZRZUTY) await strona.screenshot({ path: join(ZRZUTY, `${nazwa}.png`), fullPage: false });
};
const POLSKIE = 'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ';
const RAPORT = [
  'list in: end of file',
  'apparent state: unit 5 (unnamed)',
  'last format: list io',
  'lately reading sequential formatted external IO',
];
const korpus = (nazwa) => readFileSync(new URL(`../../tests/fuzz/korpus/gra/${nazwa}`, import.meta.url), 'utf8')
  .split('\n').slice(0, -1);
// The prologue's lines whose paragraph goes on in the next, as its source
// marks them ("..."_d), each as the page shows it, after the record's blank.
const PROLOG_DALEJ = new Set([...readFileSync(new URL('../../scenes/przybycie.hpp', import.meta.url), 'utf8')
  .matchAll(/"((?:[^"\\]|\\.)*)"_d\b/g)].map(([, t]) => ` ${t.replace(/\\(.)/g, '$1')}`));
const wejscie = (odpowiedzi) => odpowiedzi.map((o) => `${o}\n`).join('');

const DOM = korpus('powrot_do_domu');

// What only Chromium's developer tools reach: its accessibility tree (the
// page's live region as a screen reader gets it), the fonts a node is drawn with,
// emulated forced colours and reduced motion. A row that needs them runs in
// Chromium alone; a row that only checks with them does so in Chromium.
const CDP = s.SILNIK === 'chromium';
const tylkoW = (...silniki) => (silniki.includes(s.SILNIK) ? {} : { skip: `for ${silniki.join(' and ')} only` });

// The four endings of the story, each by a way that reaches it.
const ZAKONCZENIA = [
  { nazwa: 'the good ending', odpowiedzi: korpus('dobre_zakonczenie') },
  { nazwa: 'the way home before the exam', odpowiedzi: DOM },
  { nazwa: 'the adventure that was a dream', odpowiedzi: korpus('petla_bez_jablek') },
  { nazwa: 'the exam that will not run away', odpowiedzi: ['x', 'a', 'a', 'a', 'b', 'a', 'a', 'a', 'a', 'a'] },
];

let serwer;
let przegladarka;
let axe;

async function nowaGra(opcje, adres = serwer.adres) {
  const { strona, bledy } = await s.otworz(przegladarka, adres, opcje);
  await s.stanGry(strona, 'czeka');
  return { strona, bledy };
}

const zControl = (klawisz) => async (strona) => {
  await strona.keyboard.down('Control');
  await strona.keyboard.press(klawisz);
  await strona.keyboard.up('Control');
};
const ctrlC = zControl('KeyC');
const ctrlD = zControl('KeyD');

async function stanStrony(strona) {
  return strona.evaluate(() => ({
    gra: document.body.dataset.gra,
    stan: document.getElementById('stan').textContent,
    fokus: document.activeElement?.id,
    pole: !document.getElementById('wejscie').hidden,
  }));
}

// What the page tells a screen reader, as Chromium's accessibility tree holds
// it: the text of its one live region for scenes, its blank lines left out as
// a screen reader leaves them. The transcript is no live region: what changes
// there is read by nobody unasked.
async function doCzytnika(strona) {
  const cdp = await strona.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const wezly = new Map(nodes.map((n) => [n.nodeId, n]));
  const wlasnosci = (n) => Object.fromEntries((n.properties ?? []).map((p) => [p.name, p.value.value]));
  const zywe = nodes.filter((n) => wlasnosci(n).live === 'polite' && !n.ignored && n.role?.value !== 'status');
  assert.equal(zywe.length, 1, 'one live region tells of the scenes');
  assert.equal(zywe[0].name?.value ?? '', '', 'it has no name to read out');
  const teksty = [];
  const idz = (w) => {
    if (!w) return;
    if (w.role?.value === 'StaticText' && !w.ignored) teksty.push(w.name.value);
    for (const id of w.childIds ?? []) idz(wezly.get(id));
  };
  idz(zywe[0]);
  return teksty.filter((t) => t.trim() !== '');
}

// Texts as a screen reader speaks them: the words in order, whatever the
// pieces (a paragraph said as one text, a menu line of two buttons as two).
const slowami = (teksty) => teksty.join(' ').split(/\s+/).filter((t) => t !== '').join(' ');
// The console build's lines for the answers: all of them where the page's
// game has ended, and where it waits for more, all but the report of the
// input that ended there.
async function oczekiwane(strona, odpowiedzi) {
  const { linie } = s.naKonsoli(wejscie(odpowiedzi));
  if ((await stanStrony(strona)).gra === 'koniec') return linie;
  assert.deepEqual(linie.slice(-RAPORT.length), RAPORT);
  return linie.slice(0, -RAPORT.length);
}

// What a screen reader is to say after the answers: the scene the last of
// them led to, as the console build writes it, its title drawing (a picture
// of asterisks and capital Is) said by the game's name.
const RYSUNEK = /^ [ *I]*[*I][ *I]*$/;
async function doPowiedzenia(strona, odpowiedzi) {
  const przed = odpowiedzi.length === 0 ? [] : s.naKonsoli(wejscie(odpowiedzi.slice(0, -1))).linie.slice(0, -RAPORT.length);
  const scena = (await oczekiwane(strona, odpowiedzi)).slice(przed.length);
  const rysunek = scena.findIndex((l) => RYSUNEK.test(l));
  return slowami(rysunek < 0 ? scena : [...scena.slice(0, rysunek), 'Tajemnice WUDL',
    ...scena.slice(rysunek).filter((l) => !RYSUNEK.test(l))]);
}

// What the page hands a screen reader from now on: each piece added to its
// live region for scenes (what goes from it is said by nobody).
const sledzGlos = (strona) => strona.evaluate(() => {
  const glos = document.querySelector('[aria-live="polite"]:not([role])');
  window.doGlosu = [];
  window.sledzenieGlosu?.disconnect();
  window.sledzenieGlosu = new MutationObserver((zmiany) => {
    for (const z of zmiany) {
      for (const n of z.addedNodes) window.doGlosu.push(n.textContent);
    }
  });
  window.sledzenieGlosu.observe(glos, { childList: true, subtree: true, characterData: true });
});
const glosem = (strona) => strona.evaluate(() => window.doGlosu);
// What the live region for scenes holds now.
const wGlosie = (strona) => strona.evaluate(() => document.querySelector('[aria-live="polite"]:not([role])').textContent);

// Whether any part of the transcript stands in a live region.
const zapisNaZywo = (strona) => strona.evaluate(() => document.querySelector('#zapis')
  .closest('[aria-live], [role="log"], [role="status"], [role="alert"]') !== null ||
  document.querySelector('#zapis [aria-live], #zapis [role="log"], #zapis [role="status"], #zapis [role="alert"]') !== null);

describe('the game in a web browser', () => {
  before(async () => {
    serwer = await s.serwer();
    przegladarka = await s.przegladarka();
    axe = readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
  });
  after(async () => {
    await przegladarka?.close();
    await serwer?.zamknij();
  });

  test('the page is Polish, its title the game\'s, and the bundle carries the licence', async () => {
    const { strona, bledy } = await nowaGra();
    assert.equal(await strona.$eval('html', (h) => h.lang), 'pl');
    assert.equal(await strona.title(), 'Tajemnice WUDL');
    // The answer field takes the line as typed: nothing capitalised,
    // corrected or completed.
    assert.deepEqual(await strona.$eval('#odpowiedz', (p) => [p.type, p.autocapitalize,
      p.getAttribute('autocorrect'), p.spellcheck, p.autocomplete, document.activeElement === p]),
    ['text', 'none', 'off', false, 'off', true]);
    const licencja = await (await fetch(new URL('LICENSE', serwer.adres))).text();
    assert.match(licencja, /^MIT License/);
    const jak = await (await fetch(new URL('JAK_GRAC.txt', serwer.adres))).text();
    assert.match(jak, /index\.html/);
    assert.doesNotMatch(jak, /@PROJECT_VERSION@/);
    assert.doesNotMatch(jak, /[^\r]\n/, 'every line ends with CR LF');
    assert.deepEqual(bledy, []);
    await strona.close();
  });

  // Each ending typed answer by answer: after each answer a screen reader is
  // handed the new scene, whole, in order, its menu last, once, as one piece,
  // and no part of the transcript is a live region; at the end the page
  // shows exactly the console build's lines and says in words that the game
  // is over.
  for (const { nazwa, odpowiedzi } of ZAKONCZENIA) {
    test(`${nazwa}, typed, shows what the console build writes, each new scene told once, whole`, async () => {
      const konsola = s.naKonsoli(wejscie(odpowiedzi));
      assert.equal(konsola.status, 0, 'the console build reaches an ending');
      const { strona, bledy } = await nowaGra();
      assert.equal(await zapisNaZywo(strona), false, 'the transcript is no live region');
      if (CDP) assert.equal(slowami(await doCzytnika(strona)), await doPowiedzenia(strona, []));
      for (const [i, o] of odpowiedzi.entries()) {
        await s.stanGry(strona, 'czeka');
        await sledzGlos(strona);
        await s.odpowiedz(strona, o);
        const gdzie = `after answer ${i + 1}`;
        const powiedziane = await glosem(strona);
        assert.equal(powiedziane.length, 1, `${gdzie}: one piece told, not ${JSON.stringify(powiedziane)}`);
        assert.equal(slowami(powiedziane), await doPowiedzenia(strona, odpowiedzi.slice(0, i + 1)), gdzie);
        if (CDP) assert.equal(slowami(await doCzytnika(strona)), slowami(powiedziane), gdzie);
      }
      await s.stanGry(strona, 'koniec');
      assert.deepEqual(await s.linie(strona), konsola.linie);
      assert.deepEqual(await s.echa(strona), odpowiedzi);
      const stan = await stanStrony(strona);
      assert.match(stan.stan, /^Koniec gry\./);
      assert.equal(stan.fokus, 'jeszcze');
      assert.equal(stan.pole, false);
      assert.deepEqual(await strona.$$eval('#wejscie, #odpowiedz, #wyslij', (e) => e.map((x) => x.getClientRects().length)),
        [0, 0, 0], 'the field and its button are gone from the page');
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

  // The prologue and its menu on screens small and large: nothing cut off,
  // nothing to scroll sideways, the font never below its readable minimum,
  // and the lines exactly as on the console where there is room, each on a
  // row of its own; where there is not, the lines of a paragraph flow as one
  // text: no row of it ends where the next word would have fitted.
  const WIDOKI = [
    { nazwa: '320x568', widok: { width: 320, height: 568 }, plynie: true },
    { nazwa: '320x568 with the text spaced out', widok: { width: 320, height: 568 }, odstepy: true },
    { nazwa: '375x667 phone', widok: { width: 375, height: 667, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }, plynie: true },
    { nazwa: '667x375 phone on its side', widok: { width: 667, height: 375, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
    { nazwa: '768x1024', widok: { width: 768, height: 1024 }, caly: true },
    { nazwa: '1280x900', widok: { width: 1280, height: 900 }, caly: true },
    { nazwa: '1280x900 at 200 %', widok: { width: 640, height: 450, deviceScaleFactor: 2 } },
    { nazwa: '1280x900 at 400 %', widok: { width: 320, height: 225, deviceScaleFactor: 4 }, plynie: true },
  ];
  // The text spacing a reader may set (line height 1.5, letters 0.12 em
  // apart, words 0.16 em, paragraphs 2 em), as a user's style sheet sets it.
  const ODSTEPY = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
    word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;
  // A fingertip's width, 1 cm, in CSS pixels (96 to the inch).
  const OPUSZEK = 96 / 2.54;
  for (const { nazwa, widok, caly, odstepy, plynie } of WIDOKI) {
    test(`at ${nazwa} every character of the title and the prologue is on screen`, async () => {
      const { strona } = await nowaGra({ widok });
      if (odstepy) await strona.addStyleTag({ content: ODSTEPY });
      await s.zagraj(strona, ['x']);
      if (odstepy) await zrzut(strona, 'odstepy-320');
      // Measured as the player sees it, once the page has fitted the title's
      // drawing to the new spacing (in the frame after the one that sees its
      // size change): WebKit may have drawn no frame yet when the answer's
      // scene is in.
      const pomiar = await strona.evaluate(async () => {
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 0))));
        const scena = [...document.querySelectorAll('.scena')].at(-1);
        const szer = document.documentElement.clientWidth;
        const poza = [];
        const rzedy = [];
        const linie = [];
        let zawiniete = 0;
        let czcionka = Infinity;
        for (const w of document.querySelectorAll('#zapis .wiersz')) {
          if (w.closest('.scena') === scena) czcionka = Math.min(czcionka, parseFloat(getComputedStyle(w).fontSize));
          const zakres = document.createRange();
          zakres.selectNodeContents(w);
          const prostokaty = [...zakres.getClientRects()].filter((p) => p.width > 0);
          if (new Set(prostokaty.map((p) => Math.round(p.top))).size > 1) zawiniete += 1;
          if (prostokaty.length > 0) {
            rzedy.push(Math.round(prostokaty[0].top));
            linie.push({ tekst: w.textContent, od: Math.round(prostokaty[0].top), do: Math.round(prostokaty.at(-1).top) });
          }
          // Each character that shows: a blank that hangs at the end of a row
          // where a paragraph flows on is no character out of view.
          const tekst = document.createTreeWalker(w, NodeFilter.SHOW_TEXT);
          for (let t = tekst.nextNode(); t; t = tekst.nextNode()) {
            for (const m of t.data.matchAll(/\S+/g)) {
              const z = document.createRange();
              z.setStart(t, m.index);
              z.setEnd(t, m.index + m[0].length);
              for (const p of z.getClientRects()) if (p.left < 0 || p.right > szer + 0.5) poza.push(w.textContent);
            }
          }
        }
        // Each paragraph's words, row by row: a row that ends early, with
        // room for a blank and the next row's first word, has not flowed.
        // A word is where its letters are drawn: WebKit gives a word that
        // starts a row after a blank hanging at the end of the row before
        // (white-space: pre-wrap) one more rect, an empty one at that end.
        const krotkie = [];
        for (const akapit of scena.querySelectorAll('.akapit')) {
          const slowa = [];
          for (const w of akapit.querySelectorAll('.wiersz')) {
            for (const m of w.textContent.matchAll(/\S+/g)) {
              const zakres = document.createRange();
              zakres.setStart(w.firstChild, m.index);
              zakres.setEnd(w.firstChild, m.index + m[0].length);
              slowa.push({ slowo: m[0], p: [...zakres.getClientRects()].find((p) => p.width > 0) });
            }
          }
          const prawa = akapit.getBoundingClientRect().right;
          slowa.forEach(({ slowo, p }, i) => {
            const nast = slowa[i + 1];
            if (!nast || Math.round(nast.p.top) === Math.round(p.top)) return;
            const znak = p.width / slowo.length;
            if (p.right + znak + nast.p.width <= prawa + 0.5) krotkie.push(`${slowo} / ${nast.slowo}`);
          });
        }
        const [c, n] = ['cofnij', 'nowa'].map((id) => document.getElementById(id).getBoundingClientRect());
        return {
          odstep: Math.hypot(Math.max(0, n.left - c.right, c.left - n.right), Math.max(0, n.top - c.bottom, c.top - n.bottom)),
          przewijanie: document.documentElement.scrollWidth - szer,
          poza,
          zawiniete,
          rzedy,
          linie,
          krotkie,
          akapity: scena.querySelectorAll('.akapit').length,
          czcionka,
          menu: scena.querySelectorAll('button.wybor').length,
        };
      });
      assert.equal(pomiar.przewijanie, 0, 'no sideways scrolling');
      assert.deepEqual(pomiar.poza, []);
      assert.ok(pomiar.czcionka >= 14, `font ${pomiar.czcionka} px`);
      assert.equal(pomiar.menu, 2);
      assert.ok(pomiar.odstep >= OPUSZEK, `Cofnij ${pomiar.odstep.toFixed(1)} px from Nowa gra`);
      if (caly) {
        assert.equal(pomiar.zawiniete, 0, 'no line wraps where there is room');
        assert.ok(pomiar.rzedy.every((r, i) => i === 0 || r > pomiar.rzedy[i - 1]), 'each line on a row of its own');
      }
      if (plynie) {
        assert.ok(pomiar.akapity > 0, 'the prologue has a paragraph');
        assert.deepEqual(pomiar.krotkie, [], 'rows of a paragraph that end early');
        // A line after one whose paragraph ends starts a row of its own.
        const zlaczone = pomiar.linie.filter((l, i) => i > 0 && !PROLOG_DALEJ.has(pomiar.linie[i - 1].tekst) &&
          l.od <= pomiar.linie[i - 1].do).map((l) => l.tekst);
        assert.deepEqual(zlaczone, [], 'lines run on into the paragraph before');
      }
      if (nazwa.includes('400')) await zrzut(strona, 'zoom-400');
      await strona.close();
    });
  }

  test('a phone player sees the title, taps a choice, and reaches an end', async () => {
    const { strona, bledy } = await nowaGra({ widok: WIDOKI[1].widok });
    await zrzut(strona, 'telefon-tytul');
    await s.zagraj(strona, ['x']);
    await zrzut(strona, 'telefon-scena');
    await strona.tap('button.wybor[data-litera="b"]');
    await s.stanGry(strona, 'czeka');
    assert.deepEqual(await s.echa(strona), ['x', 'b']);
    // The choices answered are plain text again.
    assert.equal(await strona.$$eval('#wczesniej button, #zapis button.wybor', (b) => b.length), 0);
    assert.deepEqual(await s.linie(strona), await oczekiwane(strona, ['x', 'b']));
    await s.zagraj(strona, DOM.slice(2));
    await s.stanGry(strona, 'koniec');
    await zrzut(strona, 'telefon-koniec');
    assert.deepEqual(await s.linie(strona), await oczekiwane(strona, DOM));
    // The offer under the end starts a new game at its title screen.
    await strona.tap('#jeszcze');
    await s.stanGry(strona, 'czeka');
    assert.deepEqual(await s.linie(strona), await oczekiwane(strona, []));
    assert.deepEqual(await s.echa(strona), []);
    assert.equal(await strona.$eval('#jeszcze', (b) => b.hidden), true);
    assert.deepEqual(bledy, []);
    await strona.close();
  });

  // Each wait has something to tap: a choice where the scene has a menu (its
  // own button also where two choices share a line, the line that carries
  // it on included), a Dalej where it has none (the title, the scenes that go
  // on by themselves, each wait at an end). An ending played by a finger
  // alone on a phone: in the corpora x, q and z stand for "any line", which
  // a tap on Dalej sends as the letter a. After each tap the focus is in the
  // answer field, which asks for no on-screen keyboard until it is tapped
  // itself; at the end the focus is on the offer of another game.
  const DOTYKIEM = [
    { nazwa: 'the good ending', odpowiedzi: korpus('dobre_zakonczenie') },
    { nazwa: 'the adventure that was a dream', odpowiedzi: korpus('petla_bez_jablek') },
    { nazwa: 'the way home before the exam', odpowiedzi: DOM },
  ];
  for (const { nazwa, odpowiedzi } of DOTYKIEM) {
    test(`${nazwa}, tapped, shows what the console build writes`, async () => {
      const { strona, bledy } = await nowaGra({ widok: WIDOKI[1].widok });
      const wyslane = odpowiedzi.map((o) => (/^[xqz]$/.test(o) ? 'a' : o));
      for (const [i, o] of odpowiedzi.entries()) {
        await s.stanGry(strona, 'czeka');
        const gdzie = `answer ${i + 1}`;
        const dalej = /^[xqz]$/.test(o);
        assert.equal(await strona.$$eval('#dziennik button.dalej', (b) => b.length), dalej ? 1 : 0,
          `${gdzie}: a Dalej where there is no menu, and only there`);
        // A choice on a line of its own is tapped on the last line of it as
        // the console shows it: the lines after it indented beyond the
        // record's blank carry it on.
        const cel = dalej ? await strona.$('#dziennik button.dalej') : await strona.evaluateHandle((litera) => {
          const linie = [...document.querySelectorAll('#dziennik .wiersz')];
          let n = linie.findIndex((w) => new RegExp(`^ +${litera}\\. `).test(w.textContent));
          // Two choices on one line: the choice's own button.
          if (n < 0 || linie[n].querySelector('button')) {
            return document.querySelector(`#dziennik button.wybor[data-litera="${litera}"]`);
          }
          while (/^  +\S/.test(linie[n + 1]?.textContent ?? '') && !/^ +[a-z]\. /.test(linie[n + 1].textContent)) n += 1;
          return linie[n];
        }, o);
        assert.ok(await cel.evaluate((e) => e !== null), `${gdzie}: something to tap for ${o}`);
        const echa = (await s.echa(strona)).length;
        await cel.tap();
        await strona.waitForFunction((n) => document.querySelectorAll('#zapis .echo').length > n &&
          ['czeka', 'koniec'].includes(document.body.dataset.gra), { timeout: 5000 }, echa);
        if (i + 1 < odpowiedzi.length) {
          assert.deepEqual(await strona.evaluate(() => [document.activeElement?.id, document.activeElement?.inputMode]),
            ['odpowiedz', 'none'], `${gdzie}: the focus in the field, no keyboard`);
        }
      }
      await s.stanGry(strona, 'koniec');
      assert.deepEqual(await s.linie(strona), s.naKonsoli(wejscie(wyslane)).linie);
      assert.deepEqual(await s.echa(strona), wyslane);
      assert.equal((await stanStrony(strona)).fokus, 'jeszcze');
      if (nazwa === 'the good ending') await zrzut(strona, 'telefon-dobry-koniec');
      // A new game, and a tap on the field brings its keyboard.
      await strona.tap('#jeszcze');
      await s.stanGry(strona, 'czeka');
      await strona.tap('#odpowiedz');
      assert.notEqual(await strona.$eval('#odpowiedz', (p) => p.inputMode), 'none', 'a tap on the field, its keyboard');
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

  // Where the view stands: at the opening, the answer field in it; after an
  // answer, a scene that fits whole with the field under it, and one taller
  // than the view (with the field under it) with its start at the top; at an
  // end, the focused offer of another game whole, its focus ring included.
  // The view is what the visual viewport shows (on a phone, what the
  // keyboard leaves).
  const PRZEWIJANIE = [
    { nazwa: 'the title at 200 %', widok: WIDOKI.at(-2).widok, odpowiedzi: [], gdzie: 'pole' },
    { nazwa: 'the title at 400 %', widok: WIDOKI.at(-1).widok, odpowiedzi: [], gdzie: 'pole' },
    { nazwa: 'a scene that fits, after an answer', widok: WIDOKI.at(-3).widok, odpowiedzi: ['x'], gdzie: 'cala' },
    { nazwa: 'a scene taller than the view, after an answer', widok: WIDOKI.at(-1).widok, odpowiedzi: ['x'], gdzie: 'poczatek' },
    { nazwa: 'the end on a 375x667 phone', widok: WIDOKI[2].widok, odpowiedzi: DOM, gdzie: 'fokus' },
    // A visual viewport half the window's height, as a phone's keyboard
    // leaves it (here by zooming in, which needs Chromium's own protocol).
    {
      nazwa: 'a scene that fits the window but not the visual viewport',
      widok: WIDOKI.at(-3).widok, skala: 2, odpowiedzi: ['x'], gdzie: 'poczatek', chromium: true,
    },
  ];
  for (const { nazwa, widok, skala, odpowiedzi, gdzie, chromium } of PRZEWIJANIE) {
    test(`where the view stands: ${nazwa}`, chromium ? tylkoW('chromium') : {}, async () => {
      const { strona } = await nowaGra({ widok });
      if (skala) {
        const cdp = await strona.createCDPSession();
        await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: skala });
      }
      await s.zagraj(strona, odpowiedzi);
      if (gdzie === 'fokus') {
        await s.stanGry(strona, 'koniec');
        await zrzut(strona, 'telefon-koniec-fokus');
      }
      const m = await strona.evaluate(() => {
        const v = window.visualViewport ?? { offsetTop: 0, height: window.innerHeight };
        const w = (r) => ({ gora: r.top - v.offsetTop, dol: r.bottom - v.offsetTop });
        const f = document.activeElement;
        const st = getComputedStyle(f);
        const ring = parseFloat(st.outlineWidth) + parseFloat(st.outlineOffset);
        const rf = f.getBoundingClientRect();
        return {
          widok: v.height,
          scena: w([...document.querySelectorAll('.scena')].at(-1).getBoundingClientRect()),
          pole: w(document.getElementById('wejscie').getBoundingClientRect()),
          fokus: { id: f.id, gora: rf.top - ring - v.offsetTop, dol: rf.bottom + ring - v.offsetTop },
        };
      });
      const wWidoku = (r) => r.gora >= -0.5 && r.dol <= m.widok + 0.5;
      if (gdzie === 'pole') assert.ok(wWidoku(m.pole), `the field ${JSON.stringify(m.pole)} in a view of ${m.widok}`);
      if (gdzie === 'cala') {
        assert.ok(wWidoku(m.scena) && wWidoku(m.pole), JSON.stringify(m));
        assert.ok(m.pole.gora >= m.scena.dol - 0.5, 'the field under the scene');
      }
      if (gdzie === 'poczatek') {
        assert.ok(m.pole.dol - m.scena.gora > m.widok, 'the scene and the field under it are taller than the view');
        assert.ok(Math.abs(m.scena.gora) <= 1, `the scene starts at ${m.scena.gora}`);
      }
      if (gdzie === 'fokus') {
        assert.equal(m.fokus.id, 'jeszcze');
        assert.ok(wWidoku(m.fokus), `the focused button ${JSON.stringify(m.fokus)} in a view of ${m.widok}`);
      }
      await strona.close();
    });
  }

  // Every line of a choice belongs to its button, a line indented under the
  // choice's text included, and a tap anywhere on it sends its letter.
  const WYBORY = [
    {
      nazwa: 'two choices of a line each',
      odpowiedzi: ['x'],
      wybory: { a: ['      a. Przechodzisz przez bramę'], b: ['      b. Wracasz do domu'] },
    },
    {
      nazwa: 'a choice that goes on in a second line',
      odpowiedzi: korpus('petla_bez_jablek').slice(0, 16),
      wybory: { a: ['       a. Wracasz do rozwidlenia i idziesz prawym', '          korytarzem'], b: ['       b. Idziesz dalej'] },
    },
  ];
  for (const { nazwa, odpowiedzi, wybory } of WYBORY) {
    test(`the choices as buttons: ${nazwa}`, async () => {
      const { strona, bledy } = await nowaGra();
      await s.zagraj(strona, odpowiedzi);
      const przyciski = await strona.$$eval('button.wybor', (b) => Object.fromEntries(b.map((e) =>
        [e.dataset.litera, [...e.querySelectorAll('.wiersz')].map((w) => w.textContent)])));
      assert.deepEqual(przyciski, wybory);
      const [litera, linie] = Object.entries(wybory).find(([, l]) => l.length > 1) ?? Object.entries(wybory)[0];
      const ostatnia = await strona.evaluateHandle((l, t) => [...document.querySelectorAll(`button.wybor[data-litera="${l}"] .wiersz`)]
        .find((w) => w.textContent === t), litera, linie.at(-1));
      await ostatnia.asElement().click();
      await s.stanGry(strona, 'czeka');
      assert.deepEqual(await s.echa(strona), [...odpowiedzi, litera]);
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

  // The icons a phone puts on its home screen: PNG, at the sizes they are
  // named with; the maskable ones fill their square (a mask may cut any
  // shape from it) and keep the drawing inside the circle every mask leaves
  // whole, 80 % of the side across.
  test('the manifest names PNG icons of 192 and 512 px, maskable, and the page one of 180 px for a phone', async () => {
    const { strona } = await nowaGra();
    const manifest = await (await fetch(new URL('manifest.webmanifest', serwer.adres))).json();
    const dotyk = await strona.$eval('link[rel="apple-touch-icon"]', (l) => ({ src: l.getAttribute('href'), sizes: l.getAttribute('sizes') }));
    const ikony = [...manifest.icons.filter((i) => i.type === 'image/png'), { ...dotyk, type: 'image/png', purpose: 'any' }];
    assert.deepEqual(ikony.map((i) => [i.sizes, i.purpose.split(' ').includes('maskable')]),
      [['192x192', true], ['512x512', true], ['180x180', false]]);
    for (const ikona of ikony) {
      const bajty = Buffer.from(await (await fetch(new URL(ikona.src, serwer.adres))).arrayBuffer());
      assert.deepEqual([...bajty.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], `${ikona.src} is a PNG`);
      const wynik = await strona.evaluate(async (src) => {
        const obraz = new Image();
        obraz.src = src;
        await obraz.decode();
        const plotno = document.createElement('canvas');
        [plotno.width, plotno.height] = [obraz.naturalWidth, obraz.naturalHeight];
        const c = plotno.getContext('2d');
        c.drawImage(obraz, 0, 0);
        const { data } = c.getImageData(0, 0, plotno.width, plotno.height);
        const n = plotno.width;
        const tlo = data.slice(0, 4).join();
        let pelna = true;
        let pozaKolem = 0;
        for (let y = 0; y < n; y += 1) {
          for (let x = 0; x < n; x += 1) {
            const i = (y * n + x) * 4;
            if (data[i + 3] !== 255) pelna = false;
            const r = Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2);
            if (r > 0.4 * n && data.slice(i, i + 4).join() !== tlo) pozaKolem += 1;
          }
        }
        return { rozmiar: `${plotno.width}x${plotno.height}`, pelna, pozaKolem };
      }, ikona.src);
      assert.equal(wynik.rozmiar, ikona.sizes, ikona.src);
      assert.ok(wynik.pelna, `${ikona.src} fills its square`);
      if (ikona.purpose.includes('maskable')) assert.equal(wynik.pozaKolem, 0, `${ikona.src}: the drawing inside the circle`);
    }
    await strona.close();
  });

  test('axe-core finds nothing on the title, a scene and the end, AAA contrast included', async () => {
    const { strona } = await nowaGra();
    await strona.addScriptTag({ content: axe });
    const sprawdz = async (gdzie) => {
      const wynik = await strona.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
        rules: { 'color-contrast-enhanced': { enabled: true } },
      }));
      const bledy = wynik.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
      assert.deepEqual(bledy, [], gdzie);
      assert.ok(wynik.passes.some((p) => p.id === 'color-contrast-enhanced'), 'AAA contrast was checked');
    };
    await sprawdz('the title');
    await s.zagraj(strona, ['x']);
    await strona.focus('button.wybor');
    await sprawdz('a scene');
    await s.zagraj(strona, DOM.slice(1));
    await s.stanGry(strona, 'koniec');
    await sprawdz('the end');
    await strona.close();
  });

  test('the focus ring stands out, the report lines are English, the font has every Polish letter', async () => {
    const { strona } = await nowaGra();
    await s.zagraj(strona, ['x']);
    // The focus ring of the field and of a choice: at least 3:1 on black.
    const kontrast = (kolor) => {
      const [r, g, b] = kolor.match(/\d+/g).slice(0, 3).map((c) => {
        const v = Number(c) / 255;
        return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      });
      return (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05) / 0.05;
    };
    for (const wybor of ['#odpowiedz', 'button.wybor', '#nowa']) {
      await strona.focus(wybor);
      if (wybor !== '#odpowiedz') {
        // A ring shows for the keyboard's focus: reach the control by Tab.
        await strona.keyboard.down('Shift');
        await strona.keyboard.press('Tab');
        await strona.keyboard.up('Shift');
        await strona.keyboard.press('Tab');
      }
      const ring = await strona.$eval(wybor, (e) => {
        const st = getComputedStyle(e);
        return { styl: st.outlineStyle, szer: parseFloat(st.outlineWidth), kolor: st.outlineColor };
      });
      assert.notEqual(ring.styl, 'none', wybor);
      assert.ok(ring.szer >= 2, wybor);
      assert.ok(kontrast(ring.kolor) >= 3, `${wybor}: ${ring.kolor}`);
    }
    await strona.focus('#odpowiedz');
    await ctrlD(strona);
    await s.stanGry(strona, 'koniec');
    const jezyki = await strona.$$eval('#zapis .wiersz', (w) => w.filter((e) => e.lang === 'en').map((e) => e.textContent));
    assert.deepEqual(jezyki, RAPORT);
    // The fonts the browser drew the Polish letters with, as its developer
    // tools tell them: the page's own face alone, with no fallback.
    if (!CDP) return strona.close();
    // The letters are laid out before the question: the developer tools
    // name only the fonts of text already laid out, and their answer can
    // come before the next frame would have done it.
    await strona.evaluate((t) => {
      const w = document.querySelector('#pomoc');
      w.textContent = t;
      return w.getBoundingClientRect().width;
    }, POLSKIE);
    const cdp = await strona.createCDPSession();
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#pomoc' });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    assert.deepEqual(fonts.map((f) => [f.isCustomFont, f.glyphCount]), [[true, POLSKIE.length]]);
    await strona.close();
  });

  // Under forced colours the choices have a frame, in normal colours none;
  // in both no two lines overlap. Forcing colours needs Chromium's own
  // protocol (`chromium`).
  const KOLORY = [
    { nazwa: 'under forced colours', wymuszone: true, chromium: true },
    { nazwa: 'in normal colours', wymuszone: false },
  ];
  for (const { nazwa, wymuszone, chromium } of KOLORY) test(`${nazwa} no two lines overlap, and the choices ${wymuszone ? 'show as buttons' : 'have no frame'}`, chromium ? tylkoW('chromium') : {}, async () => {
    const { strona } = await nowaGra();
    if (wymuszone) {
      const cdp = await strona.createCDPSession();
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    }
    await s.zagraj(strona, ['x']);
    if (wymuszone) await zrzut(strona, 'wymuszone-kolory');
    const { nachodza, obramowania } = await strona.evaluate(() => {
      const pola = [...document.querySelectorAll('.wiersz, label, input, button, #stan, #pomoc, h1')]
        .map((e) => ({ t: e.textContent.slice(0, 30), r: e.getBoundingClientRect() }))
        .filter((p) => p.r.height > 0 && p.r.width > 0);
      const wynik = [];
      for (let i = 0; i < pola.length; i += 1) {
        for (let j = i + 1; j < pola.length; j += 1) {
          const a = pola[i].r;
          const b = pola[j].r;
          const zawiera = (x, y) => x.left <= y.left && x.right >= y.right && x.top <= y.top && x.bottom >= y.bottom;
          if (zawiera(a, b) || zawiera(b, a)) continue;  // a line inside its button
          const nakladka = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
          const obok = Math.min(a.right, b.right) - Math.max(a.left, b.left);
          if (nakladka > 1 && obok > 1) wynik.push(`${pola[i].t} / ${pola[j].t}`);
        }
      }
      const b = getComputedStyle(document.querySelector('button.wybor'));
      const widoczny = !/^rgba\(.*, 0\)$|^transparent$/.test(b.borderTopColor);
      return { nachodza: wynik, obramowania: b.borderTopStyle !== 'none' && parseFloat(b.borderTopWidth) > 0 && widoczny };
    });
    assert.deepEqual(nachodza, []);
    assert.equal(obramowania, wymuszone);
    assert.equal(await strona.evaluate(() => matchMedia('(forced-colors: active)').matches), wymuszone);
    await strona.close();
  });

  test('under reduced motion nothing animates', tylkoW('chromium'), async () => {
    const { strona } = await nowaGra();
    await strona.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await strona.evaluate(() => {
      window.ruch = 0;
      for (const z of ['animationstart', 'transitionstart']) document.addEventListener(z, () => { window.ruch += 1; }, true);
    });
    await s.zagraj(strona, ['x']);
    await strona.hover('button.wybor');
    await strona.focus('#cofnij');
    assert.equal(await strona.evaluate(() => document.getAnimations().length + window.ruch), 0);
    assert.equal(await strona.evaluate(() => getComputedStyle(document.documentElement).scrollBehavior), 'auto');
    await strona.close();
  });

  // The answer reader's syntax typed into the field: after the answer the
  // input ends (Ctrl+D) and the page shows what the console build writes for
  // the same bytes.
  const SKLADNIA = [
    { nazwa: 'a letter', linia: 'a' },
    { nazwa: 'a letter after a blank', linia: ' a' },
    { nazwa: 'two values', linia: 'a, b' },
    { nazwa: 'a quoted letter', linia: "'a'" },
    { nazwa: 'a repeat count', linia: '2*a' },
    { nazwa: 'a null value', linia: ',' },
    { nazwa: 'a pasted line of 70,001 characters', linia: `b${'x'.repeat(70000)}`, wklej: true },
  ];
  for (const { nazwa, linia, wklej } of SKLADNIA) {
    test(`the reader's syntax in the field: ${nazwa}`, async () => {
      const { strona, bledy } = await nowaGra();
      await s.zagraj(strona, ['x']);
      await strona.focus('#odpowiedz');
      if (wklej) {
        await s.wklej(strona, linia);
      } else {
        await strona.keyboard.type(linia);
      }
      assert.equal(await strona.$eval('#odpowiedz', (p) => p.value.length), linia.length);
      await strona.keyboard.press('Enter');
      await strona.waitForSelector('body[data-gra="czeka"], body[data-gra="koniec"]');
      if ((await stanStrony(strona)).gra === 'czeka') {
        await strona.focus('#odpowiedz');
        await ctrlD(strona);
        await s.stanGry(strona, 'koniec');
      }
      assert.deepEqual(await s.linie(strona), s.naKonsoli(`x\n${linia}\n`).linie);
      assert.deepEqual(await s.echa(strona), ['x', linia]);
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

  // The keys: how each ends the game or does not.
  const KLAWISZE = [
    {
      nazwa: 'Ctrl+C with a selection copies and keeps the game',
      zrob: async (strona) => {
        await strona.evaluate(() => {
          const zakres = document.createRange();
          zakres.selectNodeContents(document.querySelector('.scena:last-child .wiersz:nth-child(2)'));
          getSelection().removeAllRanges();
          getSelection().addRange(zakres);
        });
        await ctrlC(strona);
      },
      gra: 'czeka',
      ogon: s.naKonsoli('x\n').linie.slice(0, -RAPORT.length).slice(-2),
    },
    {
      nazwa: 'Ctrl+C with the field\'s text selected keeps the game',
      zrob: async (strona) => {
        await strona.focus('#odpowiedz');
        await strona.keyboard.type('ab');
        await strona.$eval('#odpowiedz', (p) => p.select());
        await ctrlC(strona);
      },
      gra: 'czeka',
      ogon: s.naKonsoli('x\n').linie.slice(0, -RAPORT.length).slice(-2),
    },
    {
      nazwa: 'Ctrl+C with nothing selected interrupts, said in plain words',
      zrob: ctrlC,
      gra: 'koniec',
      ogon: ['Interrupt'],
      stan: /^Gra przerwana\./,
    },
    {
      nazwa: 'Ctrl+D on the empty field ends the input: the console\'s report',
      zrob: async (strona) => { await strona.focus('#odpowiedz'); await ctrlD(strona); },
      gra: 'koniec',
      konsola: 'x\n',
      stan: /^Gra zakończyła się błędem wejścia\./,
      // A reload comes back to that end, the game ending as it replays.
      wznow: true,
    },
    {
      nazwa: 'Ctrl+D after text sends it without a line end; again, the input ends',
      zrob: async (strona) => {
        await strona.focus('#odpowiedz');
        await strona.keyboard.type('a');
        await ctrlD(strona);
        await s.stanGry(strona, 'czeka');
        await ctrlD(strona);
      },
      gra: 'koniec',
      konsola: 'x\na',
      stan: /^Gra zakończyła się błędem wejścia\./,
    },
  ];
  for (const k of KLAWISZE) {
    test(k.nazwa, async () => {
      const { strona, bledy } = await nowaGra();
      await s.zagraj(strona, ['x']);
      await k.zrob(strona);
      await s.stanGry(strona, k.gra);
      const linie = await s.linie(strona);
      if (k.ogon) assert.deepEqual(linie.slice(-k.ogon.length), k.ogon);
      if (k.konsola) assert.deepEqual(linie, s.naKonsoli(k.konsola).linie);
      const stan = await stanStrony(strona);
      if (k.stan) {
        assert.match(stan.stan, k.stan);
        assert.doesNotMatch(stan.stan, /\d|status/, 'no status number');
      }
      if (k.wznow) {
        await strona.reload();
        await s.stanGry(strona, k.gra);
        assert.deepEqual(await s.linie(strona), linie);
      }
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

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
    assert.equal((await stanStrony(strona)).gra, 'czeka');
    assert.deepEqual(await s.echa(strona), []);
    await strona.close();
  });

  // Cofnij: a fresh game plays every answer but the last, and the page shows
  // the scene before it again, its choices tappable, and tells a screen
  // reader that scene. After an end that a wrong letter brought, it goes
  // back to the scene where the letter was typed; after Nowa gra, to the
  // game set aside, whole.
  // After a wrong letter the page says that the game has ended, what Enter
  // does and what Cofnij does.
  const ZLA = /skończyła.*Enter.*Cofnij/;
  const COFNIJ = [
    // After a wrong letter, the Cofnij under the message (where a phone
    // player reads it) as well as the page's own.
    { nazwa: 'after a wrong letter', przed: ['x', 'e'], stan: ZLA, wybory: 2, przycisk: '#wroc' },
    { nazwa: 'after a wrong letter, from the top', przed: ['x', 'e'], stan: ZLA, wybory: 2 },
    { nazwa: 'after the end that a wrong letter brought', przed: ['x', 'e', 'a'], z: ['x'], wybory: 2 },
    { nazwa: 'after an ordinary answer', przed: ['x', 'a'], wybory: 2 },
    { nazwa: 'after the game has ended', przed: DOM, wybory: 0 },
    { nazwa: 'after Nowa gra', przed: ['x', 'a', 'b'], po: '#nowa', z: ['x', 'a', 'b'], wybory: 2 },
    { nazwa: 'after Zagraj jeszcze raz', przed: DOM, po: '#jeszcze', z: DOM, wybory: 0, dalej: false },
  ];
  for (const { nazwa, przed, stan, wybory, przycisk = '#cofnij', po, z = przed.slice(0, -1), dalej = true } of COFNIJ) {
    test(`Cofnij ${nazwa} comes back to the scene before`, async () => {
      const { strona, bledy } = await nowaGra();
      await s.zagraj(strona, przed);
      if (stan) assert.match((await stanStrony(strona)).stan, stan);
      const podWiadomoscia = () => strona.$eval('#wroc', (b) => !b.hidden && b.offsetHeight > 0);
      assert.equal(await podWiadomoscia(), stan !== undefined, 'a Cofnij under the message after a wrong letter only');
      if (po) {
        await strona.click(po);
        await s.stanGry(strona, 'czeka');
        assert.deepEqual(await s.echa(strona), []);
      }
      await sledzGlos(strona);
      await strona.click(przycisk);
      await s.stanGry(strona, dalej ? 'czeka' : 'koniec');
      assert.equal(await podWiadomoscia(), false);
      assert.deepEqual(await s.linie(strona), await oczekiwane(strona, z));
      assert.deepEqual(await s.echa(strona), z);
      assert.equal(await strona.$$eval('button.wybor', (b) => b.length), wybory);
      const powiedziane = await glosem(strona);
      assert.equal(powiedziane.length, 1, `one piece told, not ${JSON.stringify(powiedziane)}`);
      assert.equal(slowami(powiedziane), await doPowiedzenia(strona, z), 'the scene returned to is told');
      if (CDP) assert.equal(slowami(await doCzytnika(strona)), await doPowiedzenia(strona, z));
      if (!dalej) return strona.close();
      assert.equal((await stanStrony(strona)).fokus, 'odpowiedz');
      // And the game goes on from there.
      await s.zagraj(strona, ['b']);
      assert.deepEqual(await s.linie(strona), await oczekiwane(strona, [...z, 'b']));
      assert.deepEqual(bledy, []);
      await strona.close();
    });
  }

  test('a reload comes back to the same scene; Nowa gra starts over, the game set aside kept', async () => {
    const { strona, bledy } = await nowaGra();
    const odpowiedzi = ['x', 'a', 'b'];
    await s.zagraj(strona, odpowiedzi);
    const przed = { linie: await s.linie(strona), echa: await s.echa(strona) };
    await strona.reload();
    await s.stanGry(strona, 'czeka');
    assert.deepEqual({ linie: await s.linie(strona), echa: await s.echa(strona) }, przed);
    // A screen reader is told the scene returned to, and nothing of the
    // scenes before it.
    assert.equal(slowami([await wGlosie(strona)]), await doPowiedzenia(strona, odpowiedzi), 'the scene returned to is told');
    if (CDP) assert.equal(slowami(await doCzytnika(strona)), await doPowiedzenia(strona, odpowiedzi));
    await s.zagraj(strona, ['a']);
    assert.deepEqual(await s.linie(strona),
      s.naKonsoli(wejscie([...odpowiedzi, 'a'])).linie.slice(0, -RAPORT.length));

    await strona.click('#nowa');
    await s.stanGry(strona, 'czeka');
    const tytul = s.naKonsoli('').linie.slice(0, -RAPORT.length);
    assert.deepEqual(await s.linie(strona), tytul);
    await strona.reload();
    await s.stanGry(strona, 'czeka');
    assert.deepEqual(await s.linie(strona), tytul);
    assert.deepEqual(await s.echa(strona), []);
    await strona.click('#cofnij');
    await s.stanGry(strona, 'czeka');
    assert.deepEqual(await s.echa(strona), [...odpowiedzi, 'a']);
    assert.deepEqual(bledy, []);
    await strona.close();
  });

  // Storage that the browser refuses or that is full: the game plays on, and
  // the page says so once, in Polish; its help no longer says that the game
  // is remembered.
  const BEZ_PAMIECI = [
    {
      nazwa: 'full',
      skrypt: () => {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      },
    },
    {
      nazwa: 'refused',
      skrypt: () => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
      },
    },
  ];
  for (const { nazwa, skrypt } of BEZ_PAMIECI) {
    // A script before the page's own, which WebDriver has not.
    test(`storage ${nazwa}: the game plays on and the page says once that it keeps nothing`, tylkoW('chromium', 'firefox'), async () => {
      const kontekst = await przegladarka.createBrowserContext();
      try {
        const strona = await kontekst.newPage();
        await strona.evaluateOnNewDocument(skrypt);
        // Each time the page's status other than the game's own is set.
        await strona.evaluateOnNewDocument(() => {
          window.zmiany = [];
          new MutationObserver((z, o) => {
            const p = document.querySelector('[role=status]:not(#stan)');
            if (!p) return;
            o.disconnect();
            new MutationObserver(() => { if (p.textContent !== '') window.zmiany.push(p.textContent); })
              .observe(p, { subtree: true, childList: true, characterData: true });
          }).observe(document, { subtree: true, childList: true });
        });
        const bledy = [];
        strona.on('pageerror', (b) => bledy.push(String(b)));
        await strona.goto(serwer.adres);
        await s.zagraj(strona, ['x', 'a', 'b']);
        const { zmiany, pomoc, jezyk } = await strona.evaluate(() => ({
          zmiany: window.zmiany,
          pomoc: document.getElementById('pomoc').innerText,
          jezyk: document.documentElement.lang,
        }));
        assert.equal(zmiany.length, 1, `said once: ${JSON.stringify(zmiany)}`);
        assert.match(zmiany[0], /zapamięta/);
        assert.equal(jezyk, 'pl');
        assert.doesNotMatch(pomoc, /pamięta/);
        assert.deepEqual(await s.linie(strona), s.naKonsoli('x\na\nb\n').linie.slice(0, -RAPORT.length));
        assert.deepEqual(bledy, []);
      } finally {
        await kontekst.close();
      }
    });
  }

  // A second tab of the same browsing context, which the WebDriver client here has not.
  test('a game in a second tab does not take the first one\'s place unnoticed', tylkoW('chromium', 'firefox'), async () => {
    const { strona: pierwsza, bledy } = await nowaGra();
    const uwaga = (strona) => strona.$eval('#pamiec', (p) => (p.hidden ? '' : p.textContent));
    await s.zagraj(pierwsza, ['x']);
    const druga = await pierwsza.browserContext().newPage();
    await druga.goto(serwer.adres);
    await s.stanGry(druga, 'czeka');
    // The second tab comes back to the same game: nothing is taken.
    assert.deepEqual(await s.echa(druga), ['x']);
    assert.equal(await uwaga(pierwsza), '');
    await s.zagraj(druga, ['a']);
    await pierwsza.waitForFunction(() => !document.getElementById('pamiec').hidden);
    assert.match(await uwaga(pierwsza), /innej karcie/);
    assert.equal(await uwaga(druga), '');
    // An answer in the first tab keeps its game again, and the second is told.
    await s.zagraj(pierwsza, ['b']);
    await druga.waitForFunction(() => !document.getElementById('pamiec').hidden);
    assert.equal(await uwaga(pierwsza), '');
    await druga.reload();
    await s.stanGry(druga, 'czeka');
    assert.deepEqual(await s.echa(druga), ['x', 'b']);
    assert.deepEqual(bledy, []);
    await pierwsza.close();
  });

  test('the page plays opened from its folder, and says what to do when the game is missing', async () => {
    const { strona, bledy } = await nowaGra(undefined, pathToFileURL(join(s.STRONA, 'index.html')).href);
    assert.deepEqual(await s.linie(strona), s.naKonsoli('').linie.slice(0, -RAPORT.length));
    assert.deepEqual(await strona.evaluate(() => [...document.fonts].map((f) => [f.family.replaceAll('"', ''), f.status])),
      [['Konsola', 'loaded']], 'the console font, also from a file');
    await s.zagraj(strona, ['x', 'a']);
    assert.deepEqual(await s.linie(strona), s.naKonsoli('x\na\n').linie.slice(0, -RAPORT.length));
    assert.deepEqual(bledy, []);

    const kopia = mkdtempSync(join(tmpdir(), 'tajemnice-strona-'));
    try {
      cpSync(s.STRONA, kopia, { recursive: true });
      rmSync(join(kopia, 'tajemnice.js'));
      await strona.goto(pathToFileURL(join(kopia, 'index.html')).href);
      await s.stanGry(strona, 'blad');
      assert.match((await stanStrony(strona)).stan, /Nie udało się wczytać gry.*Rozpakuj/);
    } finally {
      rmSync(kopia, { recursive: true, force: true });
    }
    await strona.close();
  });

  test('after a first visit, which fetches each file once, the page plays offline', async () => {
    const wlasny = await s.serwer();
    const kontekst = await przegladarka.createBrowserContext();
    try {
      const strona = await kontekst.newPage();
      await strona.goto(wlasny.adres);
      await s.stanGry(strona, 'czeka');
      await strona.evaluate(() => navigator.serviceWorker.ready);
      await strona.waitForFunction(() => navigator.serviceWorker.controller !== null);
      // Each file as often as it was fetched, and what for. WebKit's
      // session under WebDriver is a private one, as a private window is:
      // it has no HTTP cache, so the offline worker's fetches (a script's
      // own) of what the page has just loaded go to the server again, four
      // more requests for the page, its sheet and its two scripts (where its
      // small browser keeps storage of its own, each file goes once; the
      // benchmark measures both). The page's own loads go once everywhere.
      const razy = new Map();
      for (const { plik, po } of wlasny.wyslane) razy.set(plik, [...razy.get(plik) ?? [], po]);
      const wiecej = [...razy].filter(([, po]) => po.length > 1 &&
        !(s.SILNIK === 'webkit' && po.length === 2 && po[0] !== 'empty' && po[1] === 'empty'));
      assert.deepEqual(wiecej, [], `fetched more than once, of ${[...razy.keys()]}`);
      await s.zagraj(strona, ['x']);
      await wlasny.zamknij();
      await strona.reload();
      await s.stanGry(strona, 'czeka');
      assert.deepEqual(await s.linie(strona), s.naKonsoli('x\n').linie.slice(0, -RAPORT.length));
      await s.zagraj(strona, ['a']);
      assert.deepEqual(await s.linie(strona), s.naKonsoli('x\na\n').linie.slice(0, -RAPORT.length));
    } finally {
      await kontekst.close();
      await wlasny.zamknij().catch(() => {});
    }
  });
});
