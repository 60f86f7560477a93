/*
 * Draws the selected result sets one after another, building for each a path and a caption and
 * handing the path to VisualizzaFileRisultati. When a comparison is on, the locked measure goes
 * first and draws the frame, then the displayed measure's header is loaded and its sets are added
 * on top. The two passes share the live parameter record, the caption label and the PuntiSweep
 * points, so the order of loading, captioning and drawing matters. CorreggiRefLev works apart from
 * the drawing and only reloads the locked header into the live record.
 */
#include "archive/view/redraw.h"

#include "archive/engine/engine.h"
#include "archive/main_window_controls.h"
#include "archive/outputs/picture_prints.h"
#include "archive/selection/result_kinds.h"
#include "archive/selection/result_sets.h"
#include "archive/view/archive_state.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/path_names.h"
#include "graph/main_window_controls.h"
#include "graph/marker_readout.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_points.h"
#include "platform/file_names.h"
#include "platform/xp_check.h"
#include "scantab/detector_selections.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "shell/colours/colour_calls.h"
#include "sweep/checks/par_sweep.h"

#include <algorithm>

namespace archive {

namespace {

constexpr int16_t AncillareMastTable = 5;
constexpr int16_t RefLevDifferenza = 145;

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

// A missing checkbox counts as not ticked.
bool lockSpuntato() {
    const XPCheck* lock = scantab::mw::CHKLock();
    return lock && lock->isChecked();
}

/// The locked measure's folder (its name and "/").
QString cartellaLock() {
    return shell::NomeMisuraLock + QStringLiteral("/");
}

void caricaHeaderLock() {
    core::CaricaHeaderSweep(cartellaSweep() + cartellaLock() + shell::NomeMisuraLock +
                            QStringLiteral(".ZEH"));
}

// The text lives in the label's "Caption" property, which AggiornaNomeSweepLock reads back to get
// the sweep's name.
void impostaCaption(const QString& testo, bool visibile) {
    if (QWidget* etichetta = mw::LBSweepArchive()) {
        etichetta->setProperty("Caption", testo);
        etichetta->setVisible(visibile);
    }
}

/// The caption of set f of Sub_Measure at p, with the date of its files.
QString captionSet(const QString& f, const QString& p) {
    // The carriage return and the bracket are what AggiornaNomeSweepLock relies on to separate the
    // name from the date.
    return DetCaptionFileRisultato(f) + QStringLiteral("\r (") + core::DetDataOraMisura(p) +
           QStringLiteral(")");
}

void abilitaComboLimite(bool abilita) {
    for (int i = 0; i < 2; ++i)
        if (XPCombo* combo = settings::mw::ComboLimit(i))
            combo->setEnabled(abilita);
}

void cornice() {
    // The window is kept in MHz and the scale is drawn in Hz.
    graph::DisegnaScalaGrafSweep(settings::FreqGrafSweep.MinMHz * 1000000.0f,
                                 settings::FreqGrafSweep.MaxMHz * 1000000.0f,
                                 graph::mw::MainPict());
}

int contaSelezionati(const std::vector<int16_t>& selezione) {
    return int(std::count(selezione.begin(), selezione.end(), int16_t(1)));
}

/// The envelope trace of a two-node mast-table display kept over the drawing of the second.
void conservaTracciaMT(int i) {
    // Phase 0 handles a pair within one redraw: set 1 is saved after it is drawn, and after set 2
    // the saved points are put back, so PuntiSweep ends with the trace of set 1. Phases 1 and 2
    // split the same work over two redraws, the first saving and the second restoring. An empty
    // save is never restored.
    std::vector<graph::SweepPointRec>& punti = core::g::PuntiSweep;
    switch (FaseDoppioNodoMT) {
    case 0:
        if (graph::TipoNodoMTSel == 3 && i == 1)
            SweepPointSalvati = punti;
        if (graph::CoppiaMTSelezionata != 0 && !SweepPointSalvati.empty())
            punti = SweepPointSalvati;
        break;
    case 1:
        SweepPointSalvati = punti;
        break;
    case 2:
        if (!SweepPointSalvati.empty())
            punti = SweepPointSalvati;
        break;
    default:
        break;
    }
}

} // namespace

void RidisegnaSweepArchivio(int16_t finestraReport, const QString& fileReport, int16_t conHeader,
                            int16_t nuovaVisualizzazione) {
    const bool nuova = nuovaVisualizzazione != 0;
    const int16_t tab = core::mainwin::CurrentTab();
    bool lockEseguito = false;
    if (tab == core::mainwin::TabSweepsArchive && lockSpuntato()) {
        RidisegnaSweepLock(finestraReport, fileReport, nuovaVisualizzazione);
        lockEseguito = true;
    }
    // Both flags are set before the selection test, so they are right even when the displayed
    // measure has nothing selected and the function returns early.
    core::g::ConfrontoAttivo = lockEseguito ? core::True : core::False;
    shell::SweepLockDisegnato = lockEseguito ? core::True : core::False;
    std::vector<int16_t>& sel = core::g::SelArchivioTab;
    if (!QualcheSelezione(sel))
        return;
    // The limit combos stay disabled until the last line of the function; a return added in
    // between would leave them so.
    abilitaComboLimite(false);

    QString d;
    QString t;
    if (tab == core::mainwin::TabSweepsArchive) {
        MostraSimboliPicchi(false);
        // While the lock is not ticked, the selection kept for the locked measure follows the
        // display; once ticked, it is no longer overwritten here.
        if (!lockSpuntato())
            core::g::SelArchivioLockTab = nuova ? sel : core::g::SelArchivioPrecTab;
        d = core::DetDirMeasSweep();
        t = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    } else if (tab == core::mainwin::TabSweep) {
        d = core::DetDirScanTab();
        t = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeScanTab));
    }

    // The locked pass may have left its own header in the live records, so the displayed measure's
    // header is loaded before its sets are drawn. No frame is drawn on this path, since that would
    // clear the locked traces already on the graph.
    if (lockEseguito) {
        core::PrendiCopiaParComuni();
        core::CaricaHeaderSweep(cartellaSweep() + d + t + QStringLiteral(".ZEH"));
        core::RipristinaParComDaCopia(true);
    } else if (nuova && fileReport.isEmpty()) {
        cornice();
    }

    QStringList& elenco = scantab::ElencoFileArchivio;
    int n = 0;
    if (!elenco.isEmpty()) {
        n = int(std::min<qsizetype>(elenco.size() - 1, qsizetype(sel.size()) - 1));
        // A selection longer than the list belongs to no valid set of entries, so it is cut to
        // size with only the last entry chosen. With 3 files and 5 flags, n is 2 and the flags
        // become 0, 0, 1. The change is made in the shared selection and so outlasts this call. An
        // empty list leaves n at 0, and only the measure itself can be drawn.
        if (sel.size() > size_t(elenco.size())) {
            sel.assign(size_t(elenco.size()), 0);
            sel.back() = 1;
        }
    }
    // Counted after the correction above, since it decides the current-trace flag and the final
    // caption.
    const int c = contaSelezionati(sel);

    for (int i = 0; i <= n; ++i) {
        if (size_t(i) >= sel.size() || sel[size_t(i)] != 1)
            continue;
        QString p;
        // Entry 0 stands for the measure itself; later entries name files in Sub_Measure, with the
        // same index in the list and in the selection.
        if (i >= 1) {
            const QString f = elenco.value(i);
            p = cartellaSweep() + d + QStringLiteral("Sub_Measure/") + f;
            const QString alto = f.toUpper();
            if (alto == QStringLiteral("MEASMT") || alto == QStringLiteral("ENVMEASMT"))
                impostaCaption(QString(), false);
            else
                impostaCaption(nuova ? captionSet(f, p) : QString(), nuova);
        } else {
            p = cartellaSweep() + d + t;
            if (core::g::ParComuniRec.Accessorio == AncillareMastTable && lockSpuntato()) {
                // For a mast-table measure under comparison the list is rebuilt, and the envelope,
                // if present, takes the place of entry 0. The list is shared, so the renamed entry
                // remains after the redraw, while n keeps the value worked out before the loop.
                elenco = CompilaElencoFileRS(true, d);
                if (elenco.contains(QStringLiteral("ENVMEASMT"))) {
                    p = cartellaSweep() + d + QStringLiteral("Sub_Measure/ENVMEASMT");
                    elenco[0] = QStringLiteral("ENVMEASMT");
                }
            }
            impostaCaption(QString(), false);
        }
        // Has to follow the caption calls, because the name is taken from the label as it now
        // stands.
        AggiornaNomeSweepLock();
        ReportTracciaCorrente = core::False;
        // Without a mast-table pair, the trace is the current one only when a single set is
        // selected. With a pair, set 1 alone qualifies, and node type 3 makes conservaTracciaMT
        // save its points after the drawing.
        if (graph::CoppiaMTSelezionata == 0) {
            ReportTracciaCorrente = c == 1 ? core::True : core::False;
        } else if (i == 1) {
            graph::TipoNodoMTSel = 3;
            ReportTracciaCorrente = core::True;
        }
        VisualizzaFileRisultati(p, fileReport, conHeader != 0, finestraReport != 0,
                                lockEseguito ? core::True : core::False);
        MostraSimboliPicchi(true);
        conservaTracciaMT(i);
    }
    if (c > 1)
        impostaCaption(QString(), false);
    abilitaComboLimite(true);
}

void RidisegnaSweepLock(int16_t finestraReport, const QString& fileReport,
                        int16_t nuovaVisualizzazione) {
    InizSelArchivioLock();
    const std::vector<int16_t>& sel = core::g::SelArchivioLockTab;
    if (!QualcheSelezione(sel))
        return;
    const QString lf = cartellaLock();
    // Needed before the frame and again for entry 0, as loading a header overwrites live settings
    // that the copy then restores.
    const auto caricaLock = [] {
        core::PrendiCopiaParComuni();
        caricaHeaderLock();
        core::RipristinaParComDaCopia(true);
    };
    if (nuovaVisualizzazione != 0 && fileReport.isEmpty()) {
        caricaLock();
        // Assigned after the header load, which could otherwise replace it, and before the frame
        // that is drawn next.
        core::g::ParComuniRec.Dinamica = settings::DinamicaCorrente;
        cornice();
    }
    for (size_t i = 0; i < sel.size(); ++i) {
        if (sel[i] != 1)
            continue;
        QString p;
        if (i >= 1) {
            const QStringList sets = CompilaElencoFileRS(false, lf);
            // This list has no entry for the measure itself, so set i is at i - 1, held to the
            // last one: with 2 sets, i = 3 gives min(2, 1) = 1, the second set. An empty list
            // gives index -1, for which value() returns an empty string.
            const QString f = sets.value(std::min<qsizetype>(qsizetype(i) - 1, sets.size() - 1));
            p = cartellaSweep() + lf + QStringLiteral("Sub_Measure/") + f;
            impostaCaption(captionSet(f, p), true);
        } else {
            core::CaricaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
            caricaLock();
            impostaCaption(QString(), false);
            p = cartellaSweep() + lf + shell::NomeMisuraLock;
        }
        AggiornaNomeSweepLock();
        VisualizzaFileRisultati(p, QString(), false, finestraReport != 0, core::False);
    }
    if (contaSelezionati(sel) > 1)
        impostaCaption(QString(), false);
    // Keeps the points left by the last locked set apart, since PuntiSweep is shared with the sets
    // drawn after it.
    core::g::PuntiSweep2 = core::g::PuntiSweep;
}

void AggiornaNomeSweepLock() {
    QString s;
    // isHidden() tests the label's own state, so a label not hidden itself still gives its name
    // when a parent is not showing. A hidden or absent label gives an empty name.
    if (const QWidget* etichetta = mw::LBSweepArchive(); etichetta && !etichetta->isHidden()) {
        s = etichetta->property("Caption").toString();
        core::SostituisciConSpazi(s, QStringLiteral("\r"));
        // A caption "AB\r (date)" becomes "AB  (date)", is cut to "AB  " and trimmed to "AB".
        s = core::Trim(TagliaPrimaDi(s, QStringLiteral("(")));
    }
    if (lockSpuntato())
        graph::NomeSweepLock = s;
    else
        graph::NomeSweepConfr = s;
}

QString TagliaPrimaDi(const QString& testo, const QString& delimitatore) {
    const qsizetype posizione = testo.indexOf(delimitatore);
    return posizione > 0 ? testo.left(posizione) : testo;
}

bool ControllaMisuraMastTable() {
    const QString sub = cartellaSweep() + core::DetDirMeasSweep() + QStringLiteral("Sub_Measure");
    for (const QString& nome :
         platform::ListFiles(sub, platform::NamePattern::wild(QStringLiteral("*")))) {
        // The extension and the case are ignored, but the rest must match in full, so "ENVMEASMT"
        // alone does not count.
        if (core::DetNomeFileSenzaExt(nome).toUpper() == QStringLiteral("MEASMT"))
            return true;
    }
    return false;
}

void CorreggiRefLev() {
    if (shell::NomeMisuraLock.isEmpty() || RichiestaCorrRefLev == 0)
        return;
    // Cleared before the work, so one request gives one correction; without a locked measure the
    // request stays pending.
    RichiestaCorrRefLev = core::False;
    core::ParComuniRec& par = core::g::ParComuniRec;
    // Copied by value, because par refers to the live record that the header load below
    // overwrites.
    const int16_t picchi = par.NumeroPicchi;
    const std::array<int16_t, 10> limiti = par.LimitOn;
    caricaHeaderLock();
    sweep::ControllaParSweep();
    // Comes after the header load and the parameter check, so that neither can replace the fixed
    // level.
    if (par.InsertionLoss == 1 && settings::VistaDifferenza != 0 &&
        core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive)
        par.RefLevel = RefLevDifferenza;
    par.NumeroPicchi = picchi;
    par.LimitOn = limiti;
}

} // namespace archive
