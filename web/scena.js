// The transcript: each scene as the page shows it (its lines, paragraphs,
// choices and the title's drawing), and what a screen reader is told of it.
// A part of the page's script: see strona.js.

// A menu line: blanks, the letter and a full stop, then the choice.
const MENU = /^( +)([a-z])\. /;
// A line of the title's drawing: nothing but blanks, asterisks and capital Is.
const OBRAZ = /^ [ *I]*[*I][ *I]*$/;
const ZLA_LITERA = ' Zdecyduj się - albo grasz, albo wypisujesz głupoty.';

function wiersz(linia) {
  const w = document.createElement('span');
  w.className = 'wiersz';
  w.textContent = linia.tekst;
  // A wrapped part starts under the line's text: after its leading blanks,
  // and on a menu line after its letter too.
  const menu = MENU.exec(linia.tekst);
  const wciecie = menu ? menu[0].length : linia.tekst.length - linia.tekst.trimStart().length;
  if (wciecie > 0 && wciecie < linia.tekst.length) w.style.setProperty('--wciecie', String(wciecie));
  if (linia.strumien === 2) {
    // The game's reports on standard error are English.
    w.lang = 'en';
    w.classList.add('blad');
  }
  return w;
}

// A choice that shares its menu line with the one before it: blanks, then
// its letter and a full stop.
const DRUGI_WYBOR = / {2,}([a-z])\. /g;

function przycisk(litera, ...tresc) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'wybor';
  b.dataset.litera = litera;
  b.append(...tresc);
  return b;
}

// A menu line as buttons: the whole line one button, or, where two choices
// share the line, each its own button within the line, the blanks before
// and between them as the console shows them.
function wierszMenu(linia, menu) {
  const w = wiersz(linia);
  const poczatek = menu[1].length;
  const granice = [poczatek];
  DRUGI_WYBOR.lastIndex = menu[0].length;
  for (let m = DRUGI_WYBOR.exec(linia.tekst); m; m = DRUGI_WYBOR.exec(linia.tekst)) {
    granice.push(m.index + m[0].length - m[1].length - 2);
  }
  if (granice.length === 1) return [przycisk(menu[2], w)];
  w.textContent = linia.tekst.slice(0, poczatek);
  const wybory = [];
  granice.forEach((od, i) => {
    const tresc = linia.tekst.slice(od, granice[i + 1] ?? linia.tekst.length);
    const koniec = i + 1 < granice.length ? tresc.trimEnd() : tresc;
    const b = przycisk(tresc[0], koniec);
    b.classList.add('w-wierszu');
    w.append(b, tresc.slice(koniec.length));
    wybory.push(b);
  });
  return [w, wybory.at(-1)];
}

// One scene as a group of lines: the answer that led to it, then what the
// game wrote. The title's drawing is one picture; the lines of one
// paragraph stand together, to flow as one text where the console's width
// does not fit; the menu lines (with the lines that carry their choice on)
// are buttons while the scene waits.
function grupa(nr, echo, linie) {
  const g = document.createElement('div');
  g.className = 'scena';
  g.dataset.nr = String(nr);
  if (echo !== null) {
    const e = wiersz({ tekst: echo, strumien: 0 });
    e.classList.add('echo');
    g.append(e);
  }
  let obraz = null;
  let wybor = null;
  let akapit = null;
  linie.forEach((linia, i) => {
    const w = wiersz(linia);
    const rysunek = linia.strumien === 1 && (OBRAZ.test(linia.tekst) ||
      (obraz !== null && linia.tekst.trim() === '' && OBRAZ.test(linie[i + 1]?.tekst ?? '')));
    if (rysunek) {
      if (obraz === null) {
        obraz = document.createElement('div');
        obraz.className = 'obraz';
        obraz.setAttribute('role', 'img');
        obraz.setAttribute('aria-label', 'Tajemnice WUDL');
        g.append(obraz);
      }
      obraz.append(w);
      obraz.style.setProperty('--kolumny', String(Math.max(
        Number(obraz.style.getPropertyValue('--kolumny') || 0), linia.tekst.length)));
      return;
    }
    obraz = null;
    const menu = linia.strumien === 1 ? MENU.exec(linia.tekst) : null;
    if (menu) {
      akapit = null;
      const [wiersze, ostatni] = wierszMenu(linia, menu);
      g.append(wiersze);
      wybor = ostatni ?? wiersze;
      return;
    }
    // A line indented further than the record's own blank, under a choice,
    // carries that choice on.
    if (wybor !== null && linia.tekst.trim() !== '' && linia.tekst.startsWith('  ')) {
      wybor.append(w);
      return;
    }
    wybor = null;
    if (akapit !== null) {
      akapit.append(w);
    } else if (linia.dalej) {
      akapit = document.createElement('div');
      akapit.className = 'akapit';
      akapit.append(w);
      g.append(akapit);
    } else {
      g.append(w);
    }
    if (!linia.dalej) akapit = null;
  });
  return g;
}

// Where the game waits with no menu (the title, a scene that goes on by
// itself, the end of the story), a button sends it a line it takes.
function dalejPrzycisk(g) {
  const b = przycisk('a', 'Dalej');
  b.className = 'dalej';
  g.append(b);
}

// After the answer the choices are plain text again; a button of the page's
// own goes.
function rozbroj(korzen) {
  for (const b of korzen.querySelectorAll('button.dalej')) b.remove();
  for (const b of korzen.querySelectorAll('button.wybor')) {
    const s = document.createElement('span');
    s.className = 'wybor-byl';
    s.append(...b.childNodes);
    b.replaceWith(s);
  }
}

// The scene on screen stands apart from the scenes answered, which lose
// their buttons as they go.
function doPrzeszlosci() {
  wczesniej.append(...dziennik.childNodes);
  rozbroj(wczesniej);
}

// What a screen reader says of a scene: its text once, whole and in order,
// the menu last, handed over as one plain text in a live region of its own.
// The transcript itself is no live region: a screen reader announces each
// button of a scene added there by itself, ahead of the scene, or takes the
// scene's lines as a burst of separate additions and says none of them. A
// paragraph is said as one text, a choice with the line that carries it on
// as one, the title's drawing by its name; the answer, which the player has
// just heard typed, and the page's Dalej are left out. The text goes again
// a while later, so that a player reading the page line by line does not
// meet the scene twice.
const glos = $('glos');
const CZAS_GLOSU = 7000;
let glosZegar = 0;
function tekstSceny(g) {
  const teksty = [];
  const linia = (e) => e.textContent.trim();
  const wiersze = (e) => [...e.querySelectorAll('.wiersz')].map(linia).join(' ');
  for (const e of g.children) {
    if (e.classList.contains('echo') || e.classList.contains('dalej')) continue;
    if (e.classList.contains('obraz')) teksty.push(e.getAttribute('aria-label'));
    else if (e.classList.contains('akapit') || e.classList.contains('wybor')) teksty.push(wiersze(e));
    else if (e.querySelector('.wybor')) teksty.push(...[...e.querySelectorAll('.wybor')].map(linia));
    else teksty.push(linia(e));
  }
  return teksty.filter((t) => t !== '').join('\n');
}
function oglos(g) {
  const p = document.createElement('p');
  p.textContent = tekstSceny(g);
  glos.replaceChildren(p);
  clearTimeout(glosZegar);
  glosZegar = setTimeout(() => glos.replaceChildren(), CZAS_GLOSU);
}

// The title's drawing at the size at which it fits the transcript's width,
// never larger than the transcript's text: measured, since browsers round
// glyph widths differently and a reader may space the letters out. Fitted
// again whenever the width or the drawing's own width changes.
const zapis = $('zapis');
function dopasuj(obraz) {
  if (!obraz.isConnected) return;
  const pelny = parseFloat(getComputedStyle(obraz.parentElement).fontSize);
  const miejsce = zapis.clientWidth;
  // The smallest size seen too wide at this width and letter spacing: a
  // browser that rounds glyph widths makes some sizes a whole pixel a
  // glyph wider, and the size never grows back to one of them.
  const klucz = `${miejsce} ${getComputedStyle(obraz.firstElementChild ?? obraz).letterSpacing}`;
  if (obraz.klucz !== klucz) {
    obraz.klucz = klucz;
    obraz.granica = Infinity;
  }
  let rozmiar = parseFloat(getComputedStyle(obraz).fontSize);
  for (let i = 0; i < 8; i += 1) {
    const szer = obraz.getBoundingClientRect().width;
    if (szer <= 0 || miejsce <= 0) return;
    if (szer > miejsce) {
      obraz.granica = Math.min(obraz.granica, rozmiar);
      rozmiar *= (miejsce / szer) * 0.99;
    } else {
      const nowy = Math.min(pelny, rozmiar * (miejsce / szer), obraz.granica * 0.99);
      if (nowy <= rozmiar * 1.005) return;
      rozmiar = nowy;
    }
    obraz.style.fontSize = `${rozmiar}px`;
  }
}
// Fitted in the next frame, not in the observer's own call: a size changed
// there starts another round, which a browser reports as an error when it
// cannot deliver it in the same frame.
const obrazy = new ResizeObserver((wpisy) => requestAnimationFrame(() => {
  for (const w of wpisy) {
    if (w.target === zapis) zapis.querySelectorAll('.obraz').forEach(dopasuj);
    else dopasuj(w.target);
  }
}));
obrazy.observe(zapis);
function naStronie(g) {
  for (const o of g.querySelectorAll('.obraz')) {
    dopasuj(o);
    obrazy.observe(o);
  }
}

function wyczysc(odNumeru) {
  for (const g of document.querySelectorAll('.scena')) {
    if (Number(g.dataset.nr) >= odNumeru) g.remove();
  }
}
