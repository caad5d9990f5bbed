// The cellars under the courtyard: the fork and its two tunnels, the mosaic
// wall and the apples, the Mathematical Tiger, its riddle and the way home.
#pragma once

#include "scenes/wspolne.hpp"

namespace tajemnice::tekst {

// Scene 30: the fork in the cellar corridor.
inline constexpr Text trzydziesci[] = {
    "Przezwyciężasz strach i wczołgujesz się w ciemny otwór."_d,
    "Po kilku metrach tunel robi się na tyle wysoki, że"_d,
    "możesz się wyprostować. Zapalasz latarkę przymocowaną"_d,
    "do miernika i ostrożnie ruszasz przed siebie."_t,
    "Idąc, rozmyślasz, jakie to wszystko absurdalne."_d,
    "Przyszedłeś na egzamin ustny z Analizy III, a trafiłeś"_d,
    "do przedwojennej piwnicy, w koszulce z fraktalnym"_d,
    "wzorem i w kasku budowlanym na głowie. Uzbrojony"_d,
    "jesteś w dwie bombki, jakby zdjęte z wydziałowej"_d,
    "choinki, i w jakiś zwariowany woltomierz, którego"_d,
    "wektor kontrolny przeszedł już dwie trzecie drogi"_d,
    "od położenia \"styczne\" do położenia \"kostyczne\"."_t,
    "Coś głośno trzaska ci pod butem. Kierujesz"_d,
    "światło latarki w dół: na podłodze walają się całki,"_d,
    "a ty nadepnąłeś na jedną z większych."_t,
    "Po chwili docierasz do rozwidlenia korytarza."_d,
    "Przed tobą otwierają się dwa dziwne tunele."_d,
    "Lewy wygląda solidnie: zbudowano go z idealnie"_d,
    "sześciennych cegieł, a posadzkę ułożono z nienagannych"_d,
    "trójkątów równobocznych. Prawy budzi więcej podejrzeń,"_d,
    "bo w jego ścianach zieją dziury, ale za to wśród gruzu"_d,
    "aż roi się od całek."_t,
    pusta,
    "     a. Idziesz w lewo          b. Idziesz w prawo "_t,
};

// Scene 3: the geometric corridor leads away from the source.
inline constexpr Text trzy[] = {
    "Uznajesz, że sufit geometrycznego korytarza raczej"_d,
    "nie spadnie ci na głowę, i zagłębiasz się w tunel. Jednak"_d,
    "po jakimś czasie zerkasz na miernik i widzisz, że wektor"_d,
    "kontrolny wrócił do położenia \"styczne\". Źródło zaburzeń,"_d,
    "jak widać, zostało za tobą. I co teraz?"_t,
    "      a. Wracasz do rozwidlenia i idziesz prawym"_t,
    "         korytarzem"_t,
    "      b. Idziesz dalej"_t,
};

// Scene 26: the mosaic wall that lets only geniuses through.
inline constexpr Text dszesc[] = {
    "Liczysz na to, że tunel gdzieś dalej zakręca albo"_d,
    "kryje jakieś tajne przejście, więc idziesz naprzód."_d,
    "Po kilkunastu metrach zamiast zakrętu widzisz ścianę"_d,
    "ozdobioną misterną mozaiką. Widnieje na niej napis:"_d,
    "\"Przejście wyłącznie dla osób o IQ powyżej 200\"."_t,
    "\"No to nie dla mnie\" - myślisz ponuro. Wtem"_d,
    "przypominasz sobie o jabłkach od profesora. Może"_d,
    "warto spróbować jednego z nich?"_t,
    pusta,
    "     a. Zjadasz  jabłko, żeby podwyższyć IQ "_t,
    "     b. Wracasz do rozwidlenia i próbujesz drogi w prawo"_t,
    osiem_spacji,
};

// Scene 34: the silver apple is not enough for the wall.
inline constexpr Text tcztery[] = {
    "Wyjmujesz srebrne jabłko i ostrożnie odgryzasz kęs."_d,
    "Okazuje się soczyste i smaczne, a do głowy przychodzi ci"_d,
    "z miejsca alternatywny dowód nierówności Schwarza."_t,
    "Pełen nadziei kładziesz obie dłonie na słabo"_d,
    "połyskujących płytkach mozaiki, ale nic się nie dzieje."_d,
    "Widocznie wciąż jesteś za mało bystry. Musiałbyś zjeść"_d,
    "także drugie, złote jabłko. A jeśli będzie ci jeszcze"_d,
    "potrzebne?"_t,
    pusta,
    "     a. Zjadasz złote jabłko "_t,
    "     b. Wracasz, żeby spróbować drogi przez prawy tunel"_t,
    osiem_spacji,
};

// Scene 14: the golden apple opens the wall.
inline constexpr Text czternascie[] = {
    "Gdybyś teraz zawrócił, srebrne jabłko poszłoby na marne."_d,
    "Pochłaniasz więc złote i znów dotykasz mozaiki."_d,
    "Tym razem cała rozbłyskuje dziwnymi kolorami, po czym"_d,
    "rozsuwa się, odsłaniając przejście, które zawraca łukiem"_d,
    "ku źródłu. Teraz zdałbyś nawet Analizę na poziomie A."_t,
    "Rozmyślając o dowodzie wielkiego twierdzenia Fermata,"_d,
    "śmiało stawiasz krok: mały dla ciebie, ale być może"_d,
    "wielki dla całej ludzkości."_t,
    pusta,
    "     a. Dalej."_t,
};

// Scene 13: the ruined tunnel full of integrals.
inline constexpr Text trzynascie[] = {
    "Rozumujesz, że to sprawa dla analizy, a nie geometrii,"_d,
    "i zapuszczasz się w zrujnowany tunel. Brniesz w gruzie"_d,
    "całek, różniczek i komutatorów, chrupiącym jak suchary."_d,
    "Miernik potwierdza, że jesteś na dobrym tropie: wektor"_d,
    "kontrolny stoi tuż przy położeniu \"kostyczne\"."_t,
    "Kilka metrów dalej korytarz skręca ostro w lewo."_d,
    "Wstrzymujesz oddech i na palcach wychodzisz zza węgła"_d,
    "muru, a tam..."_t,
    pusta,
    dalej,
};

// Scene 33: the Tiger's crypt.
inline constexpr Text ttrzy[] = {
    "Na progu niewielkiej, słabo oświetlonej krypty zastygasz"_d,
    "w pół kroku. Pośrodku spoczywa Tygrys Matematyczny."_d,
    "Jego złote, zespolone futro zdobią czarne funkcje,"_d,
    "a ogon w postaci nieskończonego ciągu porusza się"_d,
    "leniwie, kwantując upływ czasu. Bestia, zajęta"_d,
    "pielęgnacją pazurów ostrych jak szpic funkcji delta,"_d,
    "leży odwrócona do ciebie tyłem i wcale cię nie widzi."_t,
    "Co robisz?"_t,
    pusta,
    "     a. Stawiasz czoła Tygrysowi "_t,
    "     b. Chodu! "_t,
};

// Scene 5: the Tiger owns up to eating the proofs.
inline constexpr Text piec[] = {
    "Zbierasz się na odwagę i dziarsko wkraczasz do krypty."_d,
    "Stajesz kilka kroków przed ogromnym kotem."_t,
    " - Przepraszam, czy ty jesteś Tygrysem Matematycznym?"_t,
    " - To zależy od definicji - mruczy zwierz i odwraca łeb."_t,
    " - A czy to ty stoisz za tajemniczym znikaniem"_d,
    " dowodów?"_t,
    " - Owszem, to ja - przyznaje chętnie wielki kot, mierząc"_d,
    "cię spojrzeniem głębokim jak nieskończoność. - Uwielbiam"_d,
    "matematykę. A matematyków lubię jeszcze bardziej..."_t,
    "Jak zareagujesz na takie dictum?"_t,
    pusta,
    "     a. Nie dajesz się zastraszyć "_t,
    "     b. Salwujesz się ucieczką "_t,
};

// Scene 24: running away from the Tiger.
inline constexpr Text dcztery[] = {
    "Odwracasz się na pięcie i rzucasz do ucieczki. Gniewny"_d,
    "pomruk Tygrysa rozpędza cię niemal do prędkości światła."_d,
    "Wyjście majaczy już w oddali, gdy raptem potykasz się"_d,
    "o wyjątkowo duży iks, a może o cegłę."_d,
    "Widzisz jeszcze, jak posadzka pędzi ci na spotkanie,"_d,
    "a potem zapada ciemność jak na wykładzie o ósmej rano."_t,
    pusta,
    dalej,
};

// Scene 27: the Tiger's riddle.
inline constexpr Text dsiedem[] = {
    "Choć ze strachu mylą ci się znaki, posyłasz kotu uśmiech."_t,
    " - Lubię koty - mówisz. - I mam do ciebie pewną sprawę."_t,
    " - Pewnie chcesz, żebym przestał zjadać dowody - ziewa"_d,
    "Prążkowany. - Właściwie to ciebie powinienem zjeść..."_t,
    " - Ale?"_t,
    " - Ale lubię cię, więc dam ci szansę: jedną zagadkę."_d,
    "Jeśli odgadniesz, zniknę na zawsze. A jeśli nie..."_t,
    " - Dawaj tę zagadkę - rzucasz, nadrabiając miną."_t,
    " - Uprzedzam, że będzie trudna. Która liczba to"_d,
    "\"ludolfina\"?"_t,
    pusta,
    "     a. 2,718281828 "_t,
    "     b. 3,141592653 "_t,
    "     c. 206265 "_t,
    "     d. ??? "_t,
};

// Scene 17: the wrong answer, the number e.
inline constexpr Text siedemnascie[] = {
    " - To liczba e! - strzelasz, licząc na szczęście."_t,
    " - Źle! - ryczy z zachwytem Tygrys. - To podstawa"_d,
    "logarytmów naturalnych, a \"ludolfina\" to liczba pi!"_t,
    "Prążkowany przyczaja się do skoku. Nie masz najmniejszej"_d,
    "ochoty oglądać go od środka."_t,
    pusta,
    dalej,
};

// Scene 23: the wrong answer, the seconds of arc in a radian.
inline constexpr Text dtrzy[] = {
    " - To 206265! - wypalasz z miną astronoma."_t,
    "Tygrys ryczy z uciechy. - Źle! To przecież liczba sekund"_d,
    "łuku w jednym radianie! - i już szykuje się do skoku."_t,
    "Zwiedzanie Tygrysa od środka nie było w twoich planach."_t,
    pusta,
    dalej,
};

// Scene 40: the moment for the apples.
inline constexpr Text czterdziesci[] = {
    "Coś zaczyna ci świtać w głowie, ale nie jesteś pewien."_t,
    "\"To chyba właściwy moment, żeby zjeść matematyczne"_d,
    "jabłko\" - myślisz."_t,
    pusta,
    "     a. Jeśli masz jeszcze jabłka - zjadasz je i od razu"_t,
    "    podajesz prawidłową odpowiedź "_t,
    "     b. Jeśli nie masz - odpowiadasz zgodnie z tym, co Ci"_t,
    "        się wydaje"_t,
};

// Scene 42: the last apple is not enough.
inline constexpr Text czdwa[] = {
    "Zjadasz ostatnie jabłko, które ci zostało: złote."_d,
    "Niestety, to za mało. Twój umysł pracuje wprawdzie"_d,
    "szybciej, ale zamiast olśnienia przychodzi czkawka."_t,
    pusta,
    dalej,
};

// Scene 43: no apples left.
inline constexpr Text cztrzy[] = {
    "Wybacz, umknął mi pewien drobny fakt. Oba jabłka"_d,
    "zjadłeś już wcześniej, i to łapczywie."_t,
    pusta,
    dalej,
};

// Scene 35: the right answer drives the Tiger away.
inline constexpr Text tpiec[] = {
    " - To oczywiście liczba pi! - odpowiadasz radośnie."_t,
    "Prążkowany zwiesza smutno łeb."_t,
    " - Jesteś lepszy, niż myślałem - wzdycha. - Kto wie,"_d,
    "może kiedyś zostaniesz wielkim uczonym. Żegnaj!"_t,
    "Po tych słowach Tygrys wspaniałym susem opuszcza"_d,
    "dziedzinę liczb rzeczywistych. Przez chwilę powietrze"_d,
    "mieni się złotem, potem blask blednie. Wektor kontrolny"_d,
    "spoczywa w położeniu \"styczne\"."_t,
    "Zadowolony, że wypełniłeś misję, ale trochę żałując, że"_d,
    "przygoda już się skończyła, ruszasz w drogę powrotną."_t,
    pusta,
    dalej,
};

// Scene 41: waking up in the exam room, and a five after all.
inline constexpr Text czjeden[] = {
    "Czyjaś szczupła dłoń łagodnie potrząsa twoim ramieniem."_t,
    " - Panie kolego! Niech się pan obudzi!"_t,
    "Otwierasz oczy. Siedzisz w sali na V piętrze WUDL,"_d,
    "a nad tobą pochyla się profesor."_t,
    " - Przepraszam, panie profesorze - mamroczesz. - Chyba"_d,
    "zasnąłem. Miałem piękny sen: uratowałem świat i dostałem"_d,
    "za to piątkę z Analizy."_t,
    " - Za świat nie ręczę - mówi pogodnie profesor. - Ale"_d,
    "piątka jest całkiem prawdopodobna. Z egzaminu pisemnego"_d,
    "ma pan przecież 19 punktów na 20. Dla formalności zadam"_d,
    "panu jednak jedno pytanie."_d,
    pytanie_o_orientacje,
    "Przypominasz sobie swoje przygody i uśmiechasz się"_d,
    "szeroko: na to pytanie odpowiadałeś już we śnie."_t,
    " - Oczywiście dwie, panie profesorze."_t,
    " - Doskonale. Proszę indeks."_t,
    "Pięć minut później, szczęśliwy, z piątką w indeksie,"_d,
    "idziesz do domu. Spróbujesz udowodnić wielkie twierdzenie"_d,
    "Fermata. Najpierw jednak rozgrzewka: ulubione \"Oblężenie"_d,
    "Hiperkuli\". Tamtejsze potwory to przy Tygrysie kocięta."_t,
    pusta,
    "I WSZYSTKO DOBRZE SIĘ SKOŃCZYŁO, A BOHATEROWIE BĘDĄ"_d,
    "ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)"_t,
};

}  // namespace tajemnice::tekst
