/*
 * Moves values between the editor's text box, the frequency table record and the grid.
 * MemorizzaCellaTabFreq reads the box and passes the number, by column, to the frequency or the
 * level routine, which limits it, rewrites the box and stores it in the record and the grid. Grid
 * row n stands for entry n - 1, and a frequency of 0 marks an unused entry. Removing a row changes
 * the record first and then refills the grid from it.
 */
#include "tables/editor/cell_commit.h"

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/xp_text.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/sweep_levels.h"
#include "tables/editor/value_reading.h"
#include "tables/grid_engine.h"

#include <algorithm>
#include <cmath>

namespace tables {

namespace {

constexpr int UltimaVoce = core::FreqTabMTRec::NumVoci - 1;
// The accepted range runs from 10 Hz to 18 GHz.
constexpr double FreqMinMHz = 0.00001;
constexpr double FreqMaxMHz = 18000;

auto& Voci() {
    return core::g::FreqTabMTRec.Voci;
}

/// The entry under a grid row; null on the caption row or past the list.
core::FreqTabMTEntry* VoceDiRiga(int riga) {
    if (riga < 1 || riga - 1 > UltimaVoce)
        return nullptr;
    return &Voci()[riga - 1];
}

/// The unit's offset in hundredths of dB (its two offsets are tenths).
float OffsetCentesimi(int16_t unita) {
    int16_t a = 0;
    int16_t b = 0;
    rxlink::DetOffsetUnita(unita, a, b);
    // Offsets of 1000 and 70 tenths give 10700 hundredths, which is 107 dB.
    return 10.0f * float(a + b);
}

/// Writes the box text keeping the caret one place before where it stood.
void ScriviTBCella(XPText& box, const QString& testo) {
    auto pos = int16_t(box.cursorPosition() - 1);
    box.setText(testo);
    core::RipristinaSelStartTB(box, pos);
}

QString TestoFrequenza(double frequenza) {
    // The trailing blank is padding for the grid; PosizionaTBCella trims it when it copies the
    // cell into the box.
    return TestoValoreCella(frequenza) + QLatin1Char(' ');
}

QString TestoLivello(const QString& formato) {
    return core::Trim(core::NormalizzaSepDec(formato)) + QLatin1Char(' ');
}

// Returns 0 when the frequency is refused as a repeat, 2 when it differs from the stored one and 1
// when it does not.
int16_t MemorizzaFrequenza(FrmTableLimFacFT& editor, core::FreqTabMTEntry& voce, double valore) {
    XPText& box = *editor.TBCella;
    // The sign is dropped, so -100 is taken as 100.
    double f = std::fabs(valore);
    const bool vuota = core::Trim(core::NormalizzaSepDec(box.text())).isEmpty();
    // A blank box skips the limits, so a value of 0 is not raised to the minimum frequency.
    if (!vuota) {
        f = core::MinVar(core::MaxVar(f, FreqMinMHz), FreqMaxMHz);
        ScriviTBCella(box, TestoValoreCella(f));
        // Read back from the formatted text, so the record holds what the box shows.
        f = std::fabs(core::Val(box.text()));
    }
    // Must follow the rewrite, because it reads the box, and precede the store, so that a refusal
    // leaves the entry as it was.
    if (ControllaFreqDoppiaTabFreq(editor))
        return 0;
    // Compared in single precision: a difference too small for a float is stored but reported as
    // unchanged.
    const bool cambiata = float(f) != float(voce.Frequenza);
    voce.Frequenza = f;
    editor.TabFreqTable->SetText(vuota ? QString() : TestoFrequenza(f));
    return cambiata ? 2 : 1;
}

int16_t MemorizzaLivello(FrmTableLimFacFT& editor, core::FreqTabMTEntry& voce, double valore) {
    XPText& box = *editor.TBCella;
    const bool limite = core::g::TipoTabellaEditor == 0;
    double v = valore * 100;
    const bool vuota = core::Trim(core::NormalizzaSepDec(box.text())).isEmpty();
    if (!vuota) {
        // Levels are 16-bit hundredths, so without a unit offset the range is -327.68 to 327.67.
        double lo = -32768;
        double hi = 32767;
        if (limite) {
            // Limit lines are typed in the table's unit, so the bounds move by its offset. With
            // 107 dB they become -22068 and 43467, which return to the 16-bit ends once the offset
            // is subtracted.
            const float offset = OffsetCentesimi(core::g::ParComuniRec.UnitaTabella) / 100.0f;
            // Whole hundredths: single precision leaves 22067.002 for 220.67 dBm.
            lo = core::RoundHalfEven(100.0f * (-327.68f + offset));
            hi = core::RoundHalfEven(100.0f * (327.67f + offset));
        }
        v = core::MinVar(core::MaxVar(v, lo), hi);
        ScriviTBCella(box, TestoValoreCella(v / 100));
        valore = core::Val(box.text());
    }
    // A limit is stored without the unit offset: 50 typed with an offset of 107 dB gives 5000 -
    // 10700 = -5700. The other kinds store the limited value as it is.
    const double livello = limite ? double(ConvLivDaUnitaTab(float(valore * 100))) : v;
    // The rounding of the bounds in single precision must not wrap the 16-bit level.
    voce.Livello = int16_t(std::clamp(core::RoundHalfEven(livello), -32768.0, 32767.0));
    // The grid gets the value in the unit it was typed in, not the stored level.
    editor.TabFreqTable->SetText(
        vuota ? QString() : TestoLivello(core::Format(v / 100, QStringLiteral(".00"))));
    return 1;
}

} // namespace

// Takes the text from the record rather than the grid for a used entry, which undoes whatever was
// typed. Cells outside columns 1 and 2 are left alone.
void RipristinaTBCellaDaVoce(FrmTableLimFacFT& editor) {
    const int riga = editor.TabFreqTable->Row();
    const int colonna = editor.TabFreqTable->Col();
    const core::FreqTabMTEntry* voce = VoceDiRiga(riga);
    if (voce == nullptr || (colonna != 1 && colonna != 2))
        return;
    if (voce->Frequenza == 0) {
        // An unused entry shows nothing.
        editor.TBCella->setText(editor.TabFreqTable->TextMatrix(riga, colonna));
        return;
    }
    editor.TBCella->setText(colonna == 1
                                ? TestoFrequenzaVoce(voce->Frequenza)
                                : TestoLivelloVoce(voce->Livello, core::g::TipoTabellaEditor == 0));
}

// Returns 0 when the text is refused, 2 when a frequency changed and 1 otherwise, including a cell
// that has no entry behind it.
int16_t MemorizzaCellaTabFreq(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    const int riga = grid.Row();
    const int colonna = grid.Col();
    core::FreqTabMTEntry* voce = VoceDiRiga(riga);
    if (voce == nullptr || (colonna != 1 && colonna != 2))
        return 1;
    const std::optional<double> valore = LeggiValoreCella(editor.TBCella->text());
    // Unreadable text stores nothing; the box goes back to the value in the record.
    if (!valore) {
        RipristinaTBCellaDaVoce(editor);
        return 0;
    }
    return colonna == 1 ? MemorizzaFrequenza(editor, *voce, *valore)
                        : MemorizzaLivello(editor, *voce, *valore);
}

// True means the frequency was refused: the message has been shown and the box already reset.
bool ControllaFreqDoppiaTabFreq(FrmTableLimFacFT& editor) {
    XPText& box = *editor.TBCella;
    const double f = core::Val(core::NormalizzaSepDec(box.text()));
    // The row's own entry is left out of the count, so entering its present frequency again is no
    // repeat.
    const int propria = editor.TabFreqTable->Row() - 1;
    if (f == 0)
        return false;
    int uguali = 0;
    // With 100 MHz stored in two other rows, a limit table refuses a third; the kinds 1 to 3
    // refuse at the first match.
    for (int i = 0; i <= UltimaVoce; ++i)
        if (i != propria && Voci()[i].Frequenza != 0 && Voci()[i].Frequenza == f)
            ++uguali;
    QString messaggio;
    switch (core::g::TipoTabellaEditor) {
    case 0:
        // A step of a limit line is at most a pair.
        if (uguali >= 2)
            messaggio = QStringLiteral("No more then two frequencies allowed");
        break;
    case 1:
    case 2:
    case 3:
        if (uguali >= 1)
            messaggio = QStringLiteral("Frequency already present");
        break;
    default:
        break;
    }
    if (messaggio.isEmpty())
        return false;
    platform::dialogs().MsgBox(messaggio, platform::MsgButtons::OK, platform::MsgIcon::None,
                               core::g::TitoloProgramma, &editor);
    // The check runs before the store, so the entry still holds its earlier frequency. A row
    // without one gets a blank instead.
    const core::FreqTabMTEntry* voce = VoceDiRiga(propria + 1);
    if (voce != nullptr && voce->Frequenza != 0)
        ScriviTBCella(box, TestoFrequenzaVoce(voce->Frequenza));
    else
        box.setText(QStringLiteral(" "));
    return true;
}

float ConvLivDaUnitaTab(float livello) {
    return livello - OffsetCentesimi(core::g::ParComuniRec.UnitaTabella);
}

// Finds the grid row where the typed frequency belongs, or -1 for another column or a zero. Relies
// on entries in ascending order: with 10, 20, 20, 30, typing 25 gives row 4 and typing 5 gives row
// 1.
void TrovaIDNewRow(const XPText& box, int16_t colonna, int16_t& riga) {
    riga = -1;
    const double f = std::fabs(core::Val(core::NormalizzaSepDec(box.text())));
    if (colonna != 1 || f == 0)
        return;
    const auto& voci = Voci();
    for (int i = 0; i <= UltimaVoce; ++i) {
        if (voci[i].Frequenza == 0)
            continue;
        if (f == voci[i].Frequenza) {
            // Among equal entries the last one counts: typing 20 in that list gives row 3.
            int ultima = i;
            while (ultima < UltimaVoce && voci[ultima + 1].Frequenza == f)
                ++ultima;
            riga = int16_t(ultima + 1);
            return;
        }
        if (f > voci[i].Frequenza &&
            (i == UltimaVoce || voci[i + 1].Frequenza == 0 || f < voci[i + 1].Frequenza)) {
            riga = int16_t(i + 2);
            return;
        }
    }
    riga = 1;
}

void ControllaRigaCompFreqTab(FlexGrid& grid, int16_t& conteggio) {
    conteggio = 0;
    // Starts at 1 because column 0 holds the row number. A cell with just a blank counts as
    // filled.
    for (int c = 1; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(grid.Row(), c).isEmpty())
            ++conteggio;
}

// Drops the current row if it was left half filled. A row is complete when its cells past the
// number column are filled, which is 2 in a grid of 3 columns.
void ContCompRowFreqTab(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    const int riga = grid.Row();
    const int colonna = grid.Col();
    if (riga < 1)
        return;
    int16_t piene = 0;
    ControllaRigaCompFreqTab(grid, piene);
    const bool completa = piene == grid.Cols() - 1;
    bool rimuovi = false;
    if (riga == grid.Rows() - 1) {
        // An empty new-entry row stays, unless it is the only row of an empty list.
        if (ContaCelleVuoteRigaGrid(grid) == grid.Cols() - 1)
            rimuovi = grid.Rows() == 2;
        else
            rimuovi = !completa;
    } else {
        rimuovi = !completa;
    }
    if (rimuovi) {
        CancellaRecordFreqTab(int16_t(riga - 1));
        CompilaGrigliaTabFreq(editor);
    }
    // The refilled grid can have fewer rows, so the old position is held to what is left.
    grid.SetRow(std::min(riga, grid.Rows() - 1));
    grid.SetCol(std::min(colonna, grid.Cols() - 1));
}

void CancellaRecordFreqTab(int16_t indice) {
    CancellaRecordFreqTabMT(indice);
}

void CMBRemoveRowTabClick(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    const int colonna = grid.Col();
    const int riga = grid.Row();
    if (riga < 1)
        return;
    CancellaRecordFreqTab(int16_t(riga - 1));
    CompilaGrigliaTabFreq(editor);
    grid.SetCol(std::min(colonna, grid.Cols() - 1));
    // Moves to the row above the removed one: removing row 5 selects row 4, and removing row 1
    // stays on row 1.
    grid.SetRow(std::clamp(riga - 1, 1, std::max(1, grid.Rows() - 1)));
    // Comes last, since the box is filled and placed from the row and column just set.
    PosizionaTBCella(editor);
}

} // namespace tables
