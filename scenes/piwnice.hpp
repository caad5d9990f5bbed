// The cellars under the courtyard: the fork and its two tunnels, the mosaic
// wall and the apples, the Mathematical Tiger, its riddle and the way home.
#pragma once

#include "scenes/wspolne.hpp"

namespace tajemnice::tekst {

// Scene 30: the fork in the cellar corridor.
inline constexpr Text trzydziesci[] = {
    "Przezwyciężasz strach i wczołgujesz się w ciemny otwór."_t,
    "Po kilku metrach tunel robi się na tyle wysoki, że"_t,
    "możesz się wyprostować. Zapalasz latarkę przymocowaną"_t,
    "do miernika i ostrożnie ruszasz przed siebie."_t,
    "Idąc, rozmyślasz, jakie to wszystko absurdalne."_t,
    "Przyszedłeś na egzamin ustny z Analizy III, a trafiłeś"_t,
    "do przedwojennej piwnicy, w koszulce z fraktalnym"_t,
    "wzorem i w kasku budowlanym na głowie. Uzbrojony"_t,
    "jesteś w dwie bombki, jakby zdjęte z wydziałowej"_t,
    "choinki, i w jakiś zwariowany woltomierz, którego"_t,
    "wektor kontrolny przeszedł już dwie trzecie drogi"_t,
    "od położenia \"styczne\" do położenia \"kostyczne\"."_t,
    "Coś głośno trzaska ci pod butem. Kierujesz"_t,
    "światło latarki w dół: na podłodze walają się całki,"_t,
    "a ty nadepnąłeś na jedną z większych."_t,
    "Po chwili docierasz do rozwidlenia korytarza."_t,
    "Przed tobą otwierają się dwa dziwne tunele."_t,
    "Lewy wygląda solidnie: zbudowano go z idealnie"_t,
    "sześciennych cegieł, a posadzkę ułożono z nienagannych"_t,
    "trójkątów równobocznych. Prawy budzi więcej podejrzeń,"_t,
    "bo w jego ścianach zieją dziury, ale za to wśród gruzu"_t,
    "aż roi się od całek."_t,
    pusta,
    "     a. Idziesz w lewo          b. Idziesz w prawo "_t,
};

// Scene 3: the geometric corridor leads away from the source.
inline constexpr Text trzy[] = {
    "Uznajesz, że sufit geometrycznego korytarza raczej"_t,
    "nie spadnie ci na głowę, i zagłębiasz się w tunel. Jednak"_t,
    "po jakimś czasie zerkasz na miernik i widzisz, że wektor"_t,
    "kontrolny wrócił do położenia \"styczne\". Źródło zaburzeń,"_t,
    "jak widać, zostało za tobą. I co teraz?"_t,
    "      a. Wracasz do rozwidlenia i idziesz prawym"_t,
    "         korytarzem"_t,
    "      b. Idziesz dalej"_t,
};

// Scene 26: the mosaic wall that lets only geniuses through.
inline constexpr Text dszesc[] = {
    "Liczysz na to, że tunel gdzieś dalej zakręca albo"_t,
    "kryje jakieś tajne przejście, więc idziesz naprzód."_t,
    "Po kilkunastu metrach zamiast zakrętu widzisz ścianę"_t,
    "ozdobioną misterną mozaiką. Widnieje na niej napis:"_t,
    "\"Przejście wyłącznie dla osób o IQ powyżej 200\"."_t,
    "\"No to nie dla mnie\" - myślisz ponuro. Wtem"_t,
    "przypominasz sobie o jabłkach od profesora. Może"_t,
    "warto spróbować jednego z nich?"_t,
    pusta,
    "     a. Zjadasz  jabłko, żeby podwyższyć IQ "_t,
    "     b. Wracasz do rozwidlenia i próbujesz drogi w prawo"_t,
    osiem_spacji,
};

// Scene 34: the silver apple is not enough for the wall.
inline constexpr Text tcztery[] = {
    "Wyjmujesz srebrne jabłko i ostrożnie odgryzasz kęs."_t,
    "Okazuje się soczyste i smaczne, a do głowy przychodzi ci"_t,
    "z miejsca alternatywny dowód nierówności Schwarza."_t,
    "Pełen nadziei kładziesz obie dłonie na słabo"_t,
    "połyskujących płytkach mozaiki, ale nic się nie dzieje."_t,
    "Widocznie wciąż jesteś za mało bystry. Musiałbyś zjeść"_t,
    "także drugie, złote jabłko. A jeśli będzie ci jeszcze"_t,
    "potrzebne?"_t,
    pusta,
    "     a. Zjadasz złote jabłko "_t,
    "     b. Wracasz, żeby spróbować drogi przez prawy tunel"_t,
    osiem_spacji,
};

// Scene 14: the golden apple opens the wall.
inline constexpr Text czternascie[] = {
    "Gdybyś teraz zawrócił, srebrne jabłko poszłoby na marne."_t,
    "Pochłaniasz więc złote i znów dotykasz mozaiki."_t,
    "Tym razem cała rozbłyskuje dziwnymi kolorami, po czym"_t,
    "rozsuwa się, odsłaniając przejście, które zawraca łukiem"_t,
    "ku źródłu. Teraz zdałbyś nawet Analizę na poziomie A."_t,
    "Rozmyślając o dowodzie wielkiego twierdzenia Fermata,"_t,
    "śmiało stawiasz krok: mały dla ciebie, ale być może"_t,
    "wielki dla całej ludzkości."_t,
    pusta,
    "     a. Dalej."_t,
};

// Scene 13: the ruined tunnel full of integrals.
inline constexpr Text trzynascie[] = {
    "Rozumujesz, że to sprawa dla analizy, a nie geometrii,"_t,
    "i zapuszczasz się w zrujnowany tunel. Brniesz w gruzie"_t,
    "całek, różniczek i komutatorów, chrupiącym jak suchary."_t,
    "Miernik potwierdza, że jesteś na dobrym tropie: wektor"_t,
    "kontrolny stoi tuż przy położeniu \"kostyczne\"."_t,
    "Kilka metrów dalej korytarz skręca ostro w lewo."_t,
    "Wstrzymujesz oddech i na palcach wychodzisz zza węgła"_t,
    "muru, a tam..."_t,
    pusta,
    dalej,
};

// Scene 33: the Tiger's crypt.
inline constexpr Text ttrzy[] = {
    "Na progu niewielkiej, słabo oświetlonej krypty zastygasz"_t,
    "w pół kroku. Pośrodku spoczywa Tygrys Matematyczny."_t,
    "Jego złote, zespolone futro zdobią czarne funkcje,"_t,
    "a ogon w postaci nieskończonego ciągu porusza się"_t,
    "leniwie, kwantując upływ czasu. Bestia, zajęta"_t,
    "pielęgnacją pazurów ostrych jak szpic funkcji delta,"_t,
    "leży odwrócona do ciebie tyłem i wcale cię nie widzi."_t,
    "Co robisz?"_t,
    pusta,
    "     a. Stawiasz czoła Tygrysowi "_t,
    "     b. Chodu! "_t,
};

// Scene 5: the Tiger owns up to eating the proofs.
inline constexpr Text piec[] = {
    "Zbierasz się na odwagę i dziarsko wkraczasz do krypty."_t,
    "Stajesz kilka kroków przed ogromnym kotem."_t,
    " - Przepraszam, czy ty jesteś Tygrysem Matematycznym?"_t,
    " - To zależy od definicji - mruczy zwierz i odwraca łeb."_t,
    " - A czy to ty stoisz za tajemniczym znikaniem"_t,
    " dowodów?"_t,
    " - Owszem, to ja - przyznaje chętnie wielki kot, mierząc"_t,
    "cię spojrzeniem głębokim jak nieskończoność. - Uwielbiam"_t,
    "matematykę. A matematyków lubię jeszcze bardziej..."_t,
    "Jak zareagujesz na takie dictum?"_t,
    pusta,
    "     a. Nie dajesz się zastraszyć "_t,
    "     b. Salwujesz się ucieczką "_t,
};

// Scene 24: running away from the Tiger.
inline constexpr Text dcztery[] = {
    "Odwracasz się na pięcie i rzucasz do ucieczki. Gniewny"_t,
    "pomruk Tygrysa rozpędza cię niemal do prędkości światła."_t,
    "Wyjście majaczy już w oddali, gdy raptem potykasz się"_t,
    "o wyjątkowo duży iks, a może o cegłę."_t,
    "Widzisz jeszcze, jak posadzka pędzi ci na spotkanie,"_t,
    "a potem zapada ciemność jak na wykładzie o ósmej rano."_t,
    pusta,
    dalej,
};

// Scene 27: the Tiger's riddle.
inline constexpr Text dsiedem[] = {
    "Choć ze strachu mylą ci się znaki, posyłasz kotu uśmiech."_t,
    " - Lubię koty - mówisz. - I mam do ciebie pewną sprawę."_t,
    " - Pewnie chcesz, żebym przestał zjadać dowody - ziewa"_t,
    "Prążkowany. - Właściwie to ciebie powinienem zjeść..."_t,
    " - Ale?"_t,
    " - Ale lubię cię, więc dam ci szansę: jedną zagadkę."_t,
    "Jeśli odgadniesz, zniknę na zawsze. A jeśli nie..."_t,
    " - Dawaj tę zagadkę - rzucasz, nadrabiając miną."_t,
    " - Uprzedzam, że będzie trudna. Która liczba to"_t,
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
    " - Źle! - ryczy z zachwytem Tygrys. - To podstawa"_t,
    "logarytmów naturalnych, a \"ludolfina\" to liczba pi!"_t,
    "Prążkowany przyczaja się do skoku. Nie masz najmniejszej"_t,
    "ochoty oglądać go od środka."_t,
    pusta,
    dalej,
};

// Scene 23: the wrong answer, the seconds of arc in a radian.
inline constexpr Text dtrzy[] = {
    " - To 206265! - wypalasz z miną astronoma."_t,
    "Tygrys ryczy z uciechy. - Źle! To przecież liczba sekund"_t,
    "łuku w jednym radianie! - i już szykuje się do skoku."_t,
    "Zwiedzanie Tygrysa od środka nie było w twoich planach."_t,
    pusta,
    dalej,
};

// Scene 40: the moment for the apples.
inline constexpr Text czterdziesci[] = {
    "Coś zaczyna ci świtać w głowie, ale nie jesteś pewien."_t,
    "\"To chyba właściwy moment, żeby zjeść matematyczne"_t,
    "jabłko\" - myślisz."_t,
    pusta,
    "     a. Jeśli masz jeszcze jabłka - zjadasz je i od razu"_t,
    "    podajesz prawidłową odpowiedź "_t,
    "     b. Jeśli nie masz - odpowiadasz zgodnie z tym, co Ci"_t,
    "        się wydaje"_t,
};

// Scene 42: the last apple is not enough.
inline constexpr Text czdwa[] = {
    "Zjadasz ostatnie jabłko, które ci zostało: złote."_t,
    "Niestety, to za mało. Twój umysł pracuje wprawdzie"_t,
    "szybciej, ale zamiast olśnienia przychodzi czkawka."_t,
    pusta,
    dalej,
};

// Scene 43: no apples left.
inline constexpr Text cztrzy[] = {
    "Wybacz, umknął mi pewien drobny fakt. Oba jabłka"_t,
    "zjadłeś już wcześniej, i to łapczywie."_t,
    pusta,
    dalej,
};

// Scene 35: the right answer drives the Tiger away.
inline constexpr Text tpiec[] = {
    " - To oczywiście liczba pi! - odpowiadasz radośnie."_t,
    "Prążkowany zwiesza smutno łeb."_t,
    " - Jesteś lepszy, niż myślałem - wzdycha. - Kto wie,"_t,
    "może kiedyś zostaniesz wielkim uczonym. Żegnaj!"_t,
    "Po tych słowach Tygrys wspaniałym susem opuszcza"_t,
    "dziedzinę liczb rzeczywistych. Przez chwilę powietrze"_t,
    "mieni się złotem, potem blask blednie. Wektor kontrolny"_t,
    "spoczywa w położeniu \"styczne\"."_t,
    "Zadowolony, że wypełniłeś misję, ale trochę żałując, że"_t,
    "przygoda już się skończyła, ruszasz w drogę powrotną."_t,
    pusta,
    dalej,
};

// Scene 41: waking up in the exam room, and a five after all.
inline constexpr Text czjeden[] = {
    "Czyjaś szczupła dłoń łagodnie potrząsa twoim ramieniem."_t,
    " - Panie kolego! Niech się pan obudzi!"_t,
    "Otwierasz oczy. Siedzisz w sali na V piętrze WUDL,"_t,
    "a nad tobą pochyla się profesor."_t,
    " - Przepraszam, panie profesorze - mamroczesz. - Chyba"_t,
    "zasnąłem. Miałem piękny sen: uratowałem świat i dostałem"_t,
    "za to piątkę z Analizy."_t,
    " - Za świat nie ręczę - mówi pogodnie profesor. - Ale"_t,
    "piątka jest całkiem prawdopodobna. Z egzaminu pisemnego"_t,
    "ma pan przecież 19 punktów na 20. Dla formalności zadam"_t,
    "panu jednak jedno pytanie."_t,
    pytanie_o_orientacje,
    "Przypominasz sobie swoje przygody i uśmiechasz się"_t,
    "szeroko: na to pytanie odpowiadałeś już we śnie."_t,
    " - Oczywiście dwie, panie profesorze."_t,
    " - Doskonale. Proszę indeks."_t,
    "Pięć minut później, szczęśliwy, z piątką w indeksie,"_t,
    "idziesz do domu. Spróbujesz udowodnić wielkie twierdzenie"_t,
    "Fermata. Najpierw jednak rozgrzewka: ulubione \"Oblężenie"_t,
    "Hiperkuli\". Tamtejsze potwory to przy Tygrysie kocięta."_t,
    pusta,
    "I WSZYSTKO DOBRZE SIĘ SKOŃCZYŁO, A BOHATEROWIE BĘDĄ"_t,
    "ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)"_t,
};

}  // namespace tajemnice::tekst
