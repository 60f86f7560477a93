// A click file (Click/<name>.CKR) as the Click tab opens it: the load in the form its length
// gives, then what the three evaluation grids and the Click Details grid show of its records,
// through the cell texts the grids are filled with (each grid's records, its layout from its
// first record, one row per valid record, the final test's click-time check against the Lq
// values, every click of every record). No window is built and no event loop runs: the grids'
// texts are the readers' output, so the fuzzer runs hundreds of inputs a second. Any length
// loads without a message, and the file stays as it was.

#include "click/click_file.h"
#include "click/cell_texts.h"
#include "click/click_state.h"
#include "click/grid_build.h"
#include "core/globals.h"
#include "core/startup.h"
#include "fuzz/fuzz_support.h"

#include <QFile>
#include <cstdlib>

namespace {

QByteArray leggi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

/// A grid's rows as its build makes them: none without a valid record, else the layout of the
/// first listed record and one row per valid one, every row as wide as the grid's head.
template <class Riga>
void righe(const QList<int16_t>& lista, click::FormaTabella (*forma)(bool), Riga riga) {
    const auto& tab = core::g::ClickFreqTab;
    const bool commutazione = click::LayoutCommutazione(tab[size_t(lista.front())]);
    const click::FormaTabella f = forma(commutazione);
    for (int k = 0; k < lista.size(); ++k) {
        const click::ClickFreqRec& record = tab[size_t(lista[k])];
        if (!click::RecordValido(record))
            continue;
        if (riga(record, lista[k], commutazione).celle.size() != f.intestazioni.size())
            abort();
    }
}

click::FormaTabella formaFinale(bool) {
    return click::FormaFinalTestReport();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    core::InizializzaCostanti(core::g::DirBase);
    click::AzzeraFileClick();
    click::AzzeraStatoClick();
    click::CompilaNomiSogliaClick();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral("Click/C.CKR"), data, size);
    (void)fuzz::TakeMessageShown();
    if (!click::CaricaStrClick(path) || fuzz::TakeMessageShown())
        abort();
    const auto& tab = core::g::ClickFreqTab;
    const auto& soglie = click::NomiSogliaClick;

    righe({6, 7, 8, 9}, click::FormaWorstLineSearch,
          [&](const click::ClickFreqRec& r, int16_t i, bool c) {
              return click::RigaWorstLineSearch(r, i, c, soglie);
          });
    const QList<int16_t> lq = click::RecordTabellaLq(click::LunghezzaFileClick);
    std::array<float, 4> freqLq{};
    std::array<float, 4> tempoLq{};
    for (int k = 0; k < lq.size() && k < 4; ++k)
        if (click::RecordValido(tab[size_t(lq[k])])) {
            freqLq[size_t(k)] = click::FreqLqDaRecord(tab[size_t(lq[k])]);
            tempoLq[size_t(k)] = click::TempoLqDaRecord(tab[size_t(lq[k])]);
        }
    righe(lq, click::FormaLqCalculation, [&](const click::ClickFreqRec& r, int16_t i, bool c) {
        return click::RigaLqCalculation(r, i, c, tab[2].FlagEsito, soglie);
    });
    righe({1, 3, 4, 5}, formaFinale, [&](const click::ClickFreqRec& r, int16_t i, bool) {
        click::ControllaTimeFinalTestRep(r, freqLq, tempoLq);
        return click::RigaFinalTestReport(r, i);
    });

    // The Click Details of every record: one line per click, as many cells as headings.
    for (const click::ClickFreqRec& record : tab) {
        int n = 0;
        for (const click::ClickSingoloRec& c : record.Click) {
            if (c.Intervallo <= 0)
                continue;
            ++n;
            const QStringList celle =
                click::CelleDettaglio(c, n, click::DettagliConTempo, n % 2 == 0);
            if (celle.size() != click::IntestDettagli.size())
                abort();
        }
        if (n != click::ContaClick(record))
            abort();
    }
    if (leggi(path) != fuzz::Input(data, size))
        abort();
    return 0;
}
