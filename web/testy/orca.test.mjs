// What a screen reader says: Orca on a desktop of its own (see orca.mjs)
// listens to the page in Chromium and in Firefox, a player clicks into the
// answer field and types on the X server's keyboard, and what Orca speaks
// after each step is held to the console build's transcript: the scene the
// step leads to, every line of it in order, none twice, and nothing of the
// scenes before it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import * as s from './strona.mjs';
import * as o from './orca.mjs';

const FIREFOX = process.env.TAJEMNICE_FIREFOX ?? '/usr/bin/firefox-esr';
const ZAPIS = process.env.TAJEMNICE_ORCA_ZAPIS;  // where what Orca said goes, if anywhere
if (ZAPIS) mkdirSync(ZAPIS, { recursive: true });

const RAPORT = 4;  // the lines of the report of an input that ended
const korpus = (nazwa) => readFileSync(new URL(`../../tests/fuzz/korpus/gra/${nazwa}`, import.meta.url), 'utf8')
  .split('\n').slice(0, -1);

// The console build's scenes for the answers: scene 0 the title screen,
// scene n what the game writes after answer n.
function sceny(odpowiedzi) {
  const wynik = [];
  let przed = [];
  for (let n = 0; n <= odpowiedzi.length; n += 1) {
    const konsola = s.naKonsoli(odpowiedzi.slice(0, n).map((x) => `${x}\n`).join(''));
    // Where the input ends before the game, its report stands last.
    const linie = konsola.status === 0 ? konsola.linie : konsola.linie.slice(0, -RAPORT);
    assert.deepEqual(linie.slice(0, przed.length), przed);
    wynik.push(linie.slice(przed.length));
    przed = linie;
  }
  return wynik;
}

// Speech and text compared by their letters and digits alone: what Orca adds
// between them (role names, the breaks of its utterances, the punctuation
// it voices or drops) does not count. Orca voices an ellipsis in words.
const litery = (t) => t.toLowerCase().replace(/[^\p{L}\p{N}]+/gu, '');
const mowaJakTekst = (t) => litery(t.replaceAll(' dot dot dot', ''));
// The title's drawing, made of asterisks and capital Is, is one picture
// with a name: no line of it is read out.
const rysunek = (linia) => /^[ *I]*[*I][ *I]*$/.test(linia);
const doPowiedzenia = (linie) => linie.filter((l) => !rysunek(l) && litery(l) !== '');

function ile(tekst, czego) {
  let n = 0;
  for (let i = tekst.indexOf(czego); i >= 0; i = tekst.indexOf(czego, i + czego.length)) n += 1;
  return n;
}

// What is wrong with `mowa` as the reading of `scena` (the console's lines)
// after `starsze` (the lines of the scenes before it): a line missing or out
// of order, a line said more often than the scene has it, a line of an
// earlier scene; with the page's `stan` (its status message) said too, and
// the name `etykieta` of the live region that tells of scenes said at most
// once.
function bledyMowy(mowa, { scena, starsze = [], stan = '', etykieta = '' }) {
  const m = mowaJakTekst(mowa);
  const linie = doPowiedzenia(scena);
  const calosc = linie.map(litery).join('');
  const brakuje = [];
  let od = 0;
  for (const l of linie) {
    const i = m.indexOf(litery(l), od);
    if (i < 0) brakuje.push(l);
    else od = i + litery(l).length;
  }
  // A line too short to tell from a piece of another is left to the order.
  const dwa = [...new Set(linie)].filter((l) => litery(l).length >= 6 && ile(m, litery(l)) > ile(calosc, litery(l)));
  const dawne = [...new Set(doPowiedzenia(starsze))]
    .filter((l) => litery(l).length >= 12 && !calosc.includes(litery(l)) && m.includes(litery(l)));
  const bledy = [];
  const lista = (co, l) => {
    if (l.length > 0) bledy.push(`${co}: ${l.length} of them, the first ${JSON.stringify(l[0].trim())}`);
  };
  lista(`lines of the scene (${linie.length}) not said, or not in order`, brakuje);
  lista('lines said twice', dwa);
  lista('lines of earlier scenes said', dawne);
  if (stan !== '' && !m.includes(litery(stan))) bledy.push(`the page's message not said: ${JSON.stringify(stan)}`);
  if (etykieta !== '' && ile(m, litery(etykieta)) > 1) bledy.push(`the live region's name said ${ile(m, litery(etykieta))} times`);
  return bledy;
}

// Whether every line of the scene has been said, in order: what a step
// waits for before the silence that ends it.
const wszystkoPowiedziane = (mowa, scena) => bledyMowy(mowa, { scena })
  .every((b) => !b.startsWith('lines of the scene'));

const DOM = korpus('powrot_do_domu');
const DOBRE = korpus('dobre_zakonczenie');

// The cases: a player's steps, each followed by what Orca must say.
//   { odpowiedz: 'a' }   the letter typed into the field and Enter (with
//                        zla: true, a letter the scene does not offer)
//   { dotknij: 'a' }     a tap on the choice of that letter
//   { cofnij: true }     a click on Cofnij
//   { przeladuj: true }  F5
const PRZYPADKI = [
  { nazwa: 'the good ending', kroki: DOBRE.map((x) => ({ odpowiedz: x })) },
  { nazwa: 'the way home before the exam', kroki: DOM.map((x) => ({ odpowiedz: x })) },
  { nazwa: 'the adventure that was a dream', kroki: korpus('petla_bez_jablek').map((x) => ({ odpowiedz: x })) },
  { nazwa: 'the exam that will not run away', kroki: ['x', 'a', 'a', 'a', 'b', 'a', 'a', 'a', 'a', 'a'].map((x) => ({ odpowiedz: x })) },
  { nazwa: 'Cofnij after an answer', kroki: [{ odpowiedz: 'x' }, { odpowiedz: 'a' }, { odpowiedz: 'b' }, { cofnij: true }] },
  { nazwa: 'a wrong letter, then Cofnij', kroki: [{ odpowiedz: 'x' }, { odpowiedz: 'e', zla: true }, { cofnij: true }] },
  { nazwa: 'a reload', kroki: [{ odpowiedz: 'x' }, { odpowiedz: 'a' }, { odpowiedz: 'b' }, { przeladuj: true }] },
  { nazwa: 'a tap on a choice', kroki: [{ odpowiedz: 'x' }, { dotknij: 'a' }, { dotknij: 'b' }] },
];

const PRZEGLADARKI = [
  { nazwa: 'Chromium', rodzaj: 'chromium', program: process.env.TAJEMNICE_CHROMIUM ?? '/usr/bin/chromium' },
  { nazwa: 'Firefox', rodzaj: 'firefox', program: FIREFOX },
];

const brak = o.brakuje();
// Each browser on a desktop of its own, the two at once; the cases one
// after another in each.
describe('Orca reads the page', { concurrency: PRZEGLADARKI.length }, () => {
  for (const { nazwa: przegladarka, rodzaj, program } of PRZEGLADARKI) {
    const pominiete = brak.length > 0 ? `not installed: ${brak.join(', ')}`
      : !existsSync(program) ? `not installed: ${program}` : false;
    describe(`in ${przegladarka}`, { skip: pominiete, concurrency: 1 }, () => {
      let pulpit;
      let b;
      let strona;
      before(async () => {
        pulpit = await o.pulpit();
        b = await o.przegladarka(pulpit, rodzaj, program);
        [strona] = await b.pages();
      });
      after(async () => {
        await b?.close().catch(() => {});
        await pulpit?.zamknij();
      });

      for (const { nazwa, kroki } of PRZYPADKI) {
        test(`${przegladarka}: ${nazwa}`, { timeout: 600000 }, async () => {
          // A server of its own: an origin with no game kept from another case.
          const serwer = await s.serwer();
          const zapis = [];
          const bledy = [];
          try {
            let z = pulpit.mowa.znacznik();
            await strona.goto(serwer.adres);
            await s.stanGry(strona, 'czeka');
            await pulpit.mowa.poCiszy(z);
            z = pulpit.mowa.znacznik();
            await o.kliknij(pulpit, strona, '#odpowiedz');
            await pulpit.mowa.poCiszy(z, { poczatek: 3000 });
            assert.equal(await strona.evaluate(() => document.activeElement?.id), 'odpowiedz', 'the click is in the field');
            const etykieta = await strona.evaluate(() => document.querySelector('[aria-live="polite"]:not([role])')?.getAttribute('aria-label') ?? '');

            const gra = [];
            for (const [i, krok] of kroki.entries()) {
              let cofniete = [];
              z = pulpit.mowa.znacznik();
              if (krok.odpowiedz !== undefined) {
                o.wpisz(pulpit, krok.odpowiedz);
                o.klawisz(pulpit, 'Return');
                gra.push(krok.odpowiedz);
              } else if (krok.dotknij !== undefined) {
                // The choice of that letter in the scene on screen: the last.
                const wybor = `button.wybor[data-litera="${krok.dotknij}"]`;
                const { x, y } = await strona.$$eval(wybor, (w) => {
                  w.at(-1).scrollIntoView({ block: 'nearest', behavior: 'instant' });
                  const r = w.at(-1).getBoundingClientRect();
                  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
                });
                await strona.touchscreen.tap(x, y);
                gra.push(krok.dotknij);
              } else if (krok.cofnij) {
                cofniete = sceny(gra).at(-1);
                await o.kliknij(pulpit, strona, '#cofnij');
                gra.pop();
              } else if (krok.przeladuj) {
                const wczytana = strona.waitForNavigation({ waitUntil: 'load' });
                o.klawisz(pulpit, 'F5');
                await wczytana;
              }
              // The step is taken once the page waits again with the answers
              // of the game on it; what Orca says then is whole once it has
              // been silent for a while.
              await strona.waitForFunction((odpowiedzi) => ['czeka', 'koniec'].includes(document.body.dataset.gra) &&
                JSON.stringify([...document.querySelectorAll('#zapis .echo')].map((e) => e.textContent)) === odpowiedzi,
              { timeout: 30000 }, JSON.stringify(gra)).catch(async () => {
                assert.fail(`step ${i + 1}: the page shows the answers ${JSON.stringify(await s.echa(strona))}, not ${JSON.stringify(gra)}`);
              });
              const wszystkie = sceny(gra);
              const scena = wszystkie.at(-1);
              const mowa = await pulpit.mowa.poCiszy(z, { az: (m) => wszystkoPowiedziane(m, scena) });
              const stan = await strona.$eval('[role="status"]', (e) => e.textContent.trim());
              const gdzie = `${przegladarka}, ${nazwa}, step ${i + 1} (${JSON.stringify(krok)})`;
              zapis.push(`=== ${gdzie}: ${mowa.length} characters\n${mowa}`);
              const zle = bledyMowy(mowa, {
                scena, starsze: [...wszystkie.slice(0, -1).flat(), ...cofniete], stan, etykieta,
              });
              // A wrong letter: the game's line and, said too, what the player
              // can do, Cofnij named.
              if (krok.zla) {
                const cofnij = await strona.$eval('#cofnij', (e) => e.textContent.trim());
                if (!stan.includes(cofnij)) zle.push(`after a wrong letter the page does not say what ${cofnij} does: ${JSON.stringify(stan)}`);
              }
              // A tap leaves the focus where the player can go on: on the field
              // or a control of the page, not nowhere.
              if (krok.dotknij !== undefined) {
                const fokus = await strona.evaluate(() => {
                  const e = document.activeElement;
                  return e && e !== document.body && e.isConnected && !e.disabled && e.getClientRects().length > 0
                    ? e.tagName : 'nothing';
                });
                if (!['INPUT', 'BUTTON'].includes(fokus)) zle.push(`after the tap the focus is on ${fokus}`);
              }
              if (zle.length > 0) bledy.push(`${gdzie}:\n  ${zle.join('\n  ')}\n  said (${mowa.length} characters): ${JSON.stringify(mowa.slice(0, 300))}`);
            }
          } finally {
            if (ZAPIS) writeFileSync(join(ZAPIS, `${rodzaj}-${nazwa.replace(/\W+/g, '_')}.txt`), zapis.join('\n'));
            await serwer.zamknij();
          }
          assert.deepEqual(bledy, []);
        });
      }
    });
  }
});
