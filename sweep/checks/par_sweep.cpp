/*
 * Brings a scan table back to usable values in place. The overload with an environment passes each
 * row whose start is not 0 to ControllaRiga and then repairs the table-wide fields; the one
 * without arguments feeds it the program's globals. Within a row the order counts, since the
 * smart-detector rule relies on detector flags already repaired. The disk is touched only to
 * create the limits folder and to look up limit names.
 */
#include "sweep/checks/par_sweep.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "core/scan_tab_rec.h"
#include "link/freq_limits.h"
#include "platform/file_names.h"
#include "settings/rules/generator_checks.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace sweep {

namespace {

// Above 0 because a start of 0 is what marks a row as unused.
constexpr double FreqMin = 0.00001;
constexpr double FreqMax = 18000;
constexpr int16_t CodiceMastTable = 5;
constexpr int16_t MaxPassiTabella = 49;
constexpr int16_t IndiceMinAttDefault = 1;
constexpr float MargineMax = 19;

bool Flag(int16_t v) {
    return v == 0 || v == 1;
}

/// The absolute value of a 16-bit field; `overflow` where -32768 has none.
int16_t Abs16(int16_t v, int16_t overflow) {
    return v == std::numeric_limits<int16_t>::min() ? overflow : int16_t(v < 0 ? -v : v);
}

/// A hold time between 0 and the receiver's limit; a value that is no number (a damaged file)
/// becomes 0.
float HoldTimeValido(float ms, int32_t massimo) {
    // Tested first because every comparison with NaN is false, so it would slip through both
    // bounds below.
    if (std::isnan(ms))
        return 0;
    if (ms > float(massimo))
        ms = float(massimo);
    return ms < 0 ? 0 : ms;
}

/// The name stands when a limit file of it is in the folder, letter case aside.
bool LimiteEsiste(const QString& cartella, const QString& nome) {
    // A field never filled holds NULs: they end the name.
    const QString pulito = core::Trim(nome.left(nome.indexOf(QChar(0))));
    // Without this a blank name would be looked up as a file called just ".VSL".
    if (pulito.isEmpty())
        return false;
    const QString percorso =
        platform::FindIgnoringCase(cartella, pulito + QStringLiteral(".") + QStringLiteral("VSL"));
    // A folder that happens to bear the name does not count as a limit.
    return !percorso.isEmpty() && QFileInfo(percorso).isFile();
}

void ControllaRiga(core::ScanTabRangeRec& r, const AmbienteParSweep& a, const QString& limiti) {
    if (!Flag(r.PreselRiga))
        r.PreselRiga = 1;
    if (a.tab == core::mainwin::TabSweepsArchive) {
        if (r.PreampRiga < 0 || r.PreampRiga > 2)
            r.PreampRiga = 0;
    } else if (a.tab == core::mainwin::TabSweep) {
        // On the Sweep tab 2 becomes 1 and any other stray value 0, while the archive tab keeps 2
        // as valid.
        if (r.PreampRiga == 2)
            r.PreampRiga = 1;
        if (!Flag(r.PreampRiga))
            r.PreampRiga = 0;
    }
    settings::CoontrolloSSFreq(r.FreqStartRiga, r.FreqStopRiga, FreqMin, FreqMax, FreqMin, FreqMax);
    if (!Flag(r.StepDaTabella))
        r.StepDaTabella = 0;
    if (!Flag(r.StepAuto))
        r.StepAuto = 1;
    r.FreqStepRiga = std::isnan(r.FreqStepRiga) ? 0 : std::fabs(r.FreqStepRiga);
    // The sign is dropped before the cap: -60 becomes 60 and then 49, and -32768 becomes 0.
    r.NumPassiRiga = std::min(Abs16(r.NumPassiRiga, 0), MaxPassiTabella);
    if (r.MinAttRiga < 0 || r.MinAttRiga > 5)
        r.MinAttRiga = IndiceMinAttDefault;
    r.HoldTimeRiga = HoldTimeValido(r.HoldTimeRiga, a.holdTimeMax);
    r.HoldTimePeakRiga = HoldTimeValido(r.HoldTimePeakRiga, a.holdTimeMax);
    // No number at all (a damaged file) takes the neutral margin.
    r.MargineRiga =
        std::isnan(r.MargineRiga) ? 0 : std::clamp(r.MargineRiga, -MargineMax, MargineMax);
    for (int16_t& linea : r.LineeRiga) {
        if (!Flag(linea))
            linea = 0;
    }
    if (!Flag(r.SmartDetRiga))
        r.SmartDetRiga = 0;
    // Detector 0 may stay off only with the mast-table.
    if (r.DetectorRiga[0] == 0 && a.accessorio != CodiceMastTable)
        r.DetectorRiga[0] = 1;
    for (size_t d = 1; d < r.DetectorRiga.size(); ++d) {
        if (!Flag(r.DetectorRiga[d]))
            r.DetectorRiga[d] = 0;
    }
    // Must follow the loop above, since it counts exact 1s. With only detector 0 on the count is
    // 1, so detector 1 is switched on too.
    if (r.SmartDetRiga == 1 && std::count(r.DetectorRiga.begin(), r.DetectorRiga.end(), 1) < 2)
        r.DetectorRiga[1] = 1;
    // Comes before the two name lookups, which search this folder.
    core::CreaDirSenzaErrori(limiti);
    if (!Flag(r.LimitOnRiga))
        r.LimitOnRiga = 0;
    if (!LimiteEsiste(limiti, r.NomeLimitRiga))
        r.NomeLimitRiga = QStringLiteral("NONE");
    if (!Flag(r.Limit2OnRiga))
        r.Limit2OnRiga = 0;
    if (!LimiteEsiste(limiti, r.NomeLimit2Riga))
        r.NomeLimit2Riga = QStringLiteral("NONE");
    if (!Flag(r.PromptOnRiga))
        r.PromptOnRiga = 0;
    if (r.IndiceRBWRiga < 0 || r.IndiceRBWRiga > 39)
        r.IndiceRBWRiga = 0;
    // The separator entries of the bandwidth names.
    if (r.IndiceRBWRiga == 4 || r.IndiceRBWRiga == 11 || r.IndiceRBWRiga == 16)
        r.IndiceRBWRiga = 0;
    if (r.LinkRiga < 0 || r.LinkRiga > 2)
        r.LinkRiga = 0;
}

} // namespace

void ControllaParSweep(core::ScanTabRec& tab, const AmbienteParSweep& ambiente) {
    const QString limiti = ambiente.dirBase + QStringLiteral("Limits/");
    for (core::ScanTabRangeRec& riga : tab.RigheScanTab) {
        // Rows starting at 0 are left as they are, whatever their other fields hold. A NaN start
        // differs from 0 and is therefore processed.
        if (riga.FreqStartRiga != 0)
            ControllaRiga(riga, ambiente, limiti);
    }

    tab.ModoWorstLine = Abs16(tab.ModoWorstLine, 0);
    // The valid modes are 0 to 2: -2 has become 2 and stands, while -3 has become 3 and falls back
    // to 0.
    if (tab.ModoWorstLine > 2)
        tab.ModoWorstLine = 0;
    tab.NumWorstLine = std::max(tab.NumWorstLine, 0);
    // Mode 1 needs at least two lines, so a count of 0 or 1 is raised to 2.
    if (tab.ModoWorstLine == 1)
        tab.NumWorstLine = std::max(tab.NumWorstLine, 2);
    tab.ValoreRunTab = std::max(tab.ValoreRunTab, 0);
    const QString nome = core::Trim(tab.NomeTabScan);
    if (nome.isEmpty() || nome.front() == QChar(0))
        tab.NomeTabScan = QStringLiteral("Untitled");
    tab.RigaGrigliaScanTab = Abs16(tab.RigaGrigliaScanTab, 0);
    if (tab.RigaGrigliaScanTab > 9)
        tab.RigaGrigliaScanTab = 0;
    // A count, not an index, so the range is 1 to 10 and the overflow value is 1: -4 becomes 4, 0
    // becomes 1, 12 becomes 1.
    tab.RigheGrigliaScanTab = Abs16(tab.RigheGrigliaScanTab, 1);
    if (tab.RigheGrigliaScanTab < 1 || tab.RigheGrigliaScanTab > 10)
        tab.RigheGrigliaScanTab = 1;
}

void ControllaParSweep() {
    // The braces fill AmbienteParSweep by position; reordering its fields would need the same
    // change here.
    ControllaParSweep(core::g::ScanTabRec, {core::mainwin::CurrentTab(), rxlink::HoldTimeMaxScanTab,
                                            core::g::ParComuniRec.Accessorio, core::g::DirBase});
}

} // namespace sweep
