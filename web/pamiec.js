// What the browser keeps of the page: the answers of the game being played
// and of the games set aside, in its storage; what the page says when the
// browser keeps nothing, or when another tab has taken the game's place.
// A part of the page's script: see strona.js.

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
