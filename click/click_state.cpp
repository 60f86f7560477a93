/*
 * Fills the threshold names and resets the Click tab's shared state.
 */
#include "click/click_state.h"

namespace click {

void CompilaNomiSogliaClick() {
    // The position is the `IndiceSoglia` value: 4 gives "0.1A".
    NomiSogliaClick = {QStringLiteral("Clicks"), QStringLiteral("10mA"), QStringLiteral("20mA"),
                       QStringLiteral("50mA"),   QStringLiteral("0.1A"), QStringLiteral("0.2A"),
                       QStringLiteral("0.5A"),   QStringLiteral("1A"),   QStringLiteral("2A"),
                       QStringLiteral("5A")};
}

void AzzeraStatoClick() {
    NomeClickCorrente = QStringLiteral("Untitled");
    PrimaRigaDati = 3;
    // The names are emptied too, so CompilaNomiSogliaClick has to run again before they are used.
    NomiSogliaClick = {};
    FreqLqMHz = {};
    TempoLqSec = {};
    TopTabelle = 0;
    TabNonSelezionata = {true, true, true};
    HoverTabAttivo = {};
    RigaMouseTab = {};
    RigaMousePrecTab = {};
    TempoBloccoTab = {};
}

} // namespace click
