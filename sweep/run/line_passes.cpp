/*
 * Readies one pass of a scan-table row: it finds the next selected line or polarisation, shows the
 * operator's prompts, switches the device and returns the suffix naming the pass. TestaPassoLinea
 * is the entry that runs these steps in order, and the other functions work on the index it has
 * advanced. The row and the ancillary code are read afresh from the globals in each function, so
 * both must stay the same for the whole pass. Prompt text travels through core::g::TestoMsgBoxAnc,
 * which must be filled before MostraMessaggioAncillare is called.
 */
#include "sweep/run/line_passes.h"

#include "core/frm_msgbox_anc.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/setting_commands.h"
#include "scantab/cell_texts.h"
#include "settings/controls/battery.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/rules/model_texts.h"
#include "sweep/checks/sweep_command.h"

#include <QPointer>

namespace sweep {

namespace {

using namespace settings; // the ancillary codes

constexpr int16_t NumLinee = 4;

// Returns a reference into the global table with no range check, so the row index must be valid
// before any function here is called.
const core::ScanTabRangeRec& Riga(int16_t riga) {
    return core::g::ScanTabRec.RigheScanTab[size_t(riga)];
}

int16_t Ancillare() {
    return core::g::ParComuniRec.Accessorio;
}

bool RxLT52() {
    return core::g::IdentitaRxRec.ModelloLT52 != 0;
}

bool RxTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloTQ60 != 0 || id.ModelloTQ70 != 0;
}

/// The name of an index; a search that found nothing (index past the last flag) names nothing
/// rather than reading outside the table.
template <class Tab> QString Nome(const Tab& tab, int16_t indice) {
    if (indice < 0 || indice >= int16_t(tab.size()))
        return {};
    return QString(tab[size_t(indice)]);
}

// The range test comes before the array access because a search that finds nothing leaves the
// index at 4, one past the last flag.
bool Selezionata(const std::array<int16_t, 4>& flag, int16_t indice) {
    return indice >= 0 && indice < NumLinee && flag[size_t(indice)] == 1;
}

/// The prompt of a line or polarisation pass.
void Chiedi(const QString& testo) {
    core::g::TestoMsgBoxAnc = testo;
    MostraMessaggioAncillare();
}

} // namespace

int16_t DeterminaNumLineTot(int16_t riga) {
    const core::ScanTabRangeRec& r = Riga(riga);
    int16_t n = 0;
    switch (Ancillare()) {
    case AncillareAntenna:
        for (int16_t flag : r.PolarizzazioneRiga)
            n += flag == 1 ? 1 : 0;
        return n;
    // A count of 0 sends TestaPassoLinea down its branch for ranges without passes.
    case AncillareTableMast:
        return 0;
    default:
        for (int16_t flag : r.LineeRiga)
            n += flag == 1 ? 1 : 0;
        return n;
    }
}

void VisMsgboxPromptStart(int16_t riga, int16_t indice) {
    // Cleared before the early returns, so a row without a prompt cannot leave the text of an
    // earlier one behind.
    core::g::TestoMsgBoxAnc.clear();
    const core::ScanTabRangeRec& r = Riga(riga);
    if (r.PromptOnRiga != 1)
        return;
    const int16_t ancillare = Ancillare();
    QString testo = scantab::NomeFisso(r.TestoPromptRiga);
    if (ancillare == AncillareSWB9) {
        if (indice < 0)
            return;
        testo += QStringLiteral(" (") + Nome(TabNomiPosSWB9, indice) + QLatin1Char(')');
    } else if (indice >= 0 && ancillare != AncillareAntenna && ancillare != AncillareTableMast &&
               ancillare != AncillareL2LT52 && ancillare != AncillareL2TQ) {
        testo += QStringLiteral(" (") + Nome(rxlink::TabNomiLinee, indice) + QLatin1Char(')');
    }
    core::g::TestoMsgBoxAnc = testo;
    MostraMessaggioAncillare();
}

// The modal branch blocks in exec; the modeless one relies on ConContBatteria not returning until
// the text is emptied.
void MostraMessaggioAncillare() {
    if (core::g::TestoMsgBoxAnc.isEmpty())
        return;
    QWidget* principale = core::mainwin::Window();
    if (core::g::IdentitaRxRec.ModelloTQ70 == 0) {
        core::FrmMSGBOXAnc prompt(principale);
        prompt.exec();
        return;
    }
    // The TQ70 reports its battery while the operator connects the line: the window stays
    // modeless and the wait keeps the battery display alive until the window empties the text.
    QPointer<core::FrmMSGBOXAnc> prompt = new core::FrmMSGBOXAnc(principale);
    prompt->show();
    settings::ConContBatteria();
    // If the window was already destroyed during the wait, the QPointer is null and the delete
    // does nothing.
    delete prompt.data();
}

// The search starts at the index itself and does not wrap. With flags 0,1,0,1 an index of 2 moves
// to 3, while an index of 1 stays put, so the caller must step past a finished line before asking
// for the next.
int16_t DeterminaNumIdLineClic(int16_t riga, int16_t& indice) {
    const auto& flag = Riga(riga).LineeRiga;
    for (int16_t guardati = 0; guardati < NumLinee && indice < NumLinee; ++guardati) {
        if (Selezionata(flag, indice))
            break;
        ++indice;
    }
    return indice;
}

// The pass count also limits the steps: with flags 0,1 and one pass, index 0 moves once to 1 and
// the loop ends there without testing that flag.
int16_t DeterminaNumIdVHClic(int16_t riga, int16_t& indice, int16_t numPassi) {
    const auto& flag = Riga(riga).PolarizzazioneRiga;
    const int16_t numFlag = int16_t(flag.size());
    for (int16_t guardati = 0; guardati < numPassi && indice < numFlag; ++guardati) {
        if (indice >= 0 && flag[size_t(indice)] == 1)
            break;
        ++indice;
    }
    return indice;
}

QString DeterminaEImpostaZorvikLisn(int16_t riga, int16_t linea) {
    const int16_t ancillare = Ancillare();
    // The comparison below depends on the numeric order of the ancillary codes: those above
    // General switch a selected line, those below it neither ask nor switch and only get the
    // suffix.
    if (ancillare == AncillareGeneral) {
        Chiedi(QStringLiteral("Connect Line ") + Nome(rxlink::TabNomiLinee, linea));
    } else if (ancillare > AncillareGeneral && Selezionata(Riga(riga).LineeRiga, linea)) {
        const int16_t codice = GetLisnCode(ancillare, linea);
        // A negative code sends nothing to the receiver, yet the pass still gets its suffix.
        if (codice >= 0) {
            switch (ancillare) {
            case AncillareSWB9:
                rxlink::ImpostaLineaSWB9(nullptr, codice);
                break;
            case AncillareL2LT52:
            case AncillareL2TQ:
                // The TQ60 and TQ70 take the line in the sweep-definition command.
                if (RxTQ())
                    CodiceLisnTQ = core::StrInt(codice);
                else
                    rxlink::ImpostaLineaLisnLT52(nullptr, codice);
                break;
            case AncillareLN33:
                rxlink::ImpostaLineaLN33(nullptr, codice);
                break;
            default:
                rxlink::ImpostaLineaLisn(nullptr, codice);
                break;
            }
        }
    }
    const QString nome = ancillare == AncillareSWB9 ? Nome(TabNomiPosSWB9, linea)
                                                    : Nome(rxlink::TabNomiLinee, linea);
    // An index without a name gives a lone dash.
    return QLatin1Char('-') + core::Trim(nome);
}

QString DeterminaEImpostaZorvikVH(int16_t /*riga*/, int16_t polarizzazione) {
    // The long name goes into the prompt and the two-character code into the suffix, where
    // trimming turns "V " into "-V".
    Chiedi(QStringLiteral("Switch antenna to ") + Nome(TabNomiPolarLunghi, polarizzazione));
    return QLatin1Char('-') + core::Trim(Nome(TabNomiPolar, polarizzazione));
}

QString TestaPassoLinea(int16_t riga, int16_t numPassi, int16_t& indiceLinea) {
    const int16_t ancillare = Ancillare();
    if (numPassi <= 0) {
        if (RxLT52() && ancillare == AncillareL2LT52)
            rxlink::ImpostaLineaLisnLT52(nullptr, 0);
        else if (RxTQ() && ancillare != AncillareL2TQ)
            CodiceLisnTQ = QStringLiteral("0");
        // An index of -1 stands for no line: the row's text is shown without a name in brackets,
        // and the SWB9 shows nothing.
        VisMsgboxPromptStart(riga, -1);
        return {};
    }
    if (RxLT52() && ancillare != AncillareL2LT52)
        rxlink::ImpostaLineaLisnLT52(nullptr, 0);
    else if (RxTQ() && ancillare != AncillareL2TQ)
        CodiceLisnTQ = QStringLiteral("0");

    switch (ancillare) {
    case AncillareAntenna:
        // The result is ignored because the index is advanced by reference. This has to precede
        // the prompt, which is given the index reached.
        DeterminaNumIdVHClic(riga, indiceLinea, numPassi);
        VisMsgboxPromptStart(riga, indiceLinea);
        // The operator may see two windows in turn, the row's own prompt and then the antenna
        // request; the first is closed before its text is replaced.
        return DeterminaEImpostaZorvikVH(riga, indiceLinea);
    case AncillareL2LT52:
    case AncillareL2TQ:
        DeterminaNumIdLineClic(riga, indiceLinea);
        // The row's start prompt is not shown for these two ancillaries when the range has passes.
        return DeterminaEImpostaZorvikLisn(riga, indiceLinea);
    default:
        DeterminaNumIdLineClic(riga, indiceLinea);
        // The prompt returns only once it is closed, so the line is not switched while the
        // operator is still reading.
        VisMsgboxPromptStart(riga, indiceLinea);
        return DeterminaEImpostaZorvikLisn(riga, indiceLinea);
    }
}

} // namespace sweep
