/*
 * Turns the rows of a report grid into a frequency list of at most 100 entries, and saves such
 * lists. The grid side reads cells by column role, rounds levels and positions to 16 bits and
 * thins the rows out before filling the record. The hand-over and the abort work instead on the
 * global working list, saved as it stands, and signal the test through the global table name.
 * Saving as a frequency table joins the two: the list built from the grid becomes the working list
 * and is then written.
 */
#include "reports/window/report_lists.h"

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "tables/editor/open_editor.h"
#include "tables/mast_test_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reports {

namespace {

constexpr size_t MassimoVoci = 100;

const QString NomeListaMT = QStringLiteral("Table.FTM");

/// Rounded half to even into 16 bits; what does not fit takes the nearest end, no number 0.
int16_t intero(double x) {
    // A NaN compares false with both ends, so the clamp would let it through to an integer
    // conversion with no defined result.
    if (std::isnan(x))
        return 0;
    const double r = core::RoundHalfEven(x);
    return int16_t(std::clamp(r, double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

int colonnaDi(const std::vector<ColonnaReport>& colonne, RuoloColonna ruolo) {
    for (size_t c = 0; c < colonne.size(); ++c)
        if (colonne[c].ruolo == ruolo)
            return int(c);
    return -1;
}

double numero(const FlexGrid& grid, int riga, int colonna) {
    // A role the layout does not have comes as -1 from `colonnaDi` and reads as 0, so grids
    // without position columns need no case of their own.
    return colonna < 0 ? 0 : core::Val(core::NormalizzaSepDec(grid.TextMatrix(riga, colonna)));
}

void richiestaListaMT() {
    core::LoadSaveRec& r = core::g::LoadSaveRec;
    r.NomeDefault = QStringLiteral("Table");
    r.NomeSalvato = NomeListaMT;
    r.NomeScelto = core::g::DirBase + QStringLiteral("Mast-Table/") + NomeListaMT;
}

} // namespace

std::vector<core::FreqTabMTEntry> ScegliFrequenze(std::vector<core::FreqTabMTEntry> voci) {
    if (voci.size() <= MassimoVoci)
        return voci;
    // Stable, so among equal levels the earlier grid row wins the last place. Of 130 rows the 30
    // lowest go, and the second sort puts the rest in frequency order.
    std::stable_sort(voci.begin(), voci.end(),
                     [](const auto& a, const auto& b) { return a.Livello > b.Livello; });
    voci.resize(MassimoVoci);
    std::stable_sort(voci.begin(), voci.end(),
                     [](const auto& a, const auto& b) { return a.Frequenza < b.Frequenza; });
    return voci;
}

core::FreqTabMTRec ListaDaGriglia(const FlexGrid& grid, const std::vector<ColonnaReport>& colonne,
                                  bool soloFrequenza) {
    const int frequenza = colonnaDi(colonne, RuoloColonna::Frequenza);
    const int livello = colonnaDi(colonne, RuoloColonna::Livello);
    const int mast = colonnaDi(colonne, RuoloColonna::Mast);
    const int table = colonnaDi(colonne, RuoloColonna::Table);
    std::vector<core::FreqTabMTEntry> voci;
    // Row 0 is the heading; a grid with nothing else gives a list without entries from the grid.
    for (int r = 1; r < grid.Rows(); ++r) {
        core::FreqTabMTEntry v;
        v.Frequenza = numero(grid, r, frequenza);
        // Hundredths in 16 bits: 45.67 becomes 4567, and a level above 327.67 stays at 32767.
        v.Livello = intero(numero(grid, r, livello) * 100);
        v.AltezzaMast = intero(numero(grid, r, mast));
        v.AngoloTavola = intero(numero(grid, r, table));
        voci.push_back(v);
    }
    voci = ScegliFrequenze(std::move(voci));
    core::FreqTabMTRec lista;
    for (size_t i = 0; i < voci.size(); ++i) {
        lista.Voci[i] = voci[i];
        // The level is dropped only here, because `ScegliFrequenze` needs it to pick the rows.
        if (soloFrequenza)
            lista.Voci[i] = {voci[i].Frequenza, 0, 0, 0};
    }
    return lista;
}

void ConsegnaListaMT() {
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Mast-Table/"));
    core::g::LoadSaveRec.NomeScelto = NomeListaMT;
    richiestaListaMT();
    core::SalvaFileFTM(core::g::LoadSaveRec.NomeScelto);
    // The test reads the list once it has its name.
    core::g::NomeTabFreqMT = NomeListaMT;
}

void ApriRevisioneListaMT() {
    core::g::TipoTabellaEditor = 3;
    tables::ApriEditorRevisione();
}

void AbbandonaListaMT() {
    // The marker is a string of 100 NUL characters, not an empty one, so a test for emptiness does
    // not find it.
    core::g::NomeTabFreqMT = QString(100, QChar(0));
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Mast-Table/"));
    richiestaListaMT();
    core::SalvaFileFTM(core::g::LoadSaveRec.NomeScelto);
}

void SalvaComeTabellaFrequenze(const FlexGrid& grid, const std::vector<ColonnaReport>& colonne,
                               QWidget* owner) {
    const QString cartella = core::g::DirBase + QStringLiteral("Table/");
    core::CreaDirSenzaErrori(cartella);
    core::LoadSaveRec& r = core::g::LoadSaveRec;
    r.Titolo = QStringLiteral("Save Frequency Table As");
    r.Estensione = QStringLiteral("VSF");
    r.Cartella = QStringLiteral("Table/");
    r.NomeDefault = QStringLiteral("Table");
    r.ModoLoad = core::False;
    r.NoneVietato = core::True;
    r.SoloCartelle = core::False;
    core::g::TipoTabellaEditor = -1;
    {
        core::FrmLoadSave dialog(owner);
        dialog.exec();
    }
    const QString risposta = core::g::LoadSaveRec.NomeScelto;
    // Cancel leaves the working list, which the editor and the test share, as it was.
    if (risposta.isEmpty())
        return;
    // The folder is passed without its closing slash. An empty result means the name was not
    // accepted, and the working list is still untouched then.
    const QString percorso = platform::ChildPath(cartella.chopped(1), risposta);
    if (percorso.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Not valid name"), platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, core::g::TitoloProgramma, owner);
        return;
    }
    // `SalvaFileVSF` is given only a path, so the working list must be replaced before the call;
    // levels and positions are left at 0.
    core::g::FreqTabMTRec = ListaDaGriglia(grid, colonne, true);
    core::SalvaFileVSF(percorso);
}

} // namespace reports
