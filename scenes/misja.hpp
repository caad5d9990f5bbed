// The mission: the professor's revelation and offer, the new agent and his
// equipment, the two ways of backing out, and waking up on the floor.
#pragma once

#include "scenes/wspolne.hpp"

namespace tajemnice::tekst {

// Scene 19: the professor tells why the two of them are alone.
inline constexpr Text dziewietnascie[] = {
    "Profesor siada za biurkiem, splata palce"_t,
    "i przez dłuższą chwilę przygląda ci się w milczeniu."_t,
    " - Zapewne zastanawia się pan, dlaczego jesteśmy tu"_t,
    "sami - zaczyna. - To nie przypadek. Egzamin"_t,
    "skończył się dwie godziny temu, a listę zapisów"_t,
    "ułożyliśmy tak, żeby został panu tylko ostatni termin."_t,
    "Chcieliśmy porozmawiać z panem bez świadków."_t,
    "A ty myślałeś, że to zwykły pech."_t,
    " - Bez świadków? - powtarzasz i rozglądasz się"_t,
    "nerwowo po pustej sali."_t,
    " - Właśnie, panie kolego. Razem z asystentem od dawna"_t,
    "pana obserwujemy. Jest pan pewny siebie, twórczy, pełen"_t,
    "pomysłów, a do tego chodzi pan na Analizę na poziomie C."_t,
    "Słowem: idealny kandydat do bardzo ważnego zadania."_t,
    "Nie wiesz, czy poziom C to komplement, więc"_t,
    "na wszelki wypadek skromnie spuszczasz wzrok."_t,
    "Pytasz nieśmiało, o jakie zadanie chodzi."_t,
    " - O dowody twierdzeń matematycznych - mówi profesor"_t,
    "ściszonym głosem. - Znikają z książek."_t,
    " - Jak to znikają?"_t,
    " - Zwyczajnie. Twierdzenia zostają, ale tam, gdzie był"_t,
    "dowód, jest tylko pusta przestrzeń. To świeża sprawa,"_t,
    "ale zjawisko narasta wykładniczo. Niedługo"_t,
    "nie udowodnimy nawet, że szereg 1/n jest rozbieżny!"_t,
};

// Scene 19 and a half: the offer.
inline constexpr Text dziewietnascieipol[] = {
    "Ta historia wciąga cię bardziej niż twoja ulubiona gra"_t,
    "komputerowa, \"Oblężenie Hiperkuli\"."_t,
    " - Co już o tym wiadomo? - dopytujesz."_t,
    " - Niewiele - wzdycha profesor. - Zaczęło się"_t,
    "jakiś miesiąc temu, kiedy robotnicy rozkopali podwórze"_t,
    "WUDL i natrafili na zawalone przedwojenne piwnice."_t,
    "Od tamtej pory mają przerwę obiadową. Koledzy z innego"_t,
    "instytutu zbudowali nam aparaturę, a ta wskazuje"_t,
    "jednoznacznie: źródło zaburzeń matematycznych leży tam."_t,
    " - I czego pan ode mnie oczekuje?"_t,
    " - Ktoś musi zejść i sprawdzić, co to za źródło."_t,
    "Wybór padł na pana. Ale wyprawa może być niebezpieczna,"_t,
    "więc proszę się zastanowić, zanim się pan zdecyduje."_t,
    pusta,
    "     a. Podejmujesz się zadania "_t,
    "     b. Rezygnujesz "_t,
};

// Scene 39: the new agent gets his helmet.
inline constexpr Text tdziewiec[] = {
    " - Chętnie poświęcę się dla nauki! - wykrzykujesz."_t,
    "Profesor wstaje zza biurka i uroczyście ściska ci dłoń."_t,
    " - W takim razie mianuję pana tajnym agentem w służbie"_t,
    "matematyki - oznajmia. - Szczegóły przekaże panu mój"_t,
    "asystent."_t,
    "Dopiero teraz go dostrzegasz: stoi w drzwiach i szczerzy"_t,
    "zęby. Też agent, i to stary wyga. Matematyka, jak widać,"_t,
    "ma swoich ludzi wszędzie."_t,
    "Asystent prowadzi cię korytarzem do drzwi z ludzikiem"_t,
    "w kasku i napisem \"Uwaga na głowę\". W środku wyjmuje"_t,
    "ze skrytki w ścianie dwa żółte kaski budowlane."_t,
    "Jeden wkłada sam, drugi wręcza tobie. Twój jest o dwa"_t,
    "numery za duży i zjeżdża ci na oczy, ale nie śmiesz"_t,
    "protestować pierwszego dnia służby."_t,
    " - Uczelnia raz w życiu sypnęła groszem, więc"_t,
    "zainwestowaliśmy w sprzęt ochronny - wyjaśnia asystent."_t,
    "Jakby na dowód jego słów, z najwyższej półki spada"_t,
    "opasły tom pism politycznych Teodora Klepacza."_t,
    "Trach!"_t,
    "Asystent wpycha go kopniakiem pod stół, wyraźnie"_t,
    "nie pierwszy raz."_t,
    " - Niech pan siada, nic się nie stało. To tylko Klepacz."_t,
    pusta,
    dalej,
};

// Scene 37: refusing the mission, and what waits at the door.
inline constexpr Text tsiedem[] = {
    "Nie chcesz się przyznać, że zwyczajnie się boisz, więc"_t,
    "zaczynasz szukać wymówek."_t,
    " - Bardzo mi przykro, panie profesorze, ale jutro mam"_t,
    "kolokwium z mechaniki, pojutrze laboratorium, a mama"_t,
    "w ogóle nie pozwala mi chodzić po piwnicach..."_t,
    "Profesor stara się ukryć rozczarowanie,"_t,
    "ale nie bardzo mu to wychodzi."_t,
    " - Rozumiem. Proszę tylko, żeby ta rozmowa została"_t,
    "między nami. Analizę i tak pan zdał, panie kolego."_t,
    "Sięga po twój indeks i wpisuje do niego piątkę."_t,
    "Zdumiony, dziękujesz wylewnie i czym prędzej wychodzisz,"_t,
    "zanim profesor zmieni zdanie. Przy wyjściu z budynku"_t,
    "drogę zastępuje ci dwóch osiłków."_t,
    " - Dawaj indeks ze świeżą piątką - warczy jeden"_t,
    "z nich i wymownie pokazuje ci kij bejsbolowy."_t,
    "Odmawiasz i próbujesz się wycofać. Zerkasz z nadzieją"_t,
    "w stronę koparki, ale robotnicy są akurat przy kompocie."_t,
    "Ostatnie, co widzisz, to kij w ruchu przyspieszonym."_t,
    pusta,
    dalej,
};

// Scene 11: the uniform, the meter and the apples, down into the trench.
inline constexpr Text jedenascie[] = {
    "W pokoju asystenta dostajesz mundur agenta: koszulkę"_t,
    "z fraktalnym wzorem, taką jak jego, tylko w kolorze"_t,
    "do wyboru. Bierzesz zieloną, bo podobno zieleń uspokaja."_t,
    "Do tego otrzymujesz miernik zaburzeń pól wektorowych,"_t,
    "niewielki przyrząd podobny do woltomierza. Asystent"_t,
    "tłumaczy, że kiedy wektor kontrolny przejdzie"_t,
    "z położenia \"styczne\" na \"kostyczne\", źródło zaburzeń"_t,
    "będzie blisko. Do boku miernika ktoś przykręcił latarkę."_t,
    "Na korytarzu dogania was zdyszany profesor. Wręcza ci"_t,
    "dwie bombki, srebrną i złotą. Poznajesz w nich"_t,
    "ozdoby z lampek pod sufitem sali egzaminacyjnej."_t,
    " - To nie bombki, panie kolego, tylko jabłka, specjalna"_t,
    "odmiana z mojej własnej hodowli - wyjaśnia. - Na krótko"_t,
    "podnoszą inteligencję i zdolności matematyczne. Proszę"_t,
    "ich używać rozważnie: następne dojrzeją dopiero"_t,
    "na wiosnę."_t,
    "Razem z asystentem schodzicie po drabinie na dno"_t,
    "wykopu. Robotnicy za koparką są już przy kompocie"_t,
    "i nie zwracają na was uwagi. Asystent odsuwa kilka belek"_t,
    "i odsłania za nimi ciemny otwór."_t,
    " - Spokojnie, dalej pójdzie pan sam. Powodzenia!"_t,
    "Mamroczesz jakieś podziękowania. W głowie kłębią ci się"_t,
    "coraz poważniejsze wątpliwości."_t,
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
    "Po namyśle uznajesz, że wyprawa jest mimo wszystko"_t,
    "zbyt niebezpieczna, ale nie chcesz się do tego przyznać"_t,
    "przed asystentem."_t,
    "Wczołgujesz się więc do otworu i czekasz w ciemności,"_t,
    "aż jego kroki ucichną w oddali. Potem szybko pełzniesz"_t,
    "z powrotem. Jesteś już prawie na zewnątrz, kiedy ściany"_t,
    "tunelu zaczynają się osuwać. Coś ciężkiego spada ci"_t,
    "na głowę i mimo kasku tracisz przytomność."_t,
    pusta,
    dalej,
};

// Scene 29: waking up on the floor of the exam room.
inline constexpr Text ddziewiec[] = {
    "Powoli odzyskujesz przytomność. Dziwne: boli cię nie to"_t,
    "miejsce, w które oberwałeś, tylko to, na którym się"_t,
    "zwykle siedzi. Otwierasz oczy i stwierdzasz, że leżysz"_t,
    "na podłodze w sali na V piętrze WUDL, obok przewróconego"_t,
    "krzesła. W drzwiach staje profesor."_t,
    " - Co się stało? - pyta, unosząc brwi."_t,
    " - Chyba zasnąłem i spadłem z krzesła - jąkasz się"_t,
    "i rozcierasz obolałe miejsce."_t,
    " - Przepraszam, panie kolego, że musiał pan tak długo"_t,
    "czekać - mówi profesor, który najwyraźniej bierze cię"_t,
    "za zwykłego zdającego. Przez chwilę grzebie w teczce."_t,
    " - Z pisemnego ma pan ponad połowę punktów. To dobrze."_t,
    "Zacznę zatem od prostej zagadki..."_t,
    "Przygoda była tylko snem. Egzamin, niestety, nie."_t,
    pusta,
    koniec,
};

}  // namespace tajemnice::tekst
