// The page starts: the game's script loaded, the font ready, the answers
// kept in the browser played again. The last part of the page's script,
// run once the others are defined: see strona.js.

if (typeof window.createTajemnice !== 'function') {
  stan.textContent = 'Nie udało się wczytać gry (pliku tajemnice.js). ' +
    'Rozpakuj całe archiwum i otwórz index.html z rozpakowanego folderu, ' +
    'w którym tajemnice.js leży obok, albo otwórz stronę z serwera.';
  body.dataset.gra = 'blad';
} else {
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
}
