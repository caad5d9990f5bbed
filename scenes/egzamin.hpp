// The exam room: the wait and the window, the professor's two questions, the
// hint and the rescue question, being sent home, and the two ways of passing.
#pragma once

#include "scenes/wspolne.hpp"

namespace tajemnice::tekst {

// Scene 12: waiting in the empty room.
inline constexpr Text dwanascie[] = {
    "Profesor wyszedł pewnie tylko na chwilę, może po kawę"_d,
    "albo po kredę. Postanawiasz odczekać te pięć minut,"_d,
    "a jeśli nikt się nie zjawi, poszukać kogoś, kto ci"_d,
    "powie, co się dzieje."_t,
    "Siadasz przy stoliku i z braku lepszego zajęcia"_d,
    "kontemplujesz sufit. Wisi pod nim kilkanaście małych"_d,
    "czarnych lampek, z których połowa jest przepalona. Ktoś"_d,
    "przystroił dwie z nich wielkimi bombkami choinkowymi,"_d,
    "złotą i srebrną. Tak gryzą się z tą salą, że chyba"_d,
    "nie mają być ozdobą. Ale czym w takim razie?"_t,
    "W końcu sięgasz do torby po notatki i odkrywasz, że"_d,
    "zabrałeś zeszyt z Fizyki III zamiast z Analizy, chociaż"_d,
    "oba mają przecież zupełnie różne okładki. Z powtórki"_d,
    "nici, a do tego duszno. Otworzysz przynajmniej okno"_d,
    "i przewietrzysz. Do szyby przyklejono jednak karteczkę:"_d,
    "\"Prosimy nie otwierać okna. Służy ono wyłącznie"_d,
    "do wyglądania przez szybę\". Co teraz?"_t,
    pusta,
    "     a. Otwierasz jednak okno "_t,
    "     b. Stosujesz się do instrukcji "_t,
};

// Scene 28: forcing the window.
inline constexpr Text dosiem[] = {
    "\"Mam się tu udusić?\" Zaczynasz się mocować z klamką, gdy"_d,
    "nagle: - Co pan tu robi? - pyta ktoś za twoimi plecami."_t,
    pusta,
    dalej,
};

// Scene 31: looking out of the window.
inline constexpr Text tjeden[] = {
    "Jak nie, to nie. Grzecznie wyglądasz więc przez szybę."_d,
    "Z tej wysokości widzisz tylko sterczącą łyżkę koparki."_d,
    "Ani drgnie, więc robotnicza uczta trwa w najlepsze."_t,
    "Nagle od progu dobiega cię dźwięczny głos:"_t,
    " - Panie kolego, czy pan aby przypadkiem nie przyszedł do"_d,
    "mnie?!"_t,
    pusta,
    dalej,
};

// Scene 4: the professor's riddle.
inline constexpr Text cztery[] = {
    "Odwracasz się przestraszony. W drzwiach stoi profesor"_d,
    "i obrzuca cię uważnym spojrzeniem szarych oczu."_t,
    " - Ja... ja na egzamin, panie profesorze - dukasz."_t,
    " - Ach, to pan! Ostatni na liście - przypomina sobie"_d,
    "profesor. - Proszę siadać, panie kolego."_t,
    "Odkłada na biurko jabłko i wyjmuje z teczki papiery."_t,
    " - Mam nadzieję, że się pan uczył. Ale najpierw prosta"_d,
    "zagadka: czy zbiór czteroelementowy jest zwarty?"_t,
    pusta,
    "     a. Tak"_t,
    "     b. Nie "_t,
    "     c. ??? "_t,
};

// Scene 18: compact, yes.
inline constexpr Text osiemnascie[] = {
    " - Tak - odpowiadasz bez chwili wahania."_t,
    "Profesor spogląda na ciebie życzliwie."_t,
    " - Brawo, nie zapomniał pan materiału"_d,
    "z pierwszego semestru. W takim razie drugie pytanie:"_d,
    "ile orientacji ma k-powierzchnia?"_t,
    pusta,
    k_orientacji,
    dwie_orientacje,
};

// Scene 7: compact, no.
inline constexpr Text siedem[] = {
    " - Nie jest zwarty - odpowiadasz niezbyt pewnym głosem."_t,
    "Profesor ze smutkiem kiwa nad tobą głową."_t,
    " - Niestety, zapomniał pan, czego uczyliśmy się"_d,
    "na początku studiów. Ale dobrze, pytanie ratunkowe:"_d,
    "ile orientacji ma k-powierzchnia?"_t,
    pusta,
    k_orientacji,
    dwie_orientacje,
};

// Scene 15: the hint.
inline constexpr Text pietnascie[] = {
    "Z trudem gryziesz się w język, żeby nie zadać pytania,"_d,
    "które ciśnie ci się na usta: \"Co to znaczy zwarty?\""_d,
    "Coś przecież o tym było, dawno temu, może na tym"_d,
    "wykładzie, na którym grałeś z kolegą w statki."_t,
    "Widząc, że głęboko się zamyśliłeś, profesor wychodzi"_d,
    "na korytarz i zabiera się do swojego jabłka. Prawie"_d,
    "w każdej przerwie wykładu chrupał jakieś jabłko, więc"_d,
    "musi bardzo lubić te owoce. Po chwili wyrzuca ogryzek,"_d,
    "wraca i staje obok ciebie."_t,
    " - Ma pan kłopoty z pierwszym semestrem - zauważa."_t,
    "Po namyśle dodaje łagodnie:"_t,
    " - Dam panu małą podpowiedź: zbiór jednoelementowy"_d,
    "jest zwarty, a zbiór czteroelementowy..."_t,
    pusta,
    "     a. Także jest zwarty "_t,
    "     b. Nie jest "_t,
};

// Scene 9: compact too.
inline constexpr Text dziewiec[] = {
    " - Także jest zwarty - odpowiadasz z wyraźną ulgą."_t,
    " - Jakoś się pan z tego wywinął - mówi z uśmiechem"_d,
    "profesor. - Sprawdźmy, co pan pamięta z tego semestru."_d,
    pytanie_o_orientacje,
    pusta,
    k_orientacji,
    dwie_orientacje,
};

// Scene 1: k orientations, and home again.
inline constexpr Text jeden[] = {
    " - Ma k orientacji! - wykrzykujesz radośnie."_t,
    "Profesor patrzy na ciebie przez chwilę, po czym"_d,
    "z westchnieniem chowa papiery z powrotem do teczki."_t,
    " - Widzę, panie kolego, że z bieżącym materiałem jest"_d,
    "u pana bardzo kiepsko - mówi z żalem. - Proponuję, żeby"_d,
    "przyszedł pan jeszcze raz za tydzień."_t,
    "Zmieszany, dziękujesz i żegnasz się."_d,
    "Wychodzisz z mocnym postanowieniem, że od razu"_d,
    "zabierzesz się do nauki. W domu siadasz jednak"_d,
    "przy komputerze i zaczynasz kolejną misję w ulubionej"_d,
    "grze \"Oblężenie Hiperkuli\". Nauka w końcu nie zając,"_d,
    "nie ucieknie."_t,
    pusta,
    koniec,
};

// Scene 22: two orientations, after a shaky start.
inline constexpr Text ddwa[] = {
    " - Każda k-powierzchnia ma dwie orientacje - mówisz."_t,
    "Profesor z zadowoleniem mruży oczy i zamyka grubą teczkę."_t,
    " - No, przynajmniej bieżący materiał ma pan dobrze"_d,
    "przygotowany. Myślę, że poradzi pan sobie z zadaniem,"_d,
    "które zamierzam panu powierzyć. Proszę posłuchać."_t,
    pusta,
    dalej,
};

// Scene 32: two orientations, after a clean answer.
inline constexpr Text tdwa[] = {
    " - Oczywiście, że dwie! - odpowiadasz."_t,
    " - Znakomicie! - cieszy się profesor. - Opanował pan"_d,
    "całą analizę jak mało kto. Na pewno poradzi pan sobie"_d,
    "z zadaniem, do którego pana wytypowaliśmy."_t,
    pusta,
    dalej,
};

}  // namespace tajemnice::tekst
