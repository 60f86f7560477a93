/*
 * Builds the list of measures from the files in the Waterfall folder and brings the window into
 * line with it. CompilaCBXMeasWF drives the work: ElencoMisureValideWF finds the files and has
 * DeterminaElencoFileWF drop the invalid ones, then OrdinaMisureWF sorts the rest. The result
 * stays in ElencoMisureWF, and NomeWFAperto decides which entry is selected.
 */
#include "waterfall/list/measure_list.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/file_names.h"
#include "platform/win1252.h"
#include "waterfall/level_over_time.h"
#include "waterfall/loaded_file.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/level_window.h"
#include "waterfall/window/window_life.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>
#include <vector>

namespace waterfall {

// The names are copied to a work list before `nomi` is cleared, so both arguments may be the same
// list. With an empty `elenco` the count is 0 but `nomi` keeps its old content, so callers must
// look at the count.
void DeterminaElencoFileWF(QStringList& nomi, int16_t& conteggio, const QStringList& elenco) {
    conteggio = 0;
    QStringList lavoro;
    for (const QString& voce : elenco)
        lavoro << core::DetNomeFileSenzaExt(voce);
    if (lavoro.isEmpty())
        return;
    nomi.clear();
    const QString mostrata = core::Trim(core::g::ParStandRec.NomeWFAperto);
    for (const QString& nome : lavoro) {
        const QString path = PercorsoFileWF(nome);
        int32_t tracce = 0;
        int32_t ultimo = 0;
        // This check comes first because it also supplies the trace count and last point that the
        // shown measure's trailer check needs.
        if (path.isEmpty() || !ControllaFileWF(tracce, ultimo, path, false))
            continue;
        // The shown measure's pass also keeps what its time view will read.
        if (nome == mostrata ? !TrailerValidoTenendoLivelliWF(path, tracce, ultimo)
                             : !TrailerValidoWF(path))
            continue;
        nomi << nome;
        ++conteggio;
    }
}

QStringList ElencoMisureValideWF() {
    const QStringList elenco =
        platform::ListFiles(core::g::DirBase + QStringLiteral("Waterfall"),
                            platform::NamePattern::wild(QStringLiteral("*.WFA")));
    QStringList nomi;
    int16_t conteggio = 0;
    DeterminaElencoFileWF(nomi, conteggio, elenco);
    return conteggio > 0 ? nomi : QStringList();
}

// Sorts indices, not names, so each date or key is made once. For C, A, B the order 0, 1, 2
// becomes 1, 2, 0. The sort is stable: equal dates keep their incoming order.
QStringList OrdinaMisureWF(const QStringList& nomi, bool perData) {
    std::vector<int> ordine(size_t(nomi.size()));
    std::iota(ordine.begin(), ordine.end(), 0);
    if (perData) {
        std::vector<QDateTime> date;
        // A file without a readable time still gets an entry, which keeps dates and names on the
        // same indices.
        for (const QString& nome : nomi)
            date.push_back(platform::ModificationTime(PercorsoFileWF(nome)).value_or(QDateTime()));
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](int a, int b) { return date[size_t(a)] < date[size_t(b)]; });
    } else {
        std::vector<QByteArray> chiavi;
        // Comparison is by ANSI byte, so capitals come before small letters: "Zeta" precedes
        // "alfa".
        for (const QString& nome : nomi)
            chiavi.push_back(platform::ToAnsi(nome));
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](int a, int b) { return chiavi[size_t(a)] < chiavi[size_t(b)]; });
    }
    QStringList ordinati;
    for (int i : ordine)
        ordinati << nomi[i];
    return ordinati;
}

void CompilaCBXMeasWF(FrmWaterfall& w) {
    ElencoMisureWF = ElencoMisureValideWF();
    if (ElencoMisureWF.isEmpty()) {
        w.FraMeasWF->hide();
        // Import stays available with an empty archive, since it can bring in the first measure.
        w.CMBImport->show();
        w.CMBExport->hide();
        DisabilitaControlliWF(w);
        if (w.Opt_2d->isChecked())
            PulisciPictWF2D(w);
        else
            w.PictWF3D->Cls();
        return;
    }
    w.FraMeasWF->show();
    w.CMBImport->show();
    w.CMBExport->show();
    ElencoMisureWF = OrdinaMisureWF(ElencoMisureWF, core::g::ParComuniRec.OrdinaPerData != 0);

    XPCombo& lista = *w.CBXMeasWF;
    lista.clear();
    core::ParStandRec& par = core::g::ParStandRec;
    const QString mostrata = core::Trim(par.NomeWFAperto);
    int trovata = -1;
    for (int i = 0; i < ElencoMisureWF.size(); ++i) {
        lista.addItem(ElencoMisureWF[i]);
        if (ElencoMisureWF[i] == mostrata)
            trovata = i;
    }
    if (trovata >= 0) {
        lista.setCurrentIndex(trovata);
    } else {
        // The open name is not in the list, for instance after its deletion, so name and path both
        // move to the first entry and stay in step.
        par.NomeWFAperto = ElencoMisureWF.front();
        PercorsoMisuraWF = PercorsoFileWF(par.NomeWFAperto);
        lista.setCurrentIndex(0);
    }
    if (lista.currentText().isEmpty()) {
        lista.setCurrentIndex(0);
        par.NomeWFAperto = lista.itemText(0);
        SalvaOpzioniWF();
    }
}

} // namespace waterfall
