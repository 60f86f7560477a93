/*
 * Finds the peaks of one detector's sweep, marks them with diamond labels and keeps both in step
 * with the detector boxes and the detector list. ColonnaDetMultiMK is the shared choice: it
 * selects the levels searched and the labels' colour, so it is set before a list is built.
 * CompilaMultiMKDaPicchi fills PicchiMK, highest first, and PosizionaLBMultiMK reads it in that
 * order. Changes of a box also update the display flags, the saved panel and the marker readout,
 * with IgnoraCambioCHKDetector stopping the handler from answering its own changes.
 */
#include "graph/multi_marker_list.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_tab.h"
#include "graph/peak_table.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_markers.h"
#include "link/vocabulary.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/open_editor.h"
#include "tables/main_window_controls.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace graph {

namespace {

/// A label beyond the design-time one exists once the list has first shown it ("loaded").
constexpr const char* Caricato = "LBMultiMKCaricato";

bool caricato(int i) {
    const DiamondLabel* label = mw::LBMultiMK(i);
    return label && (i == 0 || label->property(Caricato).toBool());
}

int32_t coloreColonna() {
    return core::g::ParStandRec.ColoreDetRif[size_t(ColonnaDetMultiMKTab())];
}

int16_t modoPicchi() {
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    return picchi && picchi->isChecked() ? 1 : 0;
}

// The comparison is exact. When no name matches, the caller's value comes back, which lets callers
// keep their present choice.
int16_t indiceNomeDet(const QString& nome, int16_t seNessuno) {
    for (int16_t d = 0; d < 6; ++d)
        if (rxlink::TabNomiDet[size_t(d)].Nome == nome)
            return d;
    return seNessuno;
}

// A box that does not exist counts as not available, so a true result also guarantees that the
// pointer can be used.
bool abilitato(int i) {
    const XPCheck* box = mw::CHKDetector(i);
    return box && box->isEnabled();
}

bool spuntato(int i) {
    const XPCheck* box = mw::CHKDetector(i);
    return box && box->isChecked();
}

/// Every label shown so far takes the look of the list's column.
void stileLabelCaricate() {
    for (int16_t i = 0; i < NumLBMultiMK; ++i)
        if (caricato(i))
            ImpStileLBMultiMK(i);
}

} // namespace

// A peak takes a rise and a fall, so about half the graph's points is room enough: 500 points give
// index 250, thus 251 entries.
int16_t UltimoPiccoMK() {
    return std::max<int16_t>(0, int16_t(core::CLngOr(NPuntiGraf / 2.0, 0)));
}

void AggiornaLBMultiMK(int16_t mode) {
    // The column is settled first, because both branches build their list from it; the -1 drops
    // the previous selection.
    core::g::ParComuniRec.ColonnaDetMultiMK = TrovaColonnaDetMultiMK(mode);
    core::g::MultiMKTab.ValMKSel = -1;
    if (mode == 1) {
        AggiornaMultiMKDaPicchi();
    } else {
        NascondiLBMultiMK();
        CompilaMultiMKDaTabFreq();
    }
}

int16_t TrovaColonnaDetMultiMK(int16_t mode) {
    if (mode != 1)
        return 0;
    const XPCombo* combo = tables::mw::CBXDetectorMeasSweep();
    if (!combo)
        return 0;
    for (int16_t i = 0; i < 6; ++i) {
        const XPCheck* box = mw::CHKDetector(i);
        // The detector must be both chosen in the list and ticked; failing that, or outside peak
        // mode, column 0 is used.
        if (box && box->text() == combo->currentText() && box->isChecked())
            return i;
    }
    return 0;
}

void AggiornaMultiMKDaPicchi() {
    // The returned count is what can really be shown, and the labels are placed from the PicchiMK
    // table just filled.
    PosizionaLBMultiMK(CompilaMultiMKDaPicchi(core::g::ParComuniRec.NumeroPicchi));
    CompilaMultiMKDaTabFreq();
}

int16_t CompilaMultiMKDaPicchi(int16_t count) {
    std::vector<PeakMKRec>& picchi = core::g::MultiMKTab.PicchiMK;
    PeakMKRec vuota;
    vuota.Liv = LivelloAssente;
    // The whole table is reset to entries without a level, so peaks of an earlier sweep cannot
    // survive when fewer are found now.
    picchi.assign(size_t(UltimoPiccoMK()) + 1, vuota);
    const std::vector<SweepPointRec>& punti = core::g::PuntiSweep;
    // An empty sweep gives -1 and the loop does not run.
    const int n = std::min<int>(NPuntiGraf, int(punti.size()) - 1);
    const auto c = size_t(ColonnaDetMultiMKTab());
    const auto L = [&](int i) { return int(punti[size_t(i)].LivDet[c]); };
    int riferimento = LivelloAssente;
    size_t k = 0;
    // Index of the entry opened by the latest confirmed fall. While it is -1 no fall has been
    // confirmed, and the highest point of a sweep that only rises is kept.
    std::ptrdiff_t ultimaConferma = -1;
    bool salita = false;
    bool nuovaVoce = false;
    // Runs from the highest frequency down. `riferimento` is the top of the current rise or the
    // bottom of the current fall, and `salita` tells which of the two.
    for (int i = n; i >= 0; --i) {
        while (L(i) == LivelloAssente && i > 0)
            --i;
        const int v = L(i);
        // A higher point overwrites the open entry, so at the end of a rise the entry holds its
        // top.
        if (v > riferimento) {
            if (nuovaVoce) {
                nuovaVoce = false;
                ++k;
            }
            riferimento = v;
            // More peaks than entries: the later (lower-frequency) ones find no room.
            if (k < picchi.size()) {
                const SweepPointRec& p = punti[size_t(i)];
                picchi[k] = {p.Freq, int16_t(v), p.XMis, p.PosMast, p.PosTable};
            }
            salita = true;
        } else if (!salita) {
            // Still falling: the reference follows down, so the next rise is measured from the
            // valley.
            riferimento = v;
        } else if (v + 500 < riferimento) {
            ++k;
            ultimaConferma = std::ptrdiff_t(k);
            salita = false;
            riferimento = v;
        }
        // A point measured alone (a frequency-table row) stands as a peak of its own.
        if (i >= 1 && i + 1 <= n && L(i + 1) == LivelloAssente && L(i - 1) == LivelloAssente &&
            v != LivelloAssente &&
            (punti[size_t(i - 1)].FreqMis != 0 || punti[size_t(i + 1)].FreqMis != 0)) {
            // The next entry is opened at the following rise and not here, so a lone last point
            // leaves no empty entry. Lowering the reference makes the next level count as a rise
            // whatever its height.
            nuovaVoce = true;
            riferimento = LivelloAssente;
        }
    }
    // A last rise with no confirming fall after it is no peak.
    if (std::ptrdiff_t(k) == ultimaConferma && k < picchi.size())
        picchi[k] = vuota;
    // Highest first; equal levels keep their order of discovery (higher frequency first).
    std::stable_sort(picchi.begin(), picchi.end(),
                     [](const PeakMKRec& a, const PeakMKRec& b) { return a.Liv > b.Liv; });
    const auto trovati = std::count_if(picchi.begin(), picchi.end(),
                                       [](const PeakMKRec& p) { return p.Liv != LivelloAssente; });
    // A negative request gives 0, and 8 wanted with 3 found gives 3.
    return int16_t(std::clamp<std::ptrdiff_t>(count, 0, trovati));
}

void PosizionaLBMultiMK(int16_t n) {
    DiamondLabel* primo = mw::LBMultiMK(0);
    if (!primo)
        return;
    const double w = LabelWidth(primo) / 2;
    const double h = LabelHeight(primo);
    for (int i = 0; i < NumLBMultiMK; ++i)
        if (DiamondLabel* label = mw::LBMultiMK(i))
            label->hide();
    // Until a second label has been loaded, the first one takes the column's colour here, since
    // new labels copy theirs from it.
    if (!caricato(1))
        ImpStileLBMultiMK(0);
    const auto& picchi = core::g::MultiMKTab.PicchiMK;
    const ScalaGrafRec& s = core::g::ScalaGrafRec;
    // Bounded by the labels and the table as well as by n; with 0 or less the loop does not run
    // and all labels stay hidden.
    const int mostrati = std::min<int>({n, NumLBMultiMK, int(picchi.size())});
    for (int i = 0; i < mostrati; ++i) {
        DiamondLabel* label = mw::LBMultiMK(i);
        if (!label)
            continue;
        if (!caricato(i)) {
            // A label loaded now copies the look of the design-time one.
            label->SetForeColor(primo->ForeColor());
            label->resize(primo->size());
            label->setProperty(Caricato, true);
        }
        const PeakMKRec& p = picchi[size_t(i)];
        label->show();
        label->raise();
        // Half a width to the left centres the diamond on the peak.
        SetLabelLeft(label, p.X - w);
        label->setEnabled(true);
        // Adding the height puts the label's lower tip on the level: 4000 with height 200 and
        // offset 0 gives a top of 4200. The bounds then keep the whole label between Ymin and
        // Ymax.
        SetLabelTop(label, std::max<double>(std::min<double>(p.Liv + h - s.OffsetCampioni, s.Ymax),
                                            LabelHeight(label) + s.Ymin));
    }
}

void NascondiLBMultiMK() {
    const DiamondLabel* primo = mw::LBMultiMK(0);
    // Labels are shown from index 0 upward, so a hidden first one is taken to mean that none is on
    // display.
    if (!primo || primo->isHidden())
        return;
    for (int i = 0; i < NumLBMultiMK; ++i)
        if (DiamondLabel* label = mw::LBMultiMK(i))
            label->hide();
}

void ImpStileLBMultiMK(int16_t i) {
    DiamondLabel* label = mw::LBMultiMK(i);
    if (!label)
        return;
    label->SetForeColor(coloreColonna());
    // Styled labels count as loaded, so PosizionaLBMultiMK will not copy the first label's look
    // over them again.
    if (i > 0)
        label->setProperty(Caricato, true);
}

void InizColorLBMultiMK() {
    // The column comes before the styling, which reads its colour from it.
    core::g::ParComuniRec.ColonnaDetMultiMK = TrovaColonnaDetMultiMK(modoPicchi());
    stileLabelCaricate();
    SintoniaDaGraf = core::False;
    settings::TestoBWIFScelto.clear();
}

void TrovaIDDetLBMultiMK() {
    XPCombo* combo = tables::mw::CBXDetectorMeasSweep();
    if (!combo)
        return;
    auto& tab = core::g::MultiMKTab;
    auto& colonna = core::g::ParComuniRec.ColonnaDetMultiMK;
    const QString testo = combo->currentText();
    // A text that is no detector name leaves the earlier selection in place.
    tab.DetPicchiSel = indiceNomeDet(testo, tab.DetPicchiSel);
    QStringList elenco;
    for (int i = 0; i < combo->count(); ++i)
        elenco << combo->itemText(i);
    if (core::ControllaTextInElenco(testo, elenco)) {
        // The new column is stored and the panel saved only for a text found in the list; any
        // other text is replaced by the name of the column still in use.
        colonna = indiceNomeDet(testo.trimmed(), colonna);
        core::RipristinaParVisDaCopia();
        settings::SalvaPannelloLavoro();
    } else {
        combo->setCurrentText(rxlink::TabNomiDet[size_t(ColonnaDetMultiMKTab())].Nome);
    }
    stileLabelCaricate();
    // Lowered before the rebuild, so the test after it reacts to this rebuild and not to an older
    // one.
    tab.FlagLivVuotoMK = core::False;
    AggiornaLBMultiMK(modoPicchi());
    // A listed frequency without a level in the new column: the list is built from the peaks.
    if (tab.FlagLivVuotoMK != 0) {
        tab.FlagLivVuotoMK = core::False;
        CMBFileTable_Click();
    }
    if (core::g::FlagEditorTabAperto)
        tables::RicompilaEditorAperto();
}

void CBXDetectorMeasSweep_Click() {
    // With the sweep locked, a new choice in the list leaves column and labels as they are.
    if (!settings::SweepLockTicked())
        TrovaIDDetLBMultiMK();
}

void CHKDetector_Change(int16_t index) {
    if (index < 0 || index > 5)
        return;
    auto& colonna = core::g::ParComuniRec.ColonnaDetMultiMK;
    colonna = TrovaColonnaDetMultiMK(modoPicchi());
    // Visible labels are recoloured even when the rest of the change is ignored below.
    for (int i = 0; i < NumLBMultiMK; ++i)
        if (DiamondLabel* label = mw::LBMultiMK(i); label && !label->isHidden())
            label->SetForeColor(coloreColonna());
    // A change announced as the program's own is consumed once, and the flag drops so that the
    // next one counts.
    if (IgnoraCambioCHKDetector) {
        IgnoraCambioCHKDetector = false;
        return;
    }
    XPCheck* box = mw::CHKDetector(index);
    if (!box)
        return;
    // Availability and ticks are counted over all six boxes, because the box just changed may have
    // been the last one ticked.
    int abilitati = 0;
    bool nessuno = true;
    for (int i = 0; i < 6; ++i) {
        abilitati += abilitato(i) ? 1 : 0;
        nessuno = nessuno && !spuntato(i);
    }
    if (!box->isChecked() && abilitati < 2) {
        // The only available detector cannot be switched off.
        box->setChecked(true);
        return;
    }
    const bool bloccato = settings::SweepLockTicked();
    bool mantieni = box->isChecked();
    // No detector is left, so the next available one takes over, wrapping round: from index 4 the
    // order is 5, 0, 1, 2, 3. At least two are available at this point, so one other than `index`
    // is found.
    if (nessuno) {
        int j = index;
        for (int passo = 1; passo < 6; ++passo) {
            const int candidato = (index + passo) % 6;
            if (abilitato(candidato)) {
                j = candidato;
                break;
            }
        }
        IgnoraCambioCHKDetector = true;
        mw::CHKDetector(j)->setChecked(true);
        // A box already checked raises no change to consume.
        IgnoraCambioCHKDetector = false;
        // The handler call for box j was ignored, so its flag is set here, together with clearing
        // that of the box switched off.
        settings::DetVisSweep[size_t(j)] = spuntato(j) ? 1 : 0;
        settings::AllineaDetLock(int16_t(j), bloccato);
        settings::DetVisSweep[size_t(index)] = 0;
        settings::AllineaDetLock(index, bloccato);
        colonna = int16_t(j);
        mantieni = true;
    } else {
        settings::DetVisSweep[size_t(index)] = box->isChecked() ? 1 : 0;
        settings::AllineaDetLock(index, bloccato);
        // The column follows the box just changed, replacing the one derived from the list above.
        colonna = index;
    }
    settings::SalvaPannelloLavoro();
    // The call is a hook that may be unset, hence the test before use; the same holds for the
    // redraw below.
    if (const auto& compila = shell::modeCalls().CompilaCBXDetectorMeasSweep)
        compila(mantieni);
    settings::AllineaDetMisura(bloccato);
    // Lowered by CHKDetector_Click around its own call, so a click redraws the archive view, while
    // a change arriving outside a click redraws it only as long as the entry has not been raised.
    if (!RidisegnoCHKDetector[index]) {
        const auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio;
        if (ridisegna)
            ridisegna(0, QString(), 0, core::True);
    }
    NascondiTTTMK();
    AggiornaTTTMKInXMarker();
}

void CHKDetector_Click(int16_t index) {
    if (IgnoraCambioCHKDetector || index < 0 || index > 5)
        return;
    // The entry must be false during the call and true afterwards, or later changes made by code
    // would each redraw the sweep.
    RidisegnoCHKDetector[index] = false;
    CHKDetector_Change(index);
    RidisegnoCHKDetector[index] = true;
    // A frequency table open beside the graph takes the peaks of the detectors now shown.
    if (core::g::FlagEditorTabAperto)
        CreaFileFTMDaPicchi(core::g::ParComuniRec.NumeroPicchi, TabellaFrequenze, true);
}

void CollegaControlliMultiMK() {
    for (int16_t i = 0; i < 6; ++i)
        if (XPCheck* box = mw::CHKDetector(i)) {
            // The index is captured by value, because the loop variable is gone when the signal
            // arrives. Change and Click are both connected, and the click handler runs the change
            // handler again with the redraw enabled.
            QObject::connect(box, &XPCheck::Change, box, [i] { CHKDetector_Change(i); });
            QObject::connect(box, &XPCheck::Click, box, [i] { CHKDetector_Click(i); });
        }
    if (XPCombo* combo = tables::mw::CBXDetectorMeasSweep())
        QObject::connect(combo, &XPCombo::Click, combo, [] { CBXDetectorMeasSweep_Click(); });
    CollegaControlliTTTMK();
}

} // namespace graph
