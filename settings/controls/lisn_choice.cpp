#include "settings/controls/lisn_choice.h"

#include "core/globals.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"

#include <QAbstractButton>
#include <array>

namespace settings {

namespace {

using core::True;

constexpr int NumLinee = 4;
constexpr int NumPolarizzazioni = 2;
constexpr int16_t LineaNessuna = -1;
constexpr int16_t LineaN = 0;
constexpr int16_t LineaL1 = 1;
constexpr int16_t LineaL2 = 2;
constexpr int16_t LineaL3 = 3;

QAbstractButton* CheckLinea(int i) {
    return mw::CHKLineSwitch(i);
}
QAbstractButton* CheckAntenna(int i) {
    return mw::CHKAntenna(i);
}

bool Spuntata(QAbstractButton* check) {
    return check != nullptr && check->isChecked();
}

/// The first checked line among `prima`..`ultima`, or `LineaNessuna`.
int16_t PrimaLineaSpuntata(int16_t prima, int16_t ultima) {
    for (int16_t i = prima; i <= ultima; ++i)
        if (Spuntata(CheckLinea(i)))
            return i;
    return LineaNessuna;
}

bool RxConLisnPropria() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloLT52 != 0 || id.ModelloTQ60 != 0 || id.ModelloTQ70 != 0;
}

bool LisnPropria(int16_t codice) {
    return codice == AncillareL2LT52 || codice == AncillareL2TQ;
}

void MostraLinea(int i, int16_t selezione, bool abilitata) {
    if (QAbstractButton* check = CheckLinea(i)) {
        check->setChecked(selezione == 1);
        check->setEnabled(abilitata);
    }
}

void NascondiLinee() {
    for (int i = 0; i < NumLinee; ++i)
        if (QAbstractButton* check = CheckLinea(i))
            check->setVisible(false);
}

/// Unless exactly one line is chosen, the first (N) is.
void UnaSolaLinea(std::array<int16_t, 4>& linee) {
    int scelte = 0;
    for (int16_t l : linee)
        scelte += l == 1 ? 1 : 0;
    if (scelte != 1)
        linee = {1, 0, 0, 0};
}

void MostraPolarizzazioni() {
    auto& antenna = core::g::ParComuniRec.Antenna;
    if (antenna[0] != 1 && antenna[1] != 1)
        antenna[0] = 1;
    else if (antenna[0] == 1 && antenna[1] == 1)
        antenna[0] = 0;
    BloccoCHKAntenna = True;
    for (int i = 0; i < NumPolarizzazioni; ++i) {
        QAbstractButton* check = CheckAntenna(i);
        if (check == nullptr)
            continue;
        if (QAbstractButton* linea = CheckLinea(i))
            check->move(linea->pos());
        check->setVisible(true);
        check->setChecked(antenna[static_cast<size_t>(i)] == 1);
    }
    BloccoCHKAntenna = 0;
}

/// The Analyzer and Manual tabs: `posizione` is a position in the ancillary list.
void ClickLisnAnMa(int16_t posizione) {
    auto& par = core::g::ParComuniRec;
    int16_t linea = PrimaLineaSpuntata(LineaN, LineaL3);
    if (linea != LineaNessuna)
        par.Linee[static_cast<size_t>(linea)] = 1;

    const int16_t famiglia = FamigliaAncillariRx;
    const bool famigliaNota =
        famiglia >= FamigliaAncillariLT52 && famiglia <= FamigliaAncillariTQ60;
    const int16_t codice = famigliaNota ? DetCodiceAncillare(posizione) : par.Accessorio;

    // The receiver's own LISN is told by the model code, never by the list position: the
    // position of "L2 LT52" or "L2 TQ" differs by family, and positions 6 and 8 name the SWB9
    // or the mast-table in some lists.
    if (RxConLisnPropria()) {
        if (LisnPropria(codice)) {
            // Its lines are L1 and L2, with L1 when neither is chosen, as the checks will show.
            linea = PrimaLineaSpuntata(LineaL1, LineaL2);
            if (linea == LineaNessuna)
                linea = LineaL1;
        } else {
            // Line 0 makes the drain run, which first switches the receiver's own LISN off.
            AzzeraLineaLisnRx = True;
            if (linea == LineaNessuna)
                linea = 0;
        }
    }
    if (famigliaNota)
        par.Accessorio = codice;
    // The mast-table takes no line: its entry carries the line slot's own number, as the mode's
    // initial list gives it, so that the dispatch places the positioners (a line of "none"
    // would be dropped there).
    if (par.Accessorio == AncillareTableMast)
        linea = TabIDParRx.IDParLineSwitch;
    AccodaImpRx(TabIDParRx.IDParLineSwitch, linea);

    SelLineParaComuni();
    SalvaPannelloLavoro();
    ImpostaCaptionLineSwitch(nullptr);
    if (par.Accessorio != AncillareTableMast && upperCalls().ControllaChiusuraFrmTableMast)
        upperCalls().ControllaChiusuraFrmTableMast();
}

} // namespace

void ClickLisn(int16_t argomento) {
    switch (CurrentTab()) {
    case TabSweep:
        core::g::ParComuniRec.Accessorio = argomento;
        SalvaPannelloLavoro();
        if (upperCalls().ControllaAbDisabWorstTableMast)
            upperCalls().ControllaAbDisabWorstTableMast();
        break;
    case TabAnalyzer:
    case TabManual:
        ClickLisnAnMa(argomento);
        break;
    default:
        break;
    }
}

void SelLineParaComuni() {
    for (int i = 0; i < NumLinee; ++i)
        if (QAbstractButton* check = CheckLinea(i))
            check->setVisible(true);
    for (int i = 0; i < NumPolarizzazioni; ++i)
        if (QAbstractButton* check = CheckAntenna(i))
            check->setVisible(false);

    auto& linee = core::g::ParComuniRec.Linee;
    switch (core::g::ParComuniRec.Accessorio) {
    case AncillareGeneral:
        linee = {0, 0, 0, 0};
        for (int i = 0; i < NumLinee; ++i)
            MostraLinea(i, 0, false);
        break;
    case AncillareL2Zorvik:
    case AncillareL2LT52:
    case AncillareLN33:
    case AncillareL2TQ:
        // Two-line LISNs: one of L1 and L2, never N or L3.
        if (linee[LineaL1] == linee[LineaL2]) {
            linee[LineaL1] = 1;
            linee[LineaL2] = 0;
        }
        if (linee[LineaN] == 1 || linee[LineaL3] == 1) {
            linee[LineaN] = 0;
            linee[LineaL3] = 0;
        }
        MostraLinea(LineaL1, linee[LineaL1], true);
        MostraLinea(LineaL2, linee[LineaL2], true);
        MostraLinea(LineaN, linee[LineaN], false);
        MostraLinea(LineaL3, linee[LineaL3], false);
        break;
    case AncillareL3Zorvik:
    case AncillareSWB9:
        UnaSolaLinea(linee);
        for (int i = 0; i < NumLinee; ++i)
            MostraLinea(i, linee[static_cast<size_t>(i)], true);
        break;
    case AncillareAntenna:
        NascondiLinee();
        MostraPolarizzazioni();
        break;
    case AncillareTableMast:
        NascondiLinee();
        break;
    default:
        break;
    }
}

} // namespace settings
