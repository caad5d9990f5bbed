// The page of Tajemnice WUDL: a terminal that behaves like the game's console.
//
// The game (tajemnice.js and tajemnice.wasm) writes its records and reports
// here, and each of its reads waits here for the player's next line. The page
// keeps the console's line input: typed characters echo, Backspace edits,
// Enter sends the line, Ctrl+C is the interrupt and Ctrl+D on an empty line
// ends the input. Alt+Enter toggles full screen, as the title screen says.
// When the game has ended, the page says how and offers another game.
import { Terminal } from './xterm/xterm.js';
import createTajemnice from './tajemnice.js';

const KOLUMNY = 80;
const WIERSZE = 25;
const CZCIONKA = 16;  // px, outside full screen

const body = document.body;
const stan = document.getElementById('stan');
const jeszcze = document.getElementById('jeszcze');

// What xterm says to a screen reader, in the page's language.
Terminal.strings.promptLabel = 'Wejście konsoli';
Terminal.strings.tooMuchOutput = 'Za dużo tekstu naraz, by go odczytać; przejdź po wierszach konsoli.';

const terminal = new Terminal({
  cols: KOLUMNY,
  rows: WIERSZE,
  scrollback: 10000,
  convertEol: true,  // the game ends its lines with a line feed alone
  screenReaderMode: true,
  cursorBlink: true,
  fontFamily: '"Konsola", monospace',
  fontSize: CZCIONKA,
  theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
});

// The game's WebAssembly, fetched and compiled once for every game the page
// plays.
const modul = fetch(new URL('tajemnice.wasm', import.meta.url))
  .then((odpowiedz) => odpowiedz.arrayBuffer())
  .then((bajty) => WebAssembly.compile(bajty));

// ---- The console's line input -------------------------------------------

const PRZERWANIE = 'przerwanie';  // Ctrl+C
const KONIEC_WEJSCIA = 'koniec';  // Ctrl+D on an empty line
const utf8 = new TextEncoder();

let wiersz = [];        // the characters typed on the line, not yet sent
let pozycja = 0;        // the cursor's column, counted on from the line's start
let naKrawedzi = false; // a character stands in the last column, the cursor
                        // waits to wrap
const wyslane = [];     // sent and not yet read: bytes, PRZERWANIE or KONIEC_WEJSCIA
let czytanie = null;    // the game's read that waits: { odbierz, ile }

let echoDoZapisu = '';  // the echo of what the player typed, written at once

function echo(tekst) {
  echoDoZapisu += tekst;
}

function wpisz(znak) {
  wiersz.push(znak);
  echo(znak);
  pozycja += 1;
  naKrawedzi = pozycja % KOLUMNY === 0;
}

// Backspace: the last character goes from the line and from the screen, also
// when it stands at the end of the row above.
function zetrzyj() {
  if (wiersz.length === 0) return;
  wiersz.pop();
  // The cell is erased (ECH), not overwritten with a blank, so that the row
  // ends where its text ends.
  const wymaz = '\x1b[X';
  const ostatnia = `\x1b[${KOLUMNY}G`;
  if (naKrawedzi) echo(ostatnia + wymaz);
  else if (pozycja % KOLUMNY === 0) echo(`\x1b[A${ostatnia}${wymaz}`);
  else echo(`\b${wymaz}`);
  pozycja -= 1;
  naKrawedzi = false;
}

function wyslij(co) {
  wyslane.push(co);
  oddaj();
}

function enter() {
  echo('\r\n');
  wyslij(utf8.encode(wiersz.join('') + '\n'));
  wiersz = [];
  pozycja = 0;
  naKrawedzi = false;
}

function przerwij() {
  echo('^C\r\n');
  wiersz = [];
  pozycja = 0;
  naKrawedzi = false;
  // As on a terminal, the interrupt drops what was typed ahead.
  wyslane.length = 0;
  wyslij(PRZERWANIE);
}

// Ctrl+D: on an empty line the end of input; on a line with text, the text is
// sent as it stands, without a line end, and the line goes on.
function koniecWejscia() {
  if (wiersz.length === 0) {
    wyslij(KONIEC_WEJSCIA);
    return;
  }
  wyslij(utf8.encode(wiersz.join('')));
  wiersz = [];
}

terminal.onData((dane) => {
  if (skonczona || body.dataset.gra === 'wczytywanie') return;
  if (dane.startsWith('\x1b')) return;  // arrows and function keys edit nothing
  const znaki = Array.from(dane);
  znaki.forEach((znak, i) => {
    switch (znak) {
      case '\r': enter(); break;
      case '\n': if (znaki[i - 1] !== '\r') enter(); break;
      case '\x7f': case '\b': zetrzyj(); break;
      case '\x03': przerwij(); break;
      case '\x04': koniecWejscia(); break;
      default: if (znak >= ' ') wpisz(znak);
    }
  });
  terminal.write(echoDoZapisu);
  echoDoZapisu = '';
});

// Hands the game's waiting read what has been sent: at most `ile` bytes of a
// line (the rest stays for the next read), an empty array for the end of
// input, null for the interrupt.
function oddaj() {
  if (czytanie === null || wyslane.length === 0) return;
  const { odbierz, ile } = czytanie;
  czytanie = null;
  body.dataset.gra = 'gra';
  const pierwsze = wyslane[0];
  if (pierwsze === PRZERWANIE) {
    wyslane.shift();
    odbierz(null);
  } else if (pierwsze === KONIEC_WEJSCIA) {
    wyslane.shift();
    odbierz(new Uint8Array(0));
  } else if (pierwsze.length > ile) {
    wyslane[0] = pierwsze.subarray(ile);
    odbierz(pierwsze.slice(0, ile));
  } else {
    wyslane.shift();
    odbierz(pierwsze);
  }
}

// ---- The game's console ---------------------------------------------------

// Where the next echo starts: the column after what the game wrote last.
function poWyjsciu(bajty) {
  let i = bajty.lastIndexOf(0x0a);
  if (i >= 0) pozycja = 0;
  for (i += 1; i < bajty.length; i += 1) {
    if ((bajty[i] & 0xc0) !== 0x80) pozycja += 1;  // UTF-8: one per character
  }
  naKrawedzi = pozycja > 0 && pozycja % KOLUMNY === 0;
}

let awaria = false;  // the abnormal end is reported already, by the game or the page

const konsola = {
  // Standard output (1) and standard error (2) both show on the screen.
  pisz(strumien, bajty) {
    terminal.write(bajty);
    poWyjsciu(bajty);
  },
  czytaj(ile) {
    return new Promise((odbierz) => {
      czytanie = { odbierz, ile };
      oddaj();
      // The game waits once everything it wrote is on the screen.
      if (czytanie !== null) {
        terminal.write('', () => {
          if (czytanie !== null) body.dataset.gra = 'czeka';
        });
      }
    });
  },
  awaria() {
    awaria = true;
  },
};

// The line that the game's own handler would write for a signal it could not
// see: an abort or a fault raised inside its WebAssembly.
function zglos(linia) {
  if (skonczona) return;
  awaria = true;
  terminal.write(`${linia}\r\n`);
}

let skonczona = false;  // the game has ended; the page is about to say so

function koniecGry(status) {
  if (skonczona) return;
  skonczona = true;
  czytanie = null;
  terminal.write('', () => {
    body.dataset.gra = 'koniec';
    body.dataset.status = String(status);
    if (status === 0) stan.textContent = 'Koniec gry.';
    else if (status === 1) stan.textContent = 'Gra przerwana (status wyjścia 1).';
    else stan.textContent = 'Gra zakończyła się awaryjnie.';
    jeszcze.hidden = false;
    jeszcze.focus();
  });
}

// The game's exit throws to unwind its stack, and its abort throws a runtime
// error: both end the game, as the page then shows, and are no errors of the
// page. A fault inside the game (a trap of its WebAssembly) ends it
// abnormally in the same way.
function koniecZWyjatkiem(zdarzenie, wyjatek) {
  if (wyjatek && wyjatek.name === 'ExitStatus') {
    zdarzenie.preventDefault();
  } else if (wyjatek instanceof WebAssembly.RuntimeError) {
    zdarzenie.preventDefault();
    // Integer division by zero is the console's floating-point exception;
    // other faults end the game with no line, as a memory fault does there.
    if (!awaria && /divide by zero/.test(wyjatek.message)) zglos('Floating Exception');
    koniecGry('awaria');
  }
}
window.addEventListener('unhandledrejection', (z) => koniecZWyjatkiem(z, z.reason));
window.addEventListener('error', (z) => koniecZWyjatkiem(z, z.error));

function graj() {
  terminal.reset();
  wiersz = [];
  pozycja = 0;
  naKrawedzi = false;
  wyslane.length = 0;
  czytanie = null;
  awaria = false;
  skonczona = false;
  jeszcze.hidden = true;
  delete body.dataset.status;
  body.dataset.gra = 'gra';
  stan.textContent = 'Gra trwa.';
  terminal.focus();
  createTajemnice({
    konsola,
    onExit: (status) => koniecGry(status),
    onAbort: () => {
      // An abort the game did not announce came from deep inside it, as the
      // abort signal does on a console.
      if (!awaria) zglos('IOT Trap');
      koniecGry('awaria');
    },
    instantiateWasm: (imports, gotowe) => {
      modul
        .then((m) => WebAssembly.instantiate(m, imports).then((instancja) => gotowe(instancja, m)))
        .catch(() => koniecGry('awaria'));
      return {};
    },
  });
}

jeszcze.addEventListener('click', graj);

// ---- Full screen ------------------------------------------------------------

let rozmiar = null;  // the terminal's size in px at the page's font size

function pelnyEkran() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
}

// Alt+Enter wherever the focus is, the terminal or the play-again button.
document.addEventListener('keydown', (zdarzenie) => {
  if (zdarzenie.key === 'Enter' && zdarzenie.altKey) {
    zdarzenie.preventDefault();
    zdarzenie.stopPropagation();
    pelnyEkran();
  }
}, true);

// In full screen the 80 by 25 console grows to fill the screen.
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement || rozmiar === null) {
    terminal.options.fontSize = CZCIONKA;
    return;
  }
  const skala = Math.min(window.innerWidth / rozmiar.width, window.innerHeight / rozmiar.height);
  terminal.options.fontSize = Math.max(CZCIONKA, Math.floor(CZCIONKA * skala * 0.95));
});

// ---- Start ------------------------------------------------------------------

// xterm measures the font's cells when it opens: the font must be there first.
await document.fonts.load(`${CZCIONKA}px Konsola`, 'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ');
terminal.open(document.getElementById('konsola'));
rozmiar = terminal.element.getBoundingClientRect();
window.tajemnice = { terminal };  // for the page's tests and its benchmark
graj();
