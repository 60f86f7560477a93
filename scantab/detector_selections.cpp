/*
 * Works out which of the six detectors the current measure holds and rebuilds the sweep view's
 * choice list from those that are also displayed. The presence list comes from the used scan-table
 * rows, or from the prescan settings in mast-table mode, and is then sorted. Detectors found
 * absent lose their display flag before the names reach the combo. The two inline lists are shared
 * state that each rebuild overwrites.
 */
#include "scantab/detector_selections.h"

#include "core/globals.h"
#include "link/vocabulary.h"
#include "platform/named_children.h"
#include "platform/xp_combo.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"

#include <QWidget>
#include <algorithm>

namespace scantab {

namespace {

constexpr int16_t NumDet = 6;

bool presente(int16_t k) {
    return std::find(ElencoIDDetPresenti.begin(), ElencoIDDetPresenti.end(), k) !=
           ElencoIDDetPresenti.end();
}

/// The results of the measuring step, as against the prescan's.
bool risultatoMisura(const QString& nomeFile) {
    // The upper-case copy makes the match ignore case, and the marks count anywhere in the name:
    // "run_met2" is a measuring result.
    const QString nome = nomeFile.toUpper();
    return nome.contains(QLatin1String("MEM")) || nome.contains(QLatin1String("MET")) ||
           nome.contains(QLatin1String("MEASURE"));
}

} // namespace

void CompilaElencoDetPresentiMT() {
    const auto& par = core::g::ParComuniRec;
    const auto& riga0 = core::g::ScanTabRec.RigheScanTab[0].DetectorRiga;
    const bool conMisura =
        ElencoFileArchivio.isEmpty() ||
        std::any_of(ElencoFileArchivio.begin(), ElencoFileArchivio.end(), risultatoMisura);
    ElencoIDDetPresenti.fill(-1);
    // Detector k goes to slot k, so gaps of -1 can stand between entries until the caller sorts
    // the list.
    for (int16_t k = 0; k < NumDet; ++k)
        if (par.DetectorPrescan[size_t(k)] == 1 || (conMisura && riga0[size_t(k)] == 1))
            ElencoIDDetPresenti[size_t(k)] = k;
}

void CompilaCBXDetectorMeasSweep(QWidget& finestra, bool mantieni) {
    ElencoIDDetPresenti.fill(-1);
    if (core::g::ParComuniRec.Accessorio == settings::AncillareTableMast) {
        CompilaElencoDetPresentiMT();
    } else {
        for (const core::ScanTabRangeRec& riga : core::g::ScanTabRec.RigheScanTab) {
            // A start frequency of 0 marks a row that is not in use.
            if (riga.FreqStartRiga == 0)
                continue;
            for (int16_t k = 0; k < NumDet; ++k) {
                // Rows often repeat a detector. Skipping those already listed keeps the entries
                // distinct, so six indexes fit six slots and the search for a free -1 below cannot
                // fail.
                if (riga.DetectorRiga[size_t(k)] != 1 || presente(k))
                    continue;
                *std::find(ElencoIDDetPresenti.begin(), ElencoIDDetPresenti.end(), -1) = k;
            }
        }
    }
    std::sort(ElencoIDDetPresenti.begin(), ElencoIDDetPresenti.end());
    if (!std::any_of(ElencoIDDetPresenti.begin(), ElencoIDDetPresenti.end(),
                     [](int16_t id) { return id != -1; }))
        return;

    const bool bloccato = settings::SweepLockTicked();
    ElencoNomiDetPresenti.clear();
    for (int16_t k = 0; k < NumDet; ++k) {
        if (!presente(k)) {
            settings::DetVisSweep[size_t(k)] = 0;
            settings::AllineaDetMisura(bloccato);
            settings::AllineaDetLock(k, bloccato);
        } else if (settings::DetVisSweep[size_t(k)] == 1) {
            ElencoNomiDetPresenti << rxlink::TabNomiDet[size_t(k)].Nome;
        }
    }

    auto* lista = qobject_cast<XPCombo*>(
        platform::FindNamedChild(finestra, "CBXDetectorMeasSweep", -1, &XPCombo::staticMetaObject));
    if (!lista)
        return;
    lista->clear();
    lista->addItems(ElencoNomiDetPresenti);
    auto& colonna = core::g::ParComuniRec.ColonnaDetMultiMK;
    // The variable is a reference, so this 0 is stored in the shared record, even if the list then
    // turns out empty.
    if (!mantieni)
        colonna = 0;
    // No displayed detector: the list stays empty with nothing chosen.
    if (ElencoNomiDetPresenti.isEmpty())
        return;
    // Qt sets a disabled combo's entry as well: its Enabled state is left as it is. A column
    // below 0 from a damaged panel file takes the first entry.
    const int ultimo = int(ElencoNomiDetPresenti.size()) - 1;
    // The clamp needs an upper bound of at least 0, which the return on an empty list guarantees.
    // With three names, a stored column 4 selects entry 2.
    lista->setCurrentIndex(std::clamp(int(colonna), 0, ultimo));
}

} // namespace scantab
