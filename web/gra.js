// One game: an instance of the WebAssembly game, which writes its records
// here and waits here for each line it reads.
// A part of the page's script: see strona.js.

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
