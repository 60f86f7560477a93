/*
 * Locates, reads and compares the headers of sweeps, each holding a scan table followed by the
 * general settings. Both readers pass their bytes to `decodifica`, which fills the two records and
 * classes the header as short, without used rows, or read. They differ in what surrounds the read:
 * `LeggiHeaderSweep` creates the sweep folder and loads through `CaricaRecord`, while the preview
 * reader creates nothing and only logs a file it cannot read.
 */
#include "correl/sweep_headers.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace correl {

namespace {

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

StatoHeader decodifica(const QByteArray& bytes, core::ScanTabRec& scanTab,
                       core::ParComuniRec& impostazioni) {
    // The table takes the head of the bytes and the settings start right after it, at
    // `ScanTabRec::Size`.
    scanTab = core::ScanTabRecFromBytes(bytes);
    impostazioni = core::DecodeParComuni(bytes.mid(core::ScanTabRec::Size), impostazioni).record;
    // Tested after decoding, so a short header has already changed both records when `Corto` is
    // returned. It also comes before the test for used rows.
    if (bytes.size() < core::SweepHeaderSize)
        return StatoHeader::Corto;
    const auto& righe = scanTab.RigheScanTab;
    const bool usata = std::any_of(righe.begin(), righe.end(),
                                   [](const auto& riga) { return riga.FreqStartRiga != 0; });
    return usata ? StatoHeader::Letto : StatoHeader::SenzaRighe;
}

// Compares a chosen set of fields. Rows that differ just in `HoldTimeRiga`, the prompt, the
// frequency-table name or the link count as equal.
bool righeDiverse(const core::ScanTabRangeRec& a, const core::ScanTabRangeRec& b) {
    return a.PreselRiga != b.PreselRiga || a.PreampRiga != b.PreampRiga ||
           a.FreqStartRiga != b.FreqStartRiga || a.FreqStopRiga != b.FreqStopRiga ||
           a.StepDaTabella != b.StepDaTabella || a.StepAuto != b.StepAuto ||
           a.FreqStepRiga != b.FreqStepRiga || a.MinAttRiga != b.MinAttRiga ||
           a.MargineRiga != b.MargineRiga || a.LineeRiga != b.LineeRiga ||
           a.SmartDetRiga != b.SmartDetRiga || a.DetectorRiga != b.DetectorRiga ||
           a.LimitOnRiga != b.LimitOnRiga || a.NomeLimitRiga != b.NomeLimitRiga ||
           a.IndiceRBWRiga != b.IndiceRBWRiga || a.NumPassiRiga != b.NumPassiRiga ||
           a.PolarizzazioneRiga != b.PolarizzazioneRiga || a.HoldTimePeakRiga != b.HoldTimePeakRiga;
}

} // namespace

QString PercorsoHeader(const QString& dirBase, const QString& nome) {
    const QString cartella = platform::ChildPath(dirBase + QStringLiteral("Sweep"), nome);
    // An empty path passes on a name that `ChildPath` gave no folder for, and both readers report
    // it as `Mancante`. Otherwise the name serves twice, as with "A1", which gives a file "A1.ZEH"
    // inside the folder for "A1".
    return cartella.isEmpty() ? QString() : cartella + QChar('/') + nome + QStringLiteral(".ZEH");
}

StatoHeader LeggiHeaderSweep(const QString& path, core::ScanTabRec& scanTab,
                             core::ParComuniRec& impostazioni) {
    // Runs before the path is looked at, so the folder is asked for even when there is nothing to
    // read.
    core::CreaDirSenzaErrori(cartellaSweep());
    const std::optional<QByteArray> bytes =
        path.isEmpty() ? std::nullopt : core::CaricaRecord(path, core::SweepHeaderSize);
    if (!bytes) {
        // Empties the table so that no rows of an earlier header remain; the settings keep their
        // values.
        scanTab = {};
        return StatoHeader::Mancante;
    }
    return decodifica(*bytes, scanTab, impostazioni);
}

StatoHeader LeggiHeaderAnteprima(const QString& path, core::ScanTabRec& scanTab,
                                 core::ParComuniRec& impostazioni) {
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        // A missing file is an ordinary case and stays silent; the log line is for something that
        // exists but is no file or cannot be opened.
        if (!path.isEmpty() && QFileInfo::exists(path))
            qWarning("Cannot read the header %s: %s", qPrintable(path),
                     qPrintable(file.errorString()));
        scanTab = {};
        return StatoHeader::Mancante;
    }
    // The header's record: a longer file is read no further.
    return decodifica(file.read(core::SweepHeaderSize), scanTab, impostazioni);
}

int16_t ConfrontaHeaderSweep(const core::ScanTabRec& a, const core::ScanTabRec& b,
                             const QString& pathA, const QString& pathB) {
    // The cheap test comes first. `QFileInfo` gives size 0 for a missing file, so two missing
    // files pass it and the tables decide.
    if (QFileInfo(pathA).size() != QFileInfo(pathB).size())
        return -1;
    // Rows are compared at the same index, and those that `a` leaves unused are skipped, whatever
    // old values they hold.
    for (int n = 0; n < core::ScanTabRec::Righe; ++n)
        if (a.RigheScanTab[n].FreqStartRiga != 0 &&
            righeDiverse(a.RigheScanTab[n], b.RigheScanTab[n]))
            return -1;
    // These two belong to the whole table, so the row comparison does not cover them.
    if (a.ModoWorstLine != b.ModoWorstLine || a.NumWorstLine != b.NumWorstLine)
        return -1;
    return 0;
}

} // namespace correl
