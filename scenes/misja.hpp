// The mission: the professor's revelation and offer, the new agent and his
// equipment, the two ways of backing out, and waking up on the floor.
#pragma once

#include "scenes/wspolne.hpp"

namespace tajemnice::tekst {

// Scene 19: the professor tells why the two of them are alone.
inline constexpr Text dziewietnascie[] = {
    "Profesor siada za biurkiem, splata palce"_d,
    "i przez dłuższą chwilę przygląda ci się w milczeniu."_t,
    " - Zapewne zastanawia się pan, dlaczego jesteśmy tu"_d,
    "sami - zaczyna. - To nie przypadek. Egzamin"_d,
    "skończył się dwie godziny temu, a listę zapisów"_d,
    "ułożyliśmy tak, żeby został panu tylko ostatni termin."_d,
    "Chcieliśmy porozmawiać z panem bez świadków."_t,
    "A ty myślałeś, że to zwykły pech."_t,
    " - Bez świadków? - powtarzasz i rozglądasz się"_d,
    "nerwowo po pustej sali."_t,
    " - Właśnie, panie kolego. Razem z asystentem od dawna"_d,
    "pana obserwujemy. Jest pan pewny siebie, twórczy, pełen"_d,
    "pomysłów, a do tego chodzi pan na Analizę na poziomie C."_d,
    "Słowem: idealny kandydat do bardzo ważnego zadania."_t,
    "Nie wiesz, czy poziom C to komplement, więc"_d,
    "na wszelki wypadek skromnie spuszczasz wzrok."_d,
    "Pytasz nieśmiało, o jakie zadanie chodzi."_t,
    " - O dowody twierdzeń matematycznych - mówi profesor"_d,
    "ściszonym głosem. - Znikają z książek."_t,
    " - Jak to znikają?"_t,
    " - Zwyczajnie. Twierdzenia zostają, ale tam, gdzie był"_d,
    "dowód, jest tylko pusta przestrzeń. To świeża sprawa,"_d,
    "ale zjawisko narasta wykładniczo. Niedługo"_d,
    "nie udowodnimy nawet, że szereg 1/n jest rozbieżny!"_t,
};

// Scene 19 and a half: the offer.
inline constexpr Text dziewietnascieipol[] = {
    "Ta historia wciąga cię bardziej niż twoja ulubiona gra"_d,
    "komputerowa, \"Oblężenie Hiperkuli\"."_t,
    " - Co już o tym wiadomo? - dopytujesz."_t,
    " - Niewiele - wzdycha profesor. - Zaczęło się"_d,
    "jakiś miesiąc temu, kiedy robotnicy rozkopali podwórze"_d,
    "WUDL i natrafili na zawalone przedwojenne piwnice."_d,
    "Od tamtej pory mają przerwę obiadową. Koledzy z innego"_d,
    "instytutu zbudowali nam aparaturę, a ta wskazuje"_d,
    "jednoznacznie: źródło zaburzeń matematycznych leży tam."_t,
    " - I czego pan ode mnie oczekuje?"_t,
    " - Ktoś musi zejść i sprawdzić, co to za źródło."_d,
    "Wybór padł na pana. Ale wyprawa może być niebezpieczna,"_d,
    "więc proszę się zastanowić, zanim się pan zdecyduje."_t,
    pusta,
    "     a. Podejmujesz się zadania "_t,
    "     b. Rezygnujesz "_t,
};

// Scene 39: the new agent gets his helmet.
inline constexpr Text tdziewiec[] = {
    " - Chętnie poświęcę się dla nauki! - wykrzykujesz."_t,
    "Profesor wstaje zza biurka i uroczyście ściska ci dłoń."_t,
    " - W takim razie mianuję pana tajnym agentem w służbie"_d,
    "matematyki - oznajmia. - Szczegóły przekaże panu mój"_d,
    "asystent."_t,
    "Dopiero teraz go dostrzegasz: stoi w drzwiach i szczerzy"_d,
    "zęby. Też agent, i to stary wyga. Matematyka, jak widać,"_d,
    "ma swoich ludzi wszędzie."_t,
    "Asystent prowadzi cię korytarzem do drzwi z ludzikiem"_d,
    "w kasku i napisem \"Uwaga na głowę\". W środku wyjmuje"_d,
    "ze skrytki w ścianie dwa żółte kaski budowlane."_d,
    "Jeden wkłada sam, drugi wręcza tobie. Twój jest o dwa"_d,
    "numery za duży i zjeżdża ci na oczy, ale nie śmiesz"_d,
    "protestować pierwszego dnia służby."_t,
    " - Uczelnia raz w życiu sypnęła groszem, więc"_d,
    "zainwestowaliśmy w sprzęt ochronny - wyjaśnia asystent."_t,
    "Jakby na dowód jego słów, z najwyższej półki spada"_d,
    "opasły tom pism politycznych Teodora Klepacza."_d,
    "Trach!"_d,
    "Asystent wpycha go kopniakiem pod stół, wyraźnie"_d,
    "nie pierwszy raz."_t,
    " - Niech pan siada, nic się nie stało. To tylko Klepacz."_t,
    pusta,
    dalej,
};

// Scene 37: refusing the mission, and what waits at the door.
inline constexpr Text tsiedem[] = {
    "Nie chcesz się przyznać, że zwyczajnie się boisz, więc"_d,
    "zaczynasz szukać wymówek."_t,
    " - Bardzo mi przykro, panie profesorze, ale jutro mam"_d,
    "kolokwium z mechaniki, pojutrze laboratorium, a mama"_d,
    "w ogóle nie pozwala mi chodzić po piwnicach..."_t,
    "Profesor stara się ukryć rozczarowanie,"_d,
    "ale nie bardzo mu to wychodzi."_t,
    " - Rozumiem. Proszę tylko, żeby ta rozmowa została"_d,
    "między nami. Analizę i tak pan zdał, panie kolego."_t,
    "Sięga po twój indeks i wpisuje do niego piątkę."_d,
    "Zdumiony, dziękujesz wylewnie i czym prędzej wychodzisz,"_d,
    "zanim profesor zmieni zdanie. Przy wyjściu z budynku"_d,
    "drogę zastępuje ci dwóch osiłków."_t,
    " - Dawaj indeks ze świeżą piątką - warczy jeden"_d,
    "z nich i wymownie pokazuje ci kij bejsbolowy."_t,
    "Odmawiasz i próbujesz się wycofać. Zerkasz z nadzieją"_d,
    "w stronę koparki, ale robotnicy są akurat przy kompocie."_d,
    "Ostatnie, co widzisz, to kij w ruchu przyspieszonym."_t,
    pusta,
    dalej,
};

// Scene 11: the uniform, the meter and the apples, down into the trench.
inline constexpr Text jedenascie[] = {
    "W pokoju asystenta dostajesz mundur agenta: koszulkę"_d,
    "z fraktalnym wzorem, taką jak jego, tylko w kolorze"_d,
    "do wyboru. Bierzesz zieloną, bo podobno zieleń uspokaja."_d,
    "Do tego otrzymujesz miernik zaburzeń pól wektorowych,"_d,
    "niewielki przyrząd podobny do woltomierza. Asystent"_d,
    "tłumaczy, że kiedy wektor kontrolny przejdzie"_d,
    "z położenia \"styczne\" na \"kostyczne\", źródło zaburzeń"_d,
    "będzie blisko. Do boku miernika ktoś przykręcił latarkę."_t,
    "Na korytarzu dogania was zdyszany profesor. Wręcza ci"_d,
    "dwie bombki, srebrną i złotą. Poznajesz w nich"_d,
    "ozdoby z lampek pod sufitem sali egzaminacyjnej."_t,
    " - To nie bombki, panie kolego, tylko jabłka, specjalna"_d,
    "odmiana z mojej własnej hodowli - wyjaśnia. - Na krótko"_d,
    "podnoszą inteligencję i zdolności matematyczne. Proszę"_d,
    "ich używać rozważnie: następne dojrzeją dopiero"_d,
    "na wiosnę."_t,
    "Razem z asystentem schodzicie po drabinie na dno"_d,
    "wykopu. Robotnicy za koparką są już przy kompocie"_d,
    "i nie zwracają na was uwagi. Asystent odsuwa kilka belek"_d,
    "i odsłania za nimi ciemny otwór."_t,
    " - Spokojnie, dalej pójdzie pan sam. Powodzenia!"_t,
    "Mamroczesz jakieś podziękowania. W głowie kłębią ci się"_d,
    "coraz poważniejsze wątpliwości."_d,
    "Zieleń jakoś wcale nie uspokaja."_t,
};

// Scene 11 and a half: the last hesitation at the opening.
inline constexpr Text jedenascieipol[] = {
    pusta,
    "     a. Jeśli chcesz iść na spotkanie przygody "_t,
    "     b. Jeśli wolisz się wycofać "_t,
};

// Scene 36: backing out through the tunnel.
inline constexpr Text tszesc[] = {
    "Po namyśle uznajesz, że wyprawa jest mimo wszystko"_d,
    "zbyt niebezpieczna, ale nie chcesz się do tego przyznać"_d,
    "przed asystentem."_t,
    "Wczołgujesz się więc do otworu i czekasz w ciemności,"_d,
    "aż jego kroki ucichną w oddali. Potem szybko pełzniesz"_d,
    "z powrotem. Jesteś już prawie na zewnątrz, kiedy ściany"_d,
    "tunelu zaczynają się osuwać. Coś ciężkiego spada ci"_d,
    "na głowę i mimo kasku tracisz przytomność."_t,
    pusta,
    dalej,
};

// Scene 29: waking up on the floor of the exam room.
inline constexpr Text ddziewiec[] = {
    "Powoli odzyskujesz przytomność. Dziwne: boli cię nie to"_d,
    "miejsce, w które oberwałeś, tylko to, na którym się"_d,
    "zwykle siedzi. Otwierasz oczy i stwierdzasz, że leżysz"_d,
    "na podłodze w sali na V piętrze WUDL, obok przewróconego"_d,
    "krzesła. W drzwiach staje profesor."_t,
    " - Co się stało? - pyta, unosząc brwi."_t,
    " - Chyba zasnąłem i spadłem z krzesła - jąkasz się"_d,
    "i rozcierasz obolałe miejsce."_t,
    " - Przepraszam, panie kolego, że musiał pan tak długo"_d,
    "czekać - mówi profesor, który najwyraźniej bierze cię"_d,
    "za zwykłego zdającego. Przez chwilę grzebie w teczce."_t,
    " - Z pisemnego ma pan ponad połowę punktów. To dobrze."_d,
    "Zacznę zatem od prostej zagadki..."_t,
    "Przygoda była tylko snem. Egzamin, niestety, nie."_t,
    pusta,
    koniec,
};

}  // namespace tajemnice::tekst
