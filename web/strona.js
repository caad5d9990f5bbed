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
(function strona() {
  'use strict';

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

  // ---- What the browser keeps ---------------------------------------------

  let zapisane = null;      // what this tab put in the storage last
  let bezPamieci = false;   // the browser keeps nothing: said once

  function powiedzOPamieci(tekst) {
    pamiec.textContent = tekst;
    pamiec.hidden = tekst === '';
  }

  // No storage (a private window, a full quota, a browser that refuses it):
  // the game goes on, and the page says once that a reload will not come
  // back to it; the help no longer promises it.
  function nieZapamieta() {
    if (bezPamieci) return;
    bezPamieci = true;
    $('pamieta').hidden = true;
    powiedzOPamieci('Ta przeglądarka nie pozwala stronie niczego zapamiętać (na przykład w oknie ' +
      'prywatnym), więc po ponownym otwarciu strony gra zacznie się od początku.');
  }

  function zapamietaj() {
    if (bezPamieci) return;
    const zapis = JSON.stringify(odpowiedzi);
    try {
      localStorage.setItem(KLUCZ, zapis);
      localStorage.setItem(KLUCZ_ODLOZONE, JSON.stringify(odlozone));
    } catch {
      nieZapamieta();
      return;
    }
    // This tab's game is the one kept again.
    if (zapisane !== zapis) powiedzOPamieci('');
    zapisane = zapis;
  }

  const odpowiedziGry = (lista) => Array.isArray(lista) && lista.every((o) => typeof o === 'string' ||
    (o && (o.klawisz === PRZERWANIE || o.klawisz === KONIEC_WEJSCIA)));

  function wspomnij(klucz, poprawne) {
    let zapis;
    try {
      zapis = localStorage.getItem(klucz);
    } catch {
      nieZapamieta();
      return [];
    }
    try {
      const wartosc = JSON.parse(zapis ?? '[]');
      if (poprawne(wartosc)) return wartosc;
    } catch {
      // Unreadable: nothing kept.
    }
    return [];
  }

  // Another tab has kept its game in place of this one: said, so that no
  // game is lost unnoticed. This tab's next answer keeps its game again.
  window.addEventListener('storage', (z) => {
    if (bezPamieci || (z.key !== KLUCZ && z.key !== null)) return;
    if (z.key === KLUCZ && z.newValue === zapisane) return;
    zapisane = null;
    powiedzOPamieci('W innej karcie toczy się inna gra i to ją przeglądarka teraz pamięta. ' +
      'Następna odpowiedź w tej karcie zapamięta znowu tę grę.');
  });

  // ---- The transcript ------------------------------------------------------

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

  // ---- One game: an instance of the WebAssembly game ------------------------

  // A fresh game that first plays `powtorka` (answers given before) without a
  // word, showing only the scenes from number `odNumeru` on: the earlier ones
  // are on the page already. Scene n is what the game writes after answer n
  // (scene 0 the title screen).
  function nowaSesja(powtorka, odNumeru) {
    const sesja = {
      zywa: true,
      kolejka: [],        // what is still to be read: { bajty, echo, nowa }
      czytanie: null,     // the game's read that waits: { odbierz, ile }
      nr: 0,              // the scene being written: the number of answers read
      otwarta: true,      // it is being written: not yet on the page
      echo: null,         // the answer that led to it, as it shows
      linie: [],          // its lines so far: { tekst, strumien }
      reszta: { 1: '', 2: '' },
      dekoder: { 1: new TextDecoder(), 2: new TextDecoder() },
      awaria: false,      // the game has reported an abnormal end itself
      skonczona: false,
      powtarza: powtorka.length > 0,
      zla: -1,            // the scene that answered a letter it does not offer
      ruszyla: false,     // the game runs on from the page's own call: see podaj
    };
    for (const o of powtorka) kolejkuj(sesja, o);

    // The scene is whole: it goes on the page, as the scene on screen unless
    // more of the replay follows (then it goes among the scenes answered).
    // The scenes before it leave their place first. Where the player is to
    // answer it and it shows no menu, nor did the scene it goes on from, it
    // offers a Dalej.
    function zamknijScene(naGracza = false) {
      if (!sesja.otwarta) return;
      sesja.otwarta = false;
      const { nr, echo, linie } = sesja;
      if (linie.length > 0) sesja.menu = linie.some((l) => l.strumien === 1 && MENU.test(l.tekst));
      if (linie.at(-1)?.tekst === ZLA_LITERA) sesja.zla = nr;
      if (nr < odNumeru || (echo === null && linie.length === 0)) return;
      const g = grupa(nr, echo, linie);
      if (sesja.kolejka.some((k) => k.nowa)) {
        rozbroj(g);
        wczesniej.append(g);
      } else {
        if (naGracza && !sesja.menu) dalejPrzycisk(g);
        doPrzeszlosci();
        dziennik.append(g);
        sesja.ostatnia = g;
      }
      naStronie(g);
    }

    // One record of the game (or a part of one), and whether its text flows
    // on into the next record as one paragraph.
    function pisz(strumien, bajty, dalej) {
      if (!sesja.zywa) return;
      const tekst = sesja.reszta[strumien] + sesja.dekoder[strumien].decode(bajty, { stream: true });
      const czesci = tekst.split('\n');
      sesja.reszta[strumien] = czesci.pop();
      czesci.forEach((c, i) => sesja.linie.push({
        tekst: c, strumien, dalej: dalej === true && strumien === 1 && i === czesci.length - 1,
      }));
    }

    // What a line without its line end left: shown as a line of its own
    // when the game waits or ends.
    function dopisz() {
      for (const strumien of [1, 2]) {
        if (sesja.reszta[strumien] !== '') {
          sesja.linie.push({ tekst: sesja.reszta[strumien], strumien });
          sesja.reszta[strumien] = '';
        }
      }
    }

    // Hands the waiting read the next of what was sent: at most `ile` bytes
    // of a line (the rest stays for the next read), an empty array for the
    // end of input, null for the interrupt. The game goes on inside the call.
    function oddaj() {
      if (sesja.czytanie === null || sesja.kolejka.length === 0) return;
      const { odbierz, ile } = sesja.czytanie;
      sesja.czytanie = null;
      if (body.dataset.gra === 'czeka') body.dataset.gra = 'gra';
      const pierwsze = sesja.kolejka[0];
      if (pierwsze.nowa) {
        // The next answer: the scene it answers is over.
        dopisz();
        zamknijScene();
        sesja.nr += 1;
        sesja.otwarta = true;
        sesja.echo = pierwsze.echo;
        sesja.linie = [];
        pierwsze.nowa = false;
      }
      if (pierwsze.bajty === null || pierwsze.bajty.length <= ile) {
        sesja.kolejka.shift();
        odbierz(pierwsze.bajty);
      } else {
        sesja.kolejka[0] = { ...pierwsze, bajty: pierwsze.bajty.subarray(ile) };
        odbierz(pierwsze.bajty.slice(0, ile));
      }
    }

    // The game's exit and its abort unwind its stack by throwing: they end
    // the game, as the page shows, and are no errors, so they are caught
    // here, where the game runs on from the page's own call. A fault inside
    // the game (a trap of its WebAssembly) ends it abnormally in the same way.
    function podaj() {
      sesja.ruszyla = true;
      try {
        oddaj();
      } catch (wyjatek) {
        if (!koniecGry(sesja, wyjatek)) throw wyjatek;
      }
    }

    function czytaj(ile, odbierz) {
      if (!sesja.zywa) return;
      sesja.czytanie = { odbierz, ile };
      if (sesja.kolejka.length > 0) {
        // The first read comes from the game's start, inside the runtime's
        // own promise: the answer waits a moment, to be handed over from here.
        if (sesja.ruszyla) oddaj();
        else queueMicrotask(podaj);
        return;
      }
      // Nothing more sent: the game waits for the player.
      dopisz();
      zamknijScene(true);
      czeka(sesja);
    }

    function koniec(jak) {
      if (!sesja.zywa || sesja.skonczona) return;
      sesja.skonczona = true;
      sesja.czytanie = null;
      sesja.kolejka = [];
      dopisz();
      zamknijScene();
      skonczona(sesja, jak);
    }
    sesja.koniec = koniec;

    const konsola = { pisz, czytaj, awaria() { sesja.awaria = true; } };
    sesja.wyslij = (o) => {
      kolejkuj(sesja, o);
      podaj();
    };

    body.dataset.gra = 'gra';
    gra = sesja;
    window.createTajemnice({
      konsola,
      onExit: (status) => koniec(status === 0 ? 'koniec' : 'przerwana'),
      onAbort: () => koniec(sesja.awaria ? 'wejscie' : 'awaria'),
      // The runtime's own notes: the end it tells of is shown by the page.
      print: () => {},
      printErr: () => {},
    });
    return sesja;
  }

  function kolejkuj(sesja, o) {
    if (typeof o === 'string') {
      sesja.kolejka.push({ bajty: utf8.encode(o), echo: o.replace(/\n$/, ''), nowa: true });
    } else {
      // As on a terminal, the interrupt drops what was typed ahead.
      if (o.klawisz === PRZERWANIE) sesja.kolejka = [];
      sesja.kolejka.push({ bajty: o.klawisz === PRZERWANIE ? null : new Uint8Array(0), echo: null, nowa: true });
    }
  }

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

  // ---- Start ------------------------------------------------------------------

  if (typeof window.createTajemnice !== 'function') {
    stan.textContent = 'Nie udało się wczytać gry (pliku tajemnice.js). ' +
      'Rozpakuj całe archiwum i otwórz index.html z rozpakowanego folderu, ' +
      'w którym tajemnice.js leży obok, albo otwórz stronę z serwera.';
    body.dataset.gra = 'blad';
    return;
  }
  // The offline worker, where the page comes from a server (a browser runs
  // none for a page opened from its folder).
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('offline.js').catch(() => {});
  }
  document.fonts.load('1rem Konsola', 'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ').catch(() => {}).then(() => {
    odlozone = wspomnij(KLUCZ_ODLOZONE, (l) => Array.isArray(l) && l.every(odpowiedziGry));
    graj(wspomnij(KLUCZ, odpowiedziGry), 0);
    pole.focus({ preventScroll: true });
  });
  window.tajemnice = { odpowiedzi: () => odpowiedzi.slice() };  // for the page's tests
}());
