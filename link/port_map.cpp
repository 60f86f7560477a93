/*
 * Keeps COM numbers tied to serial devices by merging the ports found now into a text file of
 * number and path pairs. A lookup that no override answers lists the ports, reduces them to stable
 * paths, reads the file again, adds what is new and writes the file back only when it grew, so no
 * map is held in memory between calls. Environment overrides are laid over the result and do not
 * enter the file. Reading, numbering and writing the text are separate functions without file
 * access.
 */
#include "link/port_map.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSerialPortInfo>
#include <QtGlobal>
#include <algorithm>
#include <optional>

namespace rxlink {

namespace {

constexpr int kMaxCom = 255;
const QString kPrefissoEnv = QStringLiteral("SPECTRANE_COM");

// No separator is added after DirBase, so it has to end with one.
QString CartellaPannelli() {
    return core::g::DirBase + QStringLiteral("Panels");
}

QString FileMappa() {
    return CartellaPannelli() + QStringLiteral("/COMPORTS.TXT");
}

// A variable set to an empty text reads the same as an unset one.
QString Override(int n) {
    return qEnvironmentVariable(qPrintable(kPrefissoEnv + core::StrInt(n)));
}

/// The map the file holds, empty when there is no file; nothing when the file is there but
/// cannot be read.
std::optional<QList<PortaSeriale>> CaricaMappa() {
    if (!QFileInfo::exists(FileMappa()))
        return QList<PortaSeriale>();
    QFile file(FileMappa());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read that fails partway counts as unreadable; a partial map would otherwise be merged and
    // saved over the full file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return LeggiMappaPorte(QString::fromUtf8(bytes));
}

/// The error text when the file could not be replaced, else empty.
QString SalvaMappa(const QList<PortaSeriale>& mappa) {
    core::CreaDirSenzaErrori(CartellaPannelli());
    const platform::WriteResult scritto =
        platform::WriteWholeFile(FileMappa(), ScriviMappaPorte(mappa).toUtf8());
    return scritto ? QString() : scritto.cause();
}

/// The map with the ports present now added (and saved when it changed), and those ports.
QList<PortaSeriale> AggiornaMappa(QList<QSerialPortInfo>* presenti = nullptr) {
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    QStringList percorsi;
    for (const QSerialPortInfo& info : ports)
        percorsi.append(PercorsoStabile(info.systemLocation()));
    // The caller gets the same enumeration the map was updated from, so the ports it lists have
    // been offered a number.
    if (presenti)
        *presenti = ports;
    return UpdatePortMap(percorsi);
}

} // namespace

QList<PortaSeriale> UpdatePortMap(const QStringList& percorsi) {
    const std::optional<QList<PortaSeriale>> prima = CaricaMappa();
    if (!prima) {
        // Numbering afresh and saving would overwrite the numbers the operator relies on.
        qWarning("Cannot read the port map %s: COM numbers are given for this run only and the "
                 "file is left as it is",
                 qPrintable(FileMappa()));
        return AssegnaNumeri({}, percorsi);
    }
    const QList<PortaSeriale> dopo = AssegnaNumeri(*prima, percorsi);
    // Comparing sizes is enough because AssegnaNumeri adds entries and never removes or renumbers
    // one.
    if (dopo.size() != prima->size()) {
        if (const QString errore = SalvaMappa(dopo); !errore.isEmpty())
            qWarning("Cannot write the port map %s (%s): the COM numbers of new ports hold for "
                     "this run only",
                     qPrintable(FileMappa()), qPrintable(errore));
    }
    return dopo;
}

QString PercorsoStabile(const QString& devicePath) {
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    // The canonical path is empty when the device does not exist, and nothing can then be matched.
    if (target.isEmpty())
        return devicePath;
    // Links to device files are listed only with the System filter. Sorting by name makes the
    // choice repeatable when several links lead to one device, and where the directory is missing
    // the list is empty and the given path stands.
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    const QFileInfoList links =
        byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        if (link.isSymLink() && link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return devicePath;
}

QList<PortaSeriale> AssegnaNumeri(QList<PortaSeriale> mappa, const QStringList& percorsi) {
    for (const QString& path : percorsi) {
        // The search runs over the growing map, so a path given twice gets one number.
        const bool noto = std::any_of(mappa.cbegin(), mappa.cend(),
                                      [&](const PortaSeriale& p) { return p.percorso == path; });
        if (noto || path.isEmpty())
            continue;
        // With 1 and 3 taken, the next two new paths get 2 and 4. Once all 255 numbers are used,
        // the remaining new paths stay without one.
        int n = 1;
        while (n <= kMaxCom && std::any_of(mappa.cbegin(), mappa.cend(),
                                           [&](const PortaSeriale& p) { return p.numero == n; }))
            ++n;
        if (n > kMaxCom)
            break;
        mappa.append({n, path, {}});
    }
    std::sort(mappa.begin(), mappa.end(),
              [](const PortaSeriale& a, const PortaSeriale& b) { return a.numero < b.numero; });
    return mappa;
}

QList<PortaSeriale> LeggiMappaPorte(const QString& testo) {
    QList<PortaSeriale> mappa;
    for (QString line : testo.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // The first equals sign splits the line, so a path may contain others.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString num = line.left(eq).trimmed();
        const QString path = line.mid(eq + 1).trimmed();
        const bool digits =
            !num.isEmpty() && num.size() <= 3 &&
            std::all_of(num.cbegin(), num.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || path.isEmpty())
            continue;
        const int n = static_cast<int>(core::Val(num));
        if (n < 1 || n > kMaxCom)
            continue;
        const bool doppio = std::any_of(mappa.cbegin(), mappa.cend(), [&](const PortaSeriale& p) {
            return p.numero == n || p.percorso == path;
        });
        if (!doppio)
            mappa.append({n, path, {}});
    }
    return mappa;
}

// Descriptions are not written, and neither are lines the reader skipped, so a save drops those
// from the file.
QString ScriviMappaPorte(const QList<PortaSeriale>& mappa) {
    QString text;
    for (const PortaSeriale& p : mappa)
        text += core::StrInt(p.numero) + QLatin1Char('=') + p.percorso + QLatin1Char('\n');
    return text;
}

QString DevicePathForCom(int n) {
    // An override answers before the ports are listed, so the map is not touched. A mapped path is
    // returned even when its device is absent now.
    const QString override = Override(n);
    if (!override.isEmpty())
        return override;
    for (const PortaSeriale& p : AggiornaMappa()) {
        if (p.numero == n)
            return p.percorso;
    }
    return {};
}

QList<PortaSeriale> ElencoPorteSeriali() {
    QList<QSerialPortInfo> presenti;
    const QList<PortaSeriale> mappa = AggiornaMappa(&presenti);
    QList<PortaSeriale> elenco;
    for (const QSerialPortInfo& info : presenti) {
        // The path is derived exactly as in AggiornaMappa; the comparison below depends on it.
        const QString path = PercorsoStabile(info.systemLocation());
        for (const PortaSeriale& p : mappa) {
            if (p.percorso == path) {
                const QString descr =
                    info.description().isEmpty() ? info.portName() : info.description();
                elenco.append({p.numero, path, descr});
            }
        }
    }
    // An override stands for its entry whether or not a device of the map is present.
    const QStringList keys = QProcessEnvironment::systemEnvironment().keys();
    for (const QString& key : keys) {
        if (!key.startsWith(kPrefissoEnv))
            continue;
        const QString num = key.mid(kPrefissoEnv.size());
        const bool digits =
            !num.isEmpty() && num.size() <= 3 &&
            std::all_of(num.cbegin(), num.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int n = digits ? static_cast<int>(core::Val(num)) : 0;
        // Override rebuilds the name from the number, so SPECTRANE_COM07 yields 7 and counts only
        // when SPECTRANE_COM7 is set too.
        if (n < 1 || n > kMaxCom || Override(n).isEmpty())
            continue;
        // Removing first leaves one entry for the number, also when two variable names give the
        // same one.
        elenco.erase(std::remove_if(elenco.begin(), elenco.end(),
                                    [&](const PortaSeriale& p) { return p.numero == n; }),
                     elenco.end());
        elenco.append({n, Override(n), QFileInfo(Override(n)).fileName()});
    }
    std::sort(elenco.begin(), elenco.end(),
              [](const PortaSeriale& a, const PortaSeriale& b) { return a.numero < b.numero; });
    return elenco;
}

} // namespace rxlink
