/*
 * Saves what the current tab shows as text. The archive's sweeps are written by the redraw routine
 * itself; the Analyzer trace goes through a record filled here from the shared globals, then
 * through one whole-file write. The command has a path proposed, asks the operator for the final
 * one and branches on the tab. Either way a failed write is told over the main window.
 */
#include "reports/text/text_commands.h"

#include "archive/engine/engine.h"
#include "archive/view/redraw.h"
#include "core/common_dialog.h"
#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/text_export.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/scale.h"
#include "modes/analyzer_state.h"
#include "platform/atomic_file.h"
#include "reports/main_window_controls.h"
#include "reports/text/analyzer_text.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"
#include "shell/command_switches.h"

#include <QDateTime>

namespace reports {

namespace {

const char* const NomiDetectorAn[] = {"Peak", "Avg", "Rms"};

/// The archive writes the shown sweeps through the one writer: a program ended meanwhile
/// leaves the old file or the new one whole. Nothing written (no sweep selected) or a failed
/// write leaves the target as it was.
void SalvaTestoArchivio(const QString& file) {
    // The outcome is read from this global after the redraw, so it is cleared first: a result left
    // by an earlier export would otherwise be taken for this one.
    archive::EsitoEsportazioneTXT = {};
    archive::RidisegnaSweepArchivio(core::False, file, core::True, core::True);
    if (!archive::EsitoEsportazioneTXT)
        core::AvvisoNonScritto(file, archive::EsitoEsportazioneTXT, core::mainwin::Window());
}

} // namespace

// The reference points into the global trace record, so a caller that keeps it sees later changes,
// not a snapshot.
const std::vector<int16_t>& TracciaEsportata() {
    const graph::TracceAnalyzerRec& tracce = core::g::TracceAnalyzer;
    return core::g::ParComuniRec.MaxHoldAn == 1 ? tracce.TracciaMaxHoldAn : tracce.TracciaAn;
}

QString NomeAnalyzer() {
    return settings::DetNomeModelloRx(false) + QStringLiteral("_Analyzer");
}

// One closing slash is taken off: "Misura/" becomes "Misura", and a name without a slash comes
// back as it is.
QString NomeMisuraArchivio() {
    QString nome = core::DetDirMeasSweep();
    if (nome.endsWith(QLatin1Char('/')))
        nome.chop(1);
    return nome;
}

platform::WriteResult ScriviTestoAnalyzer(const QString& file, const std::vector<int16_t>& traccia,
                                          bool header) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    TracciaTXT t;
    t.titoloFile = core::DetNomeFileSenzaExt(file);
    t.momento = QDateTime::currentDateTime();
    t.relSW = modes::RelSWAnalyzer;
    t.relFW = modes::RelFWAnalyzer;
    // A detector number outside 0 to 2 falls back to "Peak" instead of reading past the table.
    t.detector = QLatin1String(
        NomiDetectorAn[par.DetectorAn >= 0 && par.DetectorAn <= 2 ? par.DetectorAn : 0]);
    t.unita = mw::TestoControllo(mw::CBXUnitaDiMisura());
    t.separatore = core::DetSeparatoreTXT();
    t.startMHz = par.FreqStartAn;
    t.stopMHz = par.FreqStopAn;
    t.stepMHz = graph::StepHdrAn;
    t.offsetCampioni = core::g::ScalaGrafRec.OffsetCampioni;
    t.noThreshold = shell::NoLevelThreshold != 0;
    // Header and trace are joined before the write, so the two reach the file together.
    return platform::WriteWholeFile(file, (header ? core::TestoHeaderTXT() : QByteArray()) +
                                              TestoTracciaAnalyzer(t, traccia));
}

// The message and the return value come from the same result: a caller that gets false need not
// tell the operator again.
bool SaveAsTextAnalyzer(const QString& file, const std::vector<int16_t>& traccia, bool header) {
    const platform::WriteResult scritto = ScriviTestoAnalyzer(file, traccia, header);
    if (!scritto)
        core::AvvisoNonScritto(file, scritto, core::mainwin::Window());
    return bool(scritto);
}

std::optional<QString> PropostaSalvataggio() {
    QString cartella;
    QString nome;
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == core::mainwin::TabSweepsArchive) {
        cartella = QStringLiteral("Sweep/");
        nome = NomeMisuraArchivio();
        // The hook may be unset; the step is then skipped.
        if (const auto& posiziona = settings::upperCalls().PosizionaPBTimerSweep)
            posiziona();
    } else if (tab == core::mainwin::TabAnalyzer) {
        cartella = QStringLiteral("Analyzer/");
        nome = NomeAnalyzer();
    } else {
        return std::nullopt;
    }
    // Made before the dialog opens, so the folder stays even when the operator cancels. The tabs
    // without a proposal have returned by now and make none.
    core::CreaDirSenzaErrori(core::g::DirBase + cartella);
    return core::g::DirBase + cartella + nome;
}

void ClickMNUSaveAsTXT() {
    const std::optional<QString> base = PropostaSalvataggio();
    if (!base)
        return;
    QString proposta = *base + QStringLiteral(".TXT");
    QString scelto;
    const QString file = core::RichiamaCommonDialog(
        core::CommonDialogSave, QStringLiteral("Text File (*.TXT)|*.TXT|"),
        QStringLiteral("Save As Text"), proposta, scelto, core::mainwin::Window());
    if (file.isEmpty())
        return;
    // The tab is read again after the dialog, so the content follows the tab current at that
    // moment, not the one the name was proposed for.
    switch (core::mainwin::CurrentTab()) {
    case core::mainwin::TabSweepsArchive:
        SalvaTestoArchivio(file);
        break;
    case core::mainwin::TabAnalyzer:
        SaveAsTextAnalyzer(file, TracciaEsportata(), true);
        break;
    default:
        break;
    }
}

} // namespace reports
