// The report windows' readers of what the operator and the stored sweep give: the margin box's
// number, the grid's cells read back as numbers for the frequency lists, and the report rows
// (any bits in their levels, limits, positions and factor states) written as grid cells and
// as the report texts, whose separators must stand in the same columns on every line.

#include "reports/window/report_cells.h"
#include "fuzz/fuzz_support.h"
#include "platform/flex_grid.h"
#include "platform/win1252.h"
#include "reports/window/report_grid.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

/// The bytes taken field by field; past the end, zeros.
class Lettore {
public:
    Lettore(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T> T prendi() {
        T v{};
        const size_t n = std::min(sizeof(T), size_ - std::min(pos_, size_));
        if (n > 0)
            std::memcpy(&v, data_ + pos_, n);
        pos_ += sizeof(T);
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

/// The separators' offsets of a line.
std::vector<qsizetype> separatori(const QByteArray& riga) {
    std::vector<qsizetype> s;
    for (qsizetype i = 0; i < riga.size(); ++i)
        if (riga[i] == ';')
            s.push_back(i);
    return s;
}

/// From the first title row on, every line has its separators where the first has them.
void ControllaAllineamento(const QByteArray& testo) {
    const QList<QByteArray> righe = testo.split('\n');
    qsizetype primo = -1;
    for (qsizetype i = 0; i < righe.size(); ++i)
        if (righe[i].contains(";Frequency")) {
            primo = i;
            break;
        }
    if (primo < 0)
        abort();
    const std::vector<qsizetype> attesi = separatori(righe[primo]);
    for (qsizetype i = primo; i < righe.size(); ++i)
        if (righe[i].size() > 1 && separatori(righe[i]) != attesi)
            abort();
}

/// A value brought into what a stored sweep holds, hundredths of a dB in 16 bits; the mark of
/// no level (-20000) kept as it is.
void Memorizzabile(float& v) {
    if (v == -20000.0f)
        return;
    v = std::isfinite(v) ? std::fmod(v, 327.67f) : 0.0f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString testo = platform::FromAnsi(fuzz::Input(data, std::min<size_t>(size, 64)));
    if (const std::optional<float> v = reports::LeggiNumeroReport(testo); v && !std::isfinite(*v))
        abort();

    Lettore l(data, size);
    reports::ImpostazioniColonne colonne;
    const uint8_t scelte = l.prendi<uint8_t>();
    colonne.layout = reports::LayoutReport(scelte % 3);
    colonne.limite = {(scelte & 8) != 0, (scelte & 16) != 0};
    colonne.mastTable = (scelte & 32) != 0;
    const uint8_t fattori = l.prendi<uint8_t>();
    for (size_t j = 0; j < 7; ++j)
        colonne.fattore[j] = (fattori >> j) & 1;
    colonne.nomeLimite = {testo, testo};
    colonne.nomeFattore.fill(testo);
    colonne.detReport = int16_t(l.prendi<uint8_t>() % 7) - 1;
    colonne.detDSD = {int16_t(l.prendi<uint8_t>() % 6), int16_t(l.prendi<uint8_t>() % 6)};
    colonne.unita = QStringLiteral("dBµV");
    reports::ImpostazioniCelle celle;
    celle.riferimentoFreq = l.prendi<float>();
    celle.offsetLivello = float(l.prendi<int16_t>());
    celle.sogliaNoLimite = l.prendi<float>();
    celle.margine = l.prendi<float>();
    celle.differenzaInsLoss = (scelte & 64) != 0;

    std::vector<archive::RigaReportRec> righe(l.prendi<uint8_t>() % 12);
    std::vector<archive::RigaReportDSDRec> righeDSD(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) {
        archive::RigaReportRec& r = righe[i];
        archive::RigaReportDSDRec& d = righeDSD[i];
        r.Frequenza = d.Frequenza = l.prendi<double>();
        r.Livello = l.prendi<float>();
        for (float& v : d.Livello)
            v = l.prendi<float>();
        r.Limite[0] = d.Limite[0] = l.prendi<float>();
        r.Limite[1] = d.Limite[1] = l.prendi<float>();
        r.Mast = d.Mast = l.prendi<int16_t>();
        r.Table = d.Table = l.prendi<int16_t>();
        for (size_t j = 0; j < 7; ++j)
            r.Fattore[j] = d.Fattore[j] = {l.prendi<float>(), l.prendi<uint8_t>()};
    }

    reports::TestaReport testa;
    testa.titolo = testa.nodo = testa.relSW = testa.modello = testa.serie = testo;
    testa.margine = celle.margine;
    int n = 0;
    // Any bits: the texts are written (a value too long for its cell is written whole); with
    // the values a stored sweep can hold, every separator keeps its column.
    const reports::LayoutReport layout = colonne.layout;
    const reports::LayoutReport layoutDSD =
        (scelte & 1) ? reports::LayoutReport::DSD : reports::LayoutReport::DSDFull;
    reports::TestoReport(testa, colonne, celle, ";", righe, n);
    colonne.layout = layoutDSD;
    reports::TestoReportDSD(testa, colonne, celle, ";", righeDSD, n);
    for (size_t i = 0; i < righe.size(); ++i) {
        Memorizzabile(righe[i].Livello);
        for (float& v : righeDSD[i].Livello)
            Memorizzabile(v);
        for (size_t k = 0; k < 2; ++k) {
            Memorizzabile(righe[i].Limite[k]);
            Memorizzabile(righeDSD[i].Limite[k]);
        }
        for (size_t j = 0; j < 7; ++j) {
            Memorizzabile(righe[i].Fattore[j].Valore);
            Memorizzabile(righeDSD[i].Fattore[j].Valore);
        }
    }
    colonne.layout = layout;
    ControllaAllineamento(reports::TestoReport(testa, colonne, celle, ";", righe, n));
    colonne.layout = layoutDSD;
    ControllaAllineamento(reports::TestoReportDSD(testa, colonne, celle, ";", righeDSD, n));

    // The grid's cells, whatever they hold, read back for the frequency lists.
    const std::vector<reports::ColonnaReport> c =
        reports::ColonneReport(colonne, [](const QString& t) { return 100.0 * t.size(); });
    FlexGrid grid;
    grid.SetCols(int(c.size()));
    grid.SetRows(int(righe.size()) + 1);
    for (size_t i = 0; i < righeDSD.size(); ++i) {
        bool dentro = false;
        const QStringList t = reports::RigaCelleDSD(c, celle, colonne.detDSD, righeDSD[i], dentro);
        if (qsizetype(c.size()) - 1 != t.size())
            abort();
        for (qsizetype k = 0; k < t.size(); ++k)
            grid.SetTextMatrix(int(i) + 1, int(k) + 1, k == 0 ? testo : t[k]);
    }
    const core::FreqTabMTRec lista = reports::ListaDaGriglia(grid, c, (scelte & 2) != 0);
    for (size_t i = std::min<size_t>(righe.size(), 100); i < lista.Voci.size(); ++i)
        if (!(lista.Voci[i] == core::FreqTabMTEntry{}))
            abort();
    return 0;
}
