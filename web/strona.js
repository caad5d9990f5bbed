// The page of Tajemnice WUDL: the game's console as the page's own text.
//
// The game (tajemnice.js, its WebAssembly inside) writes its records here,
// and each of its reads waits here for the player's next line. Each scene,
// everything the game writes between two answers, is added to the transcript
// as one group, the answer that led to it first; the menu lines of the scene
// on screen are buttons that send their letter. The answer is typed into a
// text field and sent with Enter exactly as typed. Ctrl+C interrupts the game
// when nothing is selected, Ctrl+D on an empty field ends the input, Alt+Enter
// toggles full screen.
//
// The game is deterministic: the same answers give the same text. So the page
// keeps the answers (in the browser's storage), and a reload plays them again,
// silently, in a fresh game to come back to the same scene; Cofnij does the
// same with every answer but the last. Nowa gra sets the game aside rather
// than forgetting it: Cofnij at the new game's title brings it back.
//
// The page's script stands in five parts, joined in this order into one
// function when the page is built (sklej.mjs), so that they share its names:
// this one (what the parts share, and the page around the game), pamiec.js
// (what the browser keeps), scena.js (how a scene shows, and what a screen
// reader is told of it), gra.js (one game: an instance of the WebAssembly
// game) and start.js, which starts the page once the others are defined.

const KLUCZ = 'tajemnice-wudl/odpowiedzi';
const KLUCZ_ODLOZONE = 'tajemnice-wudl/odlozone';
// The answers that are no lines: Ctrl+C and Ctrl+D on an empty field.
const PRZERWANIE = 'C';
const KONIEC_WEJSCIA = 'D';

const body = document.body;
const $ = (id) => document.getElementById(id);
const wczesniej = $('wczesniej');
const dziennik = $('dziennik');
const formularz = $('wejscie');
const pole = $('odpowiedz');
const stan = $('stan');
const cofnij = $('cofnij');
const nowa = $('nowa');
const jeszcze = $('jeszcze');
const wroc = $('wroc');
const pamiec = $('pamiec');
const utf8 = new TextEncoder();

// What the player has sent in this game, in order: a string for the bytes
// of a line ("a\n"; without its line end when sent with Ctrl+D), or
// { klawisz: PRZERWANIE | KONIEC_WEJSCIA }.
let odpowiedzi = [];
// The games Nowa gra set aside, the latest last, each its answers.
let odlozone = [];
let gra = null;  // the game being played: see nowaSesja

// ---- The page around the game ---------------------------------------------

// The scene on screen waits for an answer.
function czeka(sesja) {
  if (sesja !== gra) return;
  const ostatnia = sesja.ostatnia;
  sesja.ostatnia = null;
  const powrot = sesja.powtarza;
  sesja.powtarza = false;
  formularz.hidden = false;
  cofnij.disabled = !moznaCofnac();
  // After a letter the scene does not offer, the game has ended: its last
  // read takes any line and closes it.
  const zla = sesja.zla === sesja.nr;
  if (zla) {
    stan.textContent = 'Tej litery nie ma wśród wyborów, więc gra się skończyła: Enter ją zamknie, ' +
      'cokolwiek wpiszesz. Cofnij wraca do sceny, by wybrać jeszcze raz.';
  } else if (odpowiedzi.length === 0 && odlozone.length > 0) {
    stan.textContent = 'Cofnij wraca do gry sprzed Nowej gry.';
  } else {
    stan.textContent = '';
  }
  // Cofnij also stands right under the message, where a phone player
  // reads it, far below the page's own Cofnij.
  wroc.hidden = !zla;
  body.dataset.gra = 'czeka';
  if (ostatnia) {
    pokaz(ostatnia, otwarcie ? 'dol' : powrot ? 'poczatek' : 'sama');
    oglos(ostatnia);
  }
  otwarcie = false;
}

// What the player sees of the page: the visual viewport, which on a phone
// is what its keyboard leaves (the window stays as tall under it).
function widok() {
  const v = window.visualViewport;
  return v ? { gora: v.offsetTop, wysokosc: v.height } : { gora: 0, wysokosc: window.innerHeight };
}

// The last of what stands under the scene: the field, the messages and
// the buttons under them (not the help below them, which at 400 % zoom
// would take the whole view). Each keeps room for a focus ring below it
// when scrolled to (its scroll margin).
function podSpodem() {
  let ostatni = formularz;
  for (const e of [formularz, stan, pamiec, wroc, jeszcze]) {
    if (e.getClientRects().length > 0 &&
        e.getBoundingClientRect().bottom >= ostatni.getBoundingClientRect().bottom) ostatni = e;
  }
  return ostatni;
}

// Brings the new scene into view: 'poczatek', its start at the top of the
// view; 'dol', what stands under it at the bottom of the view, the scene's
// end above it; 'sama', the first where the scene and what stands under it
// do not fit in the view together, the second where they do. The browser
// scrolls (it moves the visual viewport too where that is smaller); the
// page decides by the visual viewport's height.
let otwarcie = true;  // the page opens: the field in view
function pokaz(g, jak) {
  const dolny = podSpodem();
  const margines = parseFloat(getComputedStyle(dolny).scrollMarginBottom) || 0;
  const wysokosc = dolny.getBoundingClientRect().bottom + margines - g.getBoundingClientRect().top;
  const skok = { behavior: 'instant' };
  if (jak === 'poczatek' || (jak === 'sama' && wysokosc > widok().wysokosc)) {
    g.scrollIntoView({ block: 'start', ...skok });
  } else {
    dolny.scrollIntoView({ block: 'end', ...skok });
  }
}

// The phone's keyboard, opening over the field, leaves it in view.
window.visualViewport?.addEventListener('resize', () => {
  if (document.activeElement !== pole || body.dataset.gra !== 'czeka') return;
  const w = widok();
  if (podSpodem().getBoundingClientRect().bottom > w.gora + w.wysokosc) {
    podSpodem().scrollIntoView({ block: 'end', behavior: 'instant' });
  }
});

const KONCE = {
  koniec: 'Koniec gry.',
  przerwana: 'Gra przerwana.',
  wejscie: 'Gra zakończyła się błędem wejścia.',
  awaria: 'Gra zakończyła się błędem.',
};

function skonczona(sesja, jak) {
  if (sesja !== gra) return;
  formularz.hidden = true;
  rozbroj(document);
  wroc.hidden = true;
  cofnij.disabled = !moznaCofnac();
  body.dataset.gra = 'koniec';
  body.dataset.koniec = jak;
  stan.textContent = poZlejLiterze(sesja)
    ? `${KONCE[jak]} Cofnij wraca do sceny przed złą literą, by wybrać jeszcze raz; Nowa gra zaczyna od początku.`
    : `${KONCE[jak]} Cofnij wraca o jedną odpowiedź, Nowa gra zaczyna od początku.`;
  const powrot = sesja.powtarza;
  // The offer of another game, under the end, takes the focus, and stands
  // in view with the end above it.
  jeszcze.hidden = false;
  if (sesja.ostatnia) {
    pokaz(sesja.ostatnia, powrot && !otwarcie ? 'poczatek' : 'dol');
    oglos(sesja.ostatnia);
  }
  otwarcie = false;
  if (!powrot) jeszcze.focus({ preventScroll: true });
}

// The player's answer, from the field, a tapped choice or a key.
function odpowiedz(o) {
  if (gra === null || gra.skonczona || body.dataset.gra !== 'czeka') return;
  doPrzeszlosci();
  stan.textContent = '';
  wroc.hidden = true;
  odpowiedzi.push(o);
  zapamietaj();
  cofnij.disabled = false;
  gra.wyslij(o);
}

// A game from its start, after `powtorka` replayed; the page's transcript
// keeps its scenes before number `odNumeru`.
function graj(powtorka, odNumeru) {
  if (gra) gra.zywa = false;
  wyczysc(odNumeru);
  delete body.dataset.koniec;
  formularz.hidden = false;
  jeszcze.hidden = true;
  wroc.hidden = true;
  cofnij.disabled = true;
  stan.textContent = powtorka.length > 0 ? 'Powrót do sceny...' : '';
  odpowiedzi = powtorka.slice();
  zapamietaj();
  nowaSesja(powtorka, odNumeru);
}

formularz.addEventListener('submit', (z) => {
  z.preventDefault();
  const linia = pole.value;
  pole.value = '';
  odpowiedz(`${linia}\n`);
});

dziennik.addEventListener('click', (z) => {
  const b = z.target.closest('button.wybor, button.dalej');
  if (!b) return;
  const klawiatura = z.detail === 0;  // Enter or Space on the choice
  odpowiedz(`${b.dataset.litera}\n`);
  // The tapped button has gone: the focus goes on to the field, where a
  // screen reader goes on too. After a touch the field asks for no
  // on-screen keyboard, so that none covers the scene, until it is itself
  // tapped.
  if (!klawiatura) pole.inputMode = 'none';
  pole.focus({ preventScroll: true });
});
pole.addEventListener('pointerdown', () => { pole.inputMode = ''; });

// The game ended in the read after a letter the scene does not offer.
const poZlejLiterze = (sesja) => sesja.skonczona && sesja.zla === odpowiedzi.length - 1;
const moznaCofnac = () => odpowiedzi.length > 0 || odlozone.length > 0;

// Cofnij: the answer before, or after an end that a wrong letter brought,
// the scene where it was typed; at the title of a new game, the game set
// aside for it, as it was.
function wrocOJedna() {
  if (odpowiedzi.length === 0) {
    if (odlozone.length === 0) return;
    graj(odlozone.pop(), 0);
  } else {
    const zostaja = odpowiedzi.slice(0, gra && poZlejLiterze(gra) ? -2 : -1);
    graj(zostaja, zostaja.length);
  }
  pole.focus({ preventScroll: true });
}
cofnij.addEventListener('click', wrocOJedna);
wroc.addEventListener('click', wrocOJedna);

for (const b of [nowa, jeszcze]) {
  b.addEventListener('click', () => {
    if (odpowiedzi.length > 0) odlozone.push(odpowiedzi);
    graj([], 0);
    pole.focus({ preventScroll: true });
  });
}

function pelnyEkran() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.documentElement.requestFullscreen().catch(() => {});
}

document.addEventListener('keydown', (z) => {
  if (z.key === 'Enter' && z.altKey) {
    z.preventDefault();
    pelnyEkran();
    return;
  }
  if (!z.ctrlKey || z.altKey || z.metaKey) return;
  const klawisz = z.key.toLowerCase();
  if (klawisz === 'c') {
    // With a selection, Ctrl+C copies it, as everywhere.
    const wPolu = document.activeElement === pole && pole.selectionStart !== pole.selectionEnd;
    if (wPolu || String(window.getSelection() ?? '') !== '') return;
    if (body.dataset.gra !== 'czeka') return;
    z.preventDefault();
    pole.value = '';
    odpowiedz({ klawisz: PRZERWANIE });
  } else if (klawisz === 'd' && document.activeElement === pole) {
    z.preventDefault();
    if (body.dataset.gra !== 'czeka') return;
    // On an empty field the end of input; with text, the text is sent as
    // it stands, without a line end, as a console does.
    if (pole.value === '') {
      odpowiedz({ klawisz: KONIEC_WEJSCIA });
    } else {
      const tekst = pole.value;
      pole.value = '';
      odpowiedz(tekst);
    }
  }
}, true);

// Whether what the game threw is its end (see podaj), which then ends it.
function koniecGry(sesja, wyjatek) {
  if (wyjatek && wyjatek.name === 'ExitStatus') return true;
  if (!(wyjatek instanceof WebAssembly.RuntimeError)) return false;
  sesja?.koniec(sesja.awaria ? 'wejscie' : 'awaria');
  return true;
}
// Should the game end anywhere else, that is no error of the page either.
const cicho = (zdarzenie, wyjatek) => {
  if (koniecGry(gra, wyjatek)) zdarzenie.preventDefault();
};
window.addEventListener('unhandledrejection', (z) => cicho(z, z.reason));
window.addEventListener('error', (z) => cicho(z, z.error));
