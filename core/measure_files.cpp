#include "core/measure_files.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/safe_files.h"
#include "core/startup_loads.h"
#include "core/upper_hooks.h"
#include "platform/file_names.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

namespace core {

namespace {

QString panelsDir() {
    return g::DirBase + QStringLiteral("Panels/");
}
QString sweepDir() {
    return g::DirBase + QStringLiteral("Sweep/");
}

/// Basic's Trim: blanks only, not other white space.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QChar(' '))
        ++first;
    while (last > first && text[last - 1] == QChar(' '))
        --last;
    return text.mid(first, last - first);
}

void setUndoEnabled(bool enabled) {
    CallInstalled("SetUndoEnabled", upperHooks().SetUndoEnabled, enabled);
}

/// A name the Windows file system takes as a folder name, and one that keeps the folder inside
/// Sweep/: here nothing else refuses it.
bool isFolderName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : name)
        if (c.unicode() < 32 || refused.contains(c))
            return false;
    return true;
}

/// The folder of a header file, when a header may be written there: a real folder (no link,
/// whose files are no one else's).
bool cartellaScrivibile(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isSymLink())
        return true;
    qWarning().noquote() << "No header written through the link" << folder;
    return false;
}

/// The folder holds results of a measure: main result files or those of Sub_Measure/.
bool haRisultati(const QString& folder) {
    const platform::NamePattern risultati = platform::NamePattern::wild(QStringLiteral("*.RS*"));
    return !platform::ListFiles(folder, risultati).isEmpty() ||
           !platform::ListFiles(folder + QStringLiteral("/Sub_Measure"), risultati).isEmpty();
}

QByteArray headerBytes() {
    RecordWriter out;
    WriteScanTabRec(out, g::ScanTabRec);
    out.bytes(ToBytes(g::ParComuniRec));
    return out.data();
}

} // namespace

void SalvaFileScanTab(const QString& path) {
    if (!MaySaveRecord(g::AwaitingLoad.scanTable, path))
        return;
    CreaDirSenzaErrori(panelsDir());
    SalvaRecord(path, ToBytes(g::ScanTabRec));
    setUndoEnabled(ConfrontaScanTab(g::ScanTabPrec, g::ScanTabRec));
}

void CaricaFileScanTab(const QString& path) {
    CreaDirSenzaErrori(panelsDir());
    if (const auto bytes = CaricaRecord(path)) {
        if (bytes->size() < ScanTabRec::Size)
            WarnShortRecordFile(path, bytes->size());
        g::ScanTabRec = ScanTabRecFromBytes(*bytes);
        g::AwaitingLoad.scanTable = false;
    } else {
        g::ScanTabRec = {};
        g::AwaitingLoad.scanTable = false;
        SalvaFileScanTab(path);
    }
    g::ScanTabPrec = g::ScanTabRec;
    setUndoEnabled(ConfrontaScanTab(g::ScanTabPrec, g::ScanTabRec));
}

void SalvaHeaderSweep(const QString& path) {
    CreaDirSenzaErrori(sweepDir());
    CreaDirSenzaErrori(sweepDir() + DetDirMeasSweep());
    if (cartellaScrivibile(QFileInfo(path).path()))
        SalvaRecord(path, headerBytes());
}

bool CaricaHeaderSweep(const QString& path) {
    CreaDirSenzaErrori(sweepDir());
    CreaDirSenzaErrori(sweepDir() + DetDirMeasSweep());
    for (;;) {
        // The header's record only: a longer file is read no further.
        const auto bytes = CaricaRecord(path, SweepHeaderSize);
        // The header's table is the scan table from here on, also the empty one of a new header.
        g::AwaitingLoad.scanTable = false;
        if (!bytes) {
            g::ScanTabRec = {};
            // Results without their header are a measure that cannot be read: no header is
            // made up for them.
            const QString folder = QFileInfo(path).path();
            if (haRisultati(folder) || QFileInfo(folder).isSymLink())
                return false;
            SalvaHeaderSweep(path);
            return true;
        }
        auto decoded = DecodeParComuni(bytes->mid(ScanTabRec::Size));
        if (bytes->size() < ScanTabRec::Size || decoded.wasShort)
            WarnShortRecordFile(path, bytes->size());
        // A header of an older layout keeps its dynamics in the conversion mark; a mark whose
        // dynamics does not fit is a header that cannot be read, as for the panel.
        if (!ConvertiLayoutVecchio(decoded.record)) {
            ChiediRiprovaOTermina(QStringLiteral("Failed loading"));
            continue;
        }
        g::ScanTabRec = ScanTabRecFromBytes(*bytes);
        SegnaHeaderInVisione();
        g::ParComuniRec = std::move(decoded.record);
        g::UnitaHeaderSweep = g::ParComuniRec.UnitaMisura;
        return true;
    }
}

void SalvaFileFTM(const QString& path) {
    CreaDirSenzaErrori(g::DirBase + QStringLiteral("Mast-Table/"));
    SalvaRecord(path, ToBytes(g::FreqTabMTRec));
}

void CaricaFileFTM(const QString& path) {
    CreaDirSenzaErrori(g::DirBase + QStringLiteral("Mast-Table/"));
    const auto bytes = CaricaRecord(path);
    if (!bytes) {
        SalvaFileFTM(path);
        return;
    }
    if (bytes->size() < FreqTabMTRec::Size)
        WarnShortRecordFile(path, bytes->size());
    g::FreqTabMTRec = FreqTabMTRecFromBytes(*bytes);
}

void SalvaFileVSF(const QString& path) {
    CreaDirSenzaErrori(g::DirBase + QStringLiteral("Table/"));
    FreqTabRec table;
    for (int i = 0; i < FreqTabRec::NumVoci; ++i) {
        table.Voci[i].Frequenza = g::FreqTabMTRec.Voci[i].Frequenza;
        table.Voci[i].Livello = g::FreqTabMTRec.Voci[i].Livello;
    }
    SalvaRecord(path, ToBytes(table));
}

void CaricaFileVSF(const QString& path) {
    CreaDirSenzaErrori(g::DirBase + QStringLiteral("Table/"));
    auto& entries = g::FreqTabMTRec.Voci;
    if (const auto bytes = CaricaRecord(path)) {
        if (bytes->size() < FreqTabRec::Size)
            WarnShortRecordFile(path, bytes->size());
        const FreqTabRec table = FreqTabRecFromBytes(*bytes);
        for (int i = 0; i < FreqTabMTRec::NumVoci; ++i)
            entries[i] = {table.Voci[i].Frequenza, table.Voci[i].Livello, 0, 0};
        return;
    }
    SalvaFileVSF(path);
    // The frequency table has no mast or table positions: the list drops its own.
    for (FreqTabMTEntry& entry : entries) {
        entry.AltezzaMast = 0;
        entry.AngoloTavola = 0;
    }
}

QString DetDirScanTab() {
    g::ParStandRec.NomeScanTab = trimBlanks(g::ParStandRec.NomeScanTab);
    return DetNomeFileSenzaExt(g::ParStandRec.NomeScanTab) + QChar('/');
}

QString DetDirDaNomeFile(const QString& name) {
    return DetNomeFileSenzaExt(trimBlanks(name)) + QChar('/');
}

QString DetDirMeasSweep() {
    QString& name = g::ParStandRec.NomeMisura;
    name = trimBlanks(name);
    // The name without its extension must itself be the folder name: a separator or a drive
    // colon in it would make the folder another one than the measure's.
    if (isFolderName(DetNomeSenzaExt(name)))
        return DetNomeFileSenzaExt(name) + QChar('/');
    name = QStringLiteral("Untitled.") + DetEstensione(name);
    return QStringLiteral("Untitled/");
}

QString DetDataOraMisura(const QString& base) {
    const qsizetype slash = base.lastIndexOf(QChar('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : base.left(qMax<qsizetype>(slash, 1));
    const QString title = base.mid(slash + 1);

    std::optional<QDateTime> earliest;
    bool failed = false;
    int count = 0;
    for (int start = 0; start <= 9 && count == 0; ++start) {
        for (long long n = start;; ++n) {
            // Only the added extension acts as a wildcard: the title matches literally.
            const auto pattern =
                platform::NamePattern::literal(title).addWild(QStringLiteral("*.**") + StrInt(n));
            const QStringList names = platform::ListFiles(folder, pattern);
            if (names.isEmpty())
                break;
            ++count;
            const auto time =
                platform::ModificationTime(platform::ChildPath(folder, names.first()));
            if (!time)
                failed = true;
            else if (!earliest || *time <= *earliest)
                earliest = time;
        }
    }
    if (failed || !earliest)
        return {};
    return earliest->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace core
