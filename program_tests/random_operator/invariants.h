#pragma once

// What must hold after every action of a session, read from the files the program leaves, the
// emulators' logs and the outputs it claimed to write; each check gives the broken invariant's
// text, or nothing. The checks read the files by their published layouts alone.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace random_operator {

/// A file the program was asked to write through a save dialog: its possible paths (the name
/// as typed and with each offered extension), when it was asked for, and the measure the
/// archive showed then (for a report of the Sweeps Archive), empty when none.
struct OutputClaim {
    QStringList paths;
    QDateTime asked;
    QString measure;
    int action = 0;
};

/// A file or folder outside the program folder that must stay as it is: every file below it,
/// byte for byte.
class WatchedFolder {
public:
    explicit WatchedFolder(QString path);
    void snapshot();
    std::optional<QString> changed() const;
    QString path() const { return path_; }

private:
    QString path_;
    QMap<QString, QByteArray> files_;
};

class FileInvariants {
public:
    explicit FileInvariants(QString programFolder);
    /// Takes the seeded files as they are: only files the program writes later are judged as
    /// its records.
    void snapshot();
    /// Records of their layouts' sizes, result files of whole records, waterfall headers that
    /// count whole traces, progress files that hold their counted lists. A fault is reported
    /// when it still stands, the file unchanged, at a check a moment later (a file being
    /// appended is judged once it rests).
    std::optional<QString> check();

private:
    std::optional<QString> judge(const QString& path) const;

    QString folder_;
    QHash<QString, QDateTime> seeded_;
    /// A fault seen once: the file's size and when it was seen.
    QHash<QString, std::pair<qint64, qint64>> suspects_;
};

/// The limits the positioner commands must keep to: the travel of each axis as the panels
/// and presets have set it during the session.
struct AxisLimits {
    int tableLow = 0;
    int tableHigh = 359;
    int mastLow = 100;
    int mastHigh = 400;
};

/// The travel limits of the working panel `Panels/Untitled.EAM` below `programFolder`,
/// widened to take in `seen`.
AxisLimits WidenedLimits(const QString& programFolder, std::optional<AxisLimits> seen);

/// A fault in one command the receiver got: an unknown command, a frequency outside the
/// band, an attenuation outside the model's list, a hold time of 0 that the operator did not
/// ask for.
std::optional<QString> ReceiverCommandFault(const QByteArray& command, bool zeroHoldAsked);

/// The Analyzer's range in Hz as a command "#SAFF1500e3,25000e3*" sets it; nothing for any
/// other command.
std::optional<std::pair<double, double>> AnalyzerRangeOf(const QByteArray& command);

/// A fault in the Manual frequency "#SMAF...*" that "Tune Manual @" sent: a frequency outside
/// the Analyzer's range `analyzerHz` it tunes from (its centre or marker 1 lie inside it).
std::optional<QString> TuneFault(const QByteArray& command, std::pair<double, double> analyzerHz);

/// A fault in one command a positioner got on the bus ("gpib:1 LD 90 DG NP GO"): a target
/// outside its axis's limits.
std::optional<QString> PositionerCommandFault(const QByteArray& logged, const AxisLimits& limits);

/// Whether the output file of `claim` reads back: a PDF qpdf checks, an RTF unrtf reads, a
/// picture that decodes and is not of one colour, a record of its size, a text not empty; and,
/// for a report of the Sweeps Archive, one whose text names the measure shown. Nothing when
/// it holds, the fault's text when it does not, "pending" while no file is there yet.
std::optional<QString> OutputFault(const OutputClaim& claim);

/// The folder names below `Sweep/` that hold their header and results: the measures the
/// archive must list.
QStringList StoredMeasures(const QString& programFolder);

/// A fault in what the archive lists after a start: a stored measure left out, or an entry
/// with no folder below `Sweep/`. A folder without results (a measure emptied, a sweep that
/// stored nothing) may be listed or not.
std::optional<QString> ListingFault(QStringList listed, const QString& programFolder);

} // namespace random_operator
