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
    "sami - zaczyna wreszcie. - To nie przypadek. Egzamin"_t,
    "skończył się dwie godziny temu, a lista zapisów, na"_t,
    "której został panu tylko ostatni termin, była ułożona"_t,
    "specjalnie po to, żebyśmy mogli porozmawiać bez"_t,
    "świadków."_t,
    " - Bez świadków? - powtarzasz i rozglądasz się"_t,
    "nerwowo po pustej sali."_t,
    " - Właśnie. Razem z asystentem od dawna pana"_t,
    "obserwujemy. Jest pan pewny siebie, twórczy, pełen"_t,
    "pomysłów, a do tego chodzi pan na Analizę na"_t,
    "poziomie C. Uznaliśmy, że jest pan idealnym"_t,
    "kandydatem do bardzo ważnego zadania."_t,
    "Nie wiesz, czy poziom C to komplement, ale zasycha ci"_t,
    "w gardle. Pytasz ostrożnie, o jakie zadanie chodzi."_t,
    " - Chodzi o dowody twierdzeń matematycznych - mówi"_t,
    "profesor ściszonym głosem. - Znikają z książek."_t,
    " - Jak to znikają?"_t,
    " - Zwyczajnie. Twierdzenia zostają, ale tam, gdzie stał"_t,
    "dowód, jest tylko pusta przestrzeń. Zaczęło się"_t,
    "niedawno, ale zjawisko narasta wykładniczo. Niedługo"_t,
    "nie udowodnimy nawet, że szereg 1/n jest rozbieżny!"_t,
};

// Scene 19 and a half: the offer.
inline constexpr Text dziewietnascieipol[] = {
    "Mimo woli dajesz się wciągnąć w tę niesamowitą historię."_t,
    " - Co już o tym wiadomo? - pytasz."_t,
    " - Niewiele - wzdycha profesor. - Zaczęło się mniej"_t,
    "więcej miesiąc temu, kiedy robotnicy rozkopali podwórze"_t,
    "WUDL. Natrafili na zawalone przedwojenne piwnice i od"_t,
    "tamtej pory jedzą głównie drugie śniadanie. Koledzy"_t,
    "z innego instytutu zbudowali nam przyrządy pomiarowe."_t,
    "Według pomiarów źródło zaburzeń matematycznych leży"_t,
    "właśnie tam, w tych piwnicach."_t,
    " - I czego pan ode mnie oczekuje?"_t,
    " - Ktoś musi tam zejść i sprawdzić, czym jest to źródło."_t,
    "To byłoby pana zadanie. Ale to może być niebezpieczne,"_t,
    "więc proszę się dobrze zastanowić, zanim pan zdecyduje."_t,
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
    "Dopiero teraz go dostrzegasz. Stoi w drzwiach"_t,
    "i szczerzy zęby. A więc on też jest"_t,
    "agentem! Matematyka, jak widać, ma swoich ludzi"_t,
    "wszędzie. Asystent prowadzi cię korytarzem do drzwi"_t,
    "z ludzikiem w kasku i napisem \"Uwaga na głowę\". W"_t,
    "środku wyjmuje ze skrytki w ścianie dwa kaski budowlane."_t,
    " - Uczelnia wreszcie sypnęła groszem, więc"_t,
    "zainwestowaliśmy w sprzęt ochronny - wyjaśnia."_t,
    "Jeden kask wkłada sobie na głowę, a drugi podaje"_t,
    "tobie."_t,
    "Kask jest o dwa numery za duży i zsuwa ci się na oczy,"_t,
    "ale nie śmiesz protestować w pierwszym dniu służby."_t,
    "Jakby na dowód słów asystenta, z najwyższej półki"_t,
    "spada z hukiem opasły tom pism politycznych: \"Dzieła"_t,
    "wybrane\" Teodora Klepacza. Asystent kopniakiem"_t,
    "wpycha go pod stół."_t,
    " - Proszę, niech pan siada - mówi, wskazując ci krzesło."_t,
    pusta,
    dalej,
};

// Scene 37: refusing the mission, and what waits at the door.
inline constexpr Text tsiedem[] = {
    "Nie chcesz się przyznać, że zwyczajnie się boisz, więc"_t,
    "zaczynasz szukać wymówek."_t,
    " - Bardzo mi przykro, panie profesorze, ale jutro mam"_t,
    "kolokwium z mechaniki, pojutrze laboratorium, a poza"_t,
    "tym mama nie pozwala mi chodzić po piwnicach..."_t,
    "Profesor stara się ukryć rozczarowanie,"_t,
    "ale nie bardzo mu to wychodzi."_t,
    " - Rozumiem. Proszę w takim razie, żeby ta rozmowa"_t,
    "została między nami. A Analizę i tak pan zdał."_t,
    "Sięga po twój indeks i wpisuje do niego piątkę."_t,
    "Zdumiony, dziękujesz wylewnie i czym prędzej wychodzisz,"_t,
    "zanim profesor zmieni zdanie. Przy wyjściu z budynku"_t,
    "drogę zastępuje ci dwóch osiłków."_t,
    " - Dawaj indeks ze świeżą piątką - warczy jeden"_t,
    "z nich i wymownie pokazuje ci kij bejsbolowy."_t,
    "Odmawiasz i próbujesz się wycofać. Zerkasz z nadzieją"_t,
    "na robotników, ale oni wciąż jedzą i nawet nie"_t,
    "podnoszą głów. Nagle wszystko spowija ciemność."_t,
    pusta,
    dalej,
};

// Scene 11: the uniform, the meter and the apples, down into the trench.
inline constexpr Text jedenascie[] = {
    "W pokoju asystenta dostajesz mundur agenta: koszulkę"_t,
    "z fraktalnym wzorem, taką jak jego, tylko w kolorze do"_t,
    "wyboru. Bierzesz zieloną, bo podobno zieleń uspokaja."_t,
    "Do tego otrzymujesz miernik zaburzeń pól wektorowych,"_t,
    "niewielki przyrząd podobny do woltomierza. Asystent"_t,
    "tłumaczy, że gdy wektor kontrolny przesunie się"_t,
    "z położenia \"styczne\" na \"kostyczne\", będzie to"_t,
    "znak, że źródło zaburzeń jest blisko. Do boku miernika"_t,
    "ktoś przykręcił latarkę."_t,
    "Na korytarzu dogania was zdyszany profesor. Wręcza"_t,
    "ci dwie bombki, srebrną i złotą. Poznajesz w nich"_t,
    "ozdoby z lampek w sali egzaminacyjnej."_t,
    " - To nie są bombki, tylko jabłka, specjalna odmiana"_t,
    "z mojej własnej hodowli - wyjaśnia. - Na krótko"_t,
    "podnoszą inteligencję i zdolności matematyczne. Proszę"_t,
    "ich używać rozważnie: następne dojrzeją dopiero"_t,
    "na wiosnę."_t,
    "Razem z asystentem schodzicie po drabinie na dno"_t,
    "wykopu. Robotnicy za koparką wciąż jedzą drugie"_t,
    "śniadanie i nie zwracają na was uwagi. Asystent"_t,
    "odsuwa kilka belek i odsłania za nimi ciemny otwór."_t,
    " - Dalej musi pan iść sam - mówi. - Powodzenia!"_t,
    "Mamroczesz jakieś podziękowania, ale w głowie kłębią"_t,
    "ci się coraz czarniejsze wątpliwości."_t,
};

// Scene 11 and a half: the last hesitation at the opening.
inline constexpr Text jedenascieipol[] = {
    pusta,
    "     a. Jeśli chcesz iść na spotkanie przygody "_t,
    "     b. Jeśli wolisz się wycofać "_t,
};

// Scene 36: backing out through the tunnel.
inline constexpr Text tszesc[] = {
    "Po namyśle dochodzisz do wniosku, że wyprawa jest"_t,
    "mimo wszystko zbyt niebezpieczna, ale nie chcesz się"_t,
    "do tego przyznać przed asystentem."_t,
    "Wczołgujesz się więc do otworu i czekasz w ciemności,"_t,
    "aż jego kroki ucichną w oddali. Potem szybko pełzniesz"_t,
    "z powrotem. Jesteś już prawie na zewnątrz, kiedy ściany"_t,
    "tunelu zaczynają się osuwać. Coś ciężkiego spada ci na"_t,
    "głowę i mimo kasku tracisz przytomność."_t,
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
    " - Chyba... chyba zasnąłem i spadłem z krzesła - jąkasz"_t,
    "się, rozcierając obolałe miejsce."_t,
    " - Przepraszam, że musiał pan tak długo czekać - mówi"_t,
    "profesor, który najwyraźniej bierze cię za zwykłego"_t,
    "zdającego. Przez chwilę grzebie w teczce."_t,
    " - Z pisemnego ma pan ponad połowę punktów. To dobrze."_t,
    "Zacznę zatem od prostej zagadki..."_t,
    "Pojmujesz z westchnieniem, że przygoda była tylko snem."_t,
    pusta,
    koniec,
};

}  // namespace tajemnice::tekst
