// Arrival and the building: the gate of WUDL, the courtyard, the stairs and
// the lift with tricks of its own, the empty exam room, and going home.
#pragma once

#include "scenes/wspolne.hpp"

namespace tajemnice::tekst {

// Scene 0: the prologue at the gate.
inline constexpr Text poczatek[] = {
    "Jesteś studentem drugiego roku fizyki i właśnie idziesz"_d,
    "na egzamin ustny z Analizy III. Humor masz podły:"_d,
    "czujesz, że umiesz najwyżej na mocną dwóję."_t,
    "Kiedy lista zapisów dotarła wreszcie do ciebie,"_d,
    "wszystkie późniejsze terminy były już zajęte. Zostało"_d,
    "tylko jedno wolne miejsce: dzisiaj, na samym końcu."_d,
    "Zdajesz jako ostatni, kiedy profesor będzie miał już"_d,
    "serdecznie dość wszystkich."_t,
    "Pogrążony w ponurych myślach, skręcasz w ulicę i stajesz"_d,
    "przed znajomą bramą. Na murze obok wisi niebieska"_d,
    "tablica, którą znasz na pamięć:"_t,
    pusta,
    "UNIWERSYTET NADRZECZNY"_t,
    "WYDZIAŁ FIZYKI"_t,
    "WYDZIAŁOWY URZĄD DOCIEKAŃ LICZBOWYCH"_t,
    "podwórze, oficyna po prawej stronie"_t,
    pusta,
    "Już masz wejść, gdy znów ogarniają cię wątpliwości."_d,
    "Może lepiej byłoby odpuścić sobie egzamin?"_t,
    pusta,
    "     a. Przechodzisz przez bramę"_t,
    "     b. Wracasz do domu"_t,
};

// Scene 6: through the gateway and across the courtyard.
inline constexpr Text szesc[] = {
    "Mówisz sobie, że nie po to ślęczałeś pół nocy"_d,
    "nad książką, żeby teraz zawracać. Zresztą w razie czego"_d,
    "za tydzień jest poprawka. Pokrzepiony tą myślą,"_d,
    "wchodzisz w ciemną bramę."_t,
    "Odrapaną ścianę zdobi komputerowy wydruk:"_d,
    "\"Psy wyprowadzać wyłącznie na smyczy\". Pod spodem ktoś"_d,
    "cierpliwie ułożył z liter i kresek rysunek jamnika,"_d,
    "a smycz z samych zer i jedynek."_t,
    "Zapatrzony w to dzieło sztuki, potykasz się o gruby"_d,
    "kabel, który biegnie od ulicy przez podwórze i znika"_d,
    "w głębokim rowie. Za koparką sześciu robotników,"_d,
    "sprawców tego wykopu, w skupieniu celebruje obiad."_d,
    "Sądząc po stosie pustych słoików, to dopiero zupa."_d,
    "Z parapetu okna na parterze nadzoruje ich tłusty,"_d,
    "łaciaty kot, który nie spuszcza wzroku z łyżek."_t,
    "Po chybotliwej drewnianej kładce przechodzisz"_d,
    "do oficyny. Strome, kręcone schody wiją się wokół szybu"_d,
    "staroświeckiej windy. Jak tu się dostać na V piętro?"_d,
    "Obie drogi wyglądają równie podejrzanie."_t,
    pusta,
    "     a. Idziesz po schodach "_t,
    "     b. Jedziesz windą "_t,
};

// Scene 8: up the stairs.
inline constexpr Text osiem[] = {
    "Nie ufasz tej windzie. Wzdychasz ciężko i zaczynasz"_d,
    "mozolną wspinaczkę po szarych, nudnych schodach."_t,
    "Z okna na półpiętrze widzisz, że robotnicy uporali się"_d,
    "z zupą i w pocie czoła pracują nad drugim daniem."_d,
    "Kot zniknął: nie doczekał się resztek."_t,
    "Mijasz kolejne drzwi i zastanawiasz się, czy miło jest"_d,
    "mieć za sąsiada WUDL. Ty na pewno nie chciałbyś tu"_d,
    "mieszkać. W końcu docierasz na V piętro, tak zdyszany,"_d,
    "że na ustnym mógłbyś odpowiadać najwyżej na migi."_t,
    pusta,
    dalej,
};

// Scene 20: calling the lift.
inline constexpr Text dwadziescia[] = {
    "Naciskasz guzik przy drzwiach windy. Zapala się"_d,
    "czerwona lampka, ale na tym cała aktywność maszyny"_d,
    "się kończy. Pewnie ktoś na górze nie zamknął drzwi albo"_d,
    "winda jest po prostu zepsuta. Co robisz?"_t,
    pusta,
    "     a. Próbujesz uruchomić windę "_t,
    "     b. Idziesz po schodach "_t,
};

// Scene 38: the lift comes down after all.
inline constexpr Text tosiem[] = {
    "Uparcie dusisz przycisk i czekasz jeszcze kilka minut."_d,
    "Cierpliwość zostaje nagrodzona: z góry dochodzą odgłosy,"_d,
    "znak, że winda jednak jedzie, choć raczej bez pośpiechu."_d,
    "Skrzypi, stęka i sapie, ale w końcu staje na dole."_d,
    "Otwierasz drzwi i zaglądasz do małej, ciemnej kabiny."_t,
    "\"Ktoś chyba ukradł żarówkę\" - przychodzi ci do głowy."_t,
    "Co dalej?"_t,
    pusta,
    "     a. Jedziesz windą"_t,
    "     b. Nie chcesz ryzykować, idziesz po schodach "_t,
};

// Scene 16: the floor of the lift gives way.
inline constexpr Text szesnascie[] = {
    "Ostrożnie wchodzisz do kabiny. Nagle podłoga zapada się"_d,
    "pod tobą i rozbłyska oślepiające światło."_t,
    "Kiedy dochodzisz do siebie, widzisz, że nadal stoisz"_d,
    "w windzie, a to, co cię oślepia, to wcale nie światło"_d,
    "z tamtego świata, tylko zwykła, goła żarówka."_t,
    "Kręcisz z podziwem głową. \"Sprytne urządzenie\""_d,
    " - myślisz. - \"Warto by zbadać, jak działa. Pewnie służy"_d,
    "do wprowadzania biednych studentów w stan stresu\"."_t,
    pusta,
    "     a. Badasz windę "_t,
    "     b. Jedziesz na egzamin "_t,
};

// Scene 10: the ride up to the V floor.
inline constexpr Text dziesiec[] = {
    "\"Nie mam teraz na to czasu\" - wzdychasz i wciskasz"_d,
    "rzymską piątkę. Winda rusza ze zgrzytem."_d,
    "Po czasie dłuższym niż niejeden wykład wreszcie staje,"_d,
    "na szczęście nie między piętrami."_t,
    "Dopada cię trema. Może jednak chwilę poczekać"_d,
    "i uspokoić nerwy, oglądając windę? To przecież też"_d,
    "nauka."_t,
    pusta,
    "     a. Zgłębiasz tajemnice windy "_t,
    "     b. Idziesz prosto na egzamin "_t,
};

// Scene 21: testing the lift with the waste bin.
inline constexpr Text djeden[] = {
    "Pod ścianą stoi kosz na śmieci. Ktoś nabazgrał na nim"_d,
    "flamastrem \"de l'Hospital\". Wstawiasz go do windy."_d,
    "Podłoga lekko się ugina, ale światło się nie zapala."_t,
    "Fotokomórka zauważyłaby kosz tak samo jak ciebie,"_d,
    "więc to nie ona. Zostaje prosty włącznik grawitacyjny,"_d,
    "a kosz jest dla niego najwyraźniej za lekki."_t,
    "Odpędzasz natrętną myśl, żeby wysłać windą sam kosz"_d,
    "w nieznane. Koniec wymówek: meldujesz się na V piętrze."_t,
    pusta,
    dalej,
};

// Scene 25: the empty exam room.
inline constexpr Text dpiec[] = {
    "Stajesz przed białymi, lakierowanymi drzwiami. Serce"_d,
    "łomocze ci, jakby to ono miało zdawać. Naciskasz klamkę."_d,
    "Korytarz za nimi prowadzi do otwartej sali, ale nikogo"_d,
    "w niej nie widać. Czyżby już po egzaminie?"_d,
    "Przecież twoja kolej dopiero za pięć minut."_t,
    "Wchodzisz: ani profesora, ani nawet jego teczki."_d,
    "Czekać czy wiać?"_t,
    pusta,
    "     a. Wracasz do domu"_t,
    "     b. Zostajesz i czekasz na profesora "_t,
};

// Scene 2: going home instead.
inline constexpr Text dwa[] = {
    "Postanawiasz nie robić z siebie pośmiewiska: pisemny"_d,
    "i tak poszedł ci fatalnie. Wrócisz tu za tydzień,"_d,
    "na poprawkę. Z czystym sumieniem ruszasz do domu, gdzie"_d,
    "czeka ulubiona gra komputerowa, \"Oblężenie Hiperkuli\"."_d,
    "Tam świat ratujesz co wieczór, i to bez żadnej analizy."_t,
    pusta,
    koniec,
};

}  // namespace tajemnice::tekst
