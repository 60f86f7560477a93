/*
 * Gives scan rows whose span holds a single entry of the sub-range list a second one, one step
 * higher. The list work touches only its arguments. The caller feeds it the global tables, and
 * only a reported insertion leads to the file being saved and the operator told.
 */
#include "subrange/run/single_freq.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"

namespace subrange {

bool CompletaRangeSingoli(core::FreqTabMTRec& lista, const core::ScanTabRec& scan, int16_t passi) {
    if (passi != 0)
        return false;
    auto& voci = lista.Voci;
    constexpr int ultima = core::FreqTabMTRec::NumVoci - 1;
    bool aggiunta = false;
    for (const core::ScanTabRangeRec& riga : scan.RigheScanTab) {
        if (riga.FreqStartRiga == 0)
            continue;
        int trovate = 0;
        int p = 0;
        // The list is scanned afresh for each row, so entries inserted for earlier rows count too.
        for (int i = 0; i <= ultima; ++i) {
            const double f = voci[size_t(i)].Frequenza;
            if (f != 0 && f >= riga.FreqStartRiga && f <= riga.FreqStopRiga) {
                ++trovate;
                p = i;
            }
        }
        // A full list has no room: the shift would drop its last entry.
        if (trovate != 1 || voci[size_t(ultima)].Frequenza != 0)
            continue;
        // Runs from the top down so that no entry is overwritten before it has moved. With 10 and
        // 50 in entries 0 and 1, p = 0 and a step of 2, 50 goes to entry 2, 10 is copied to entry
        // 1, and that copy becomes 12.
        for (int j = ultima - 1; j >= p; --j)
            if (voci[size_t(j)].Frequenza != 0)
                voci[size_t(j + 1)] = voci[size_t(j)];
        voci[size_t(p + 1)].Frequenza = voci[size_t(p)].Frequenza + riga.FreqStepRiga;
        aggiunta = true;
    }
    return aggiunta;
}

QString FileTabellaSR() {
    return core::g::DirBase + QStringLiteral("Table/SUB_RANGE.VSF");
}

void ControllaNumFreSubRange() {
    if (!CompletaRangeSingoli(core::g::FreqTabMTRec, core::g::ScanTabRec,
                              core::g::ParComuniRec.NumPassiFTSR))
        return;
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Table/"));
    core::SalvaFileVSF(FileTabellaSR());
    platform::dialogs().MsgBox(QStringLiteral("Only one frequency in a single range") +
                                   QChar('\r') + QStringLiteral("An additional one has been added"),
                               platform::MsgButtons::OK, platform::MsgIcon::Information,
                               core::g::TitoloProgramma);
}

} // namespace subrange
