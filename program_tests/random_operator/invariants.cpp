/*
 * Judges what the program under test leaves on disk and sends to its instruments. The checks
 * answer with a sentence describing the fault, or with nothing when they find none; OutputFault
 * also answers "pending" while its file has not appeared. FileInvariants and WatchedFolder compare
 * against a snapshot(), which therefore comes first, and FileInvariants::check() has to be called
 * repeatedly, because it reports a fault once the file has rested. The command checks keep no
 * state: the caller passes in the axis limits, the Analyzer range and whether a zero hold time was
 * asked for.
 */
#include "program_tests/random_operator/invariants.h"

#include "program_tests/link_fixture.h"
#include "program_tests/program_fixture.h"
#include "program_tests/random_operator/program_folder.h"
#include "program_tests/record_bytes.h"
#include "program_tests/record_layouts.h"
#include "program_tests/waterfall_records.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

namespace random_operator {

using program_tests::RecordBytes;

namespace {

// How long a faulty file must keep the same size before check() reports it, so that a file caught
// halfway through a write is not taken for a broken one.
constexpr int RestMs = 1000;
constexpr int ToolTimeoutMs = 20000;
using program_tests::RunTool;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// May give fewer bytes than asked, or none when the file does not open, so callers compare the
// size before reading fields.
QByteArray head(const QString& path, qint64 bytes) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.read(bytes) : QByteArray();
}

/// A waterfall file: its header's trace count against the records behind it, and the
/// checksum of a closed one.
std::optional<QString> waterfallFault(const QString& path, qint64 size) {
    const RecordBytes header(head(path, 8));
    // Too short to hold the two counts, so there is nothing to compare yet.
    if (header.bytes().size() < 8)
        return std::nullopt;
    const int last = header.i32At(0);
    const int traces = header.i32At(4);
    // Bounding the last point here also keeps the size arithmetic below within sensible numbers.
    if (last < 0 || last > 1000000 || traces < 0)
        return QStringLiteral("its header reads last point %1, %2 traces").arg(last).arg(traces);
    // The header holds the index of the last point, so there is one point more than that, at two
    // bytes each. A last point of 499 gives 2 * 500 + 620 = 1620 bytes for a trace.
    const qint64 record = 2 * (qint64(last) + 1) + 620;
    // The fixed part depends on the number of traces. With records of 1620 bytes, no trace needs
    // 674 bytes, one needs 2294, and three need 1000 + 4860 = 5860. The record size is 64 bits
    // wide, so the product is too.
    const qint64 needed = traces == 0 ? 674 : traces == 1 ? 674 + record : 1000 + traces * record;
    if (size < needed)
        return QStringLiteral("its header counts %1 traces of %2 bytes, %3 bytes are needed and "
                              "the file has %4")
            .arg(traces)
            .arg(record)
            .arg(needed)
            .arg(size);
    // Exactly four bytes beyond the records are taken as the checksum trailer. A file with another
    // surplus passes without a checksum test, since it may still be growing.
    if (size == needed + 4 && traces > 0) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = in.readAll();
        // The sum covers the whole file except the trailer itself.
        const int32_t sum = program_tests::WaterfallChecksum(QByteArrayView(bytes).chopped(4));
        const int32_t trailer = RecordBytes(bytes.right(4)).i32At(0);
        if (trailer != sum)
            return QStringLiteral("its trailer holds %1, the checksum of its bytes is %2")
                .arg(trailer)
                .arg(sum);
    }
    return std::nullopt;
}

/// The progress file of a two-step test: the finished frequencies it counts.
std::optional<QString> progressFault(const QString& path, qint64 size) {
    // The 16-bit count sits in the last two bytes of the fixed part, and the list of eight-byte
    // entries starts right behind it.
    constexpr int Count = 2546;
    constexpr int List = 2548;
    if (size < List)
        return QStringLiteral("it has %1 bytes, its fixed part %2").arg(size).arg(List);
    const int finished = RecordBytes(head(path, List)).i16At(Count);
    // A count of -1 is accepted and needs no entries, hence the qMax. A count of 3 needs 2548 + 24
    // = 2572 bytes; a longer file passes.
    if (finished < -1 || size < List + 8 * qint64(qMax(finished, 0)))
        return QStringLiteral("it counts %1 finished frequencies in %2 bytes").arg(finished).arg(size);
    return std::nullopt;
}

} // namespace

WatchedFolder::WatchedFolder(QString path) : path_(std::move(path)) {}

void WatchedFolder::snapshot() {
    files_ = program_tests::FilesBelow(path_);
}

// Compares with the files of the last snapshot(). A missing folder is told apart first, so that
// the message says so instead of listing its files as differences.
std::optional<QString> WatchedFolder::changed() const {
    if (!QFileInfo(path_).isDir())
        return path_ + QStringLiteral(" is gone");
    const ::testing::AssertionResult same =
        program_tests::SameFiles(files_, program_tests::FilesBelow(path_));
    if (same)
        return std::nullopt;
    return path_ + QStringLiteral(": ") + QString::fromStdString(same.message());
}

FileInvariants::FileInvariants(QString programFolder) : folder_(std::move(programFolder)) {}

// Remembers the modification time of every file found, by which judge() later tells files written
// since from those that were there before. Earlier suspects are dropped, so no resting time
// carries over.
void FileInvariants::snapshot() {
    seeded_.clear();
    suspects_.clear();
    QDirIterator it(folder_, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        seeded_.insert(it.filePath(), it.fileInfo().lastModified());
    }
}

// Looks at one file as it is now and keeps no memory of the verdict; check() decides when a fault
// counts. The result, position, waterfall and progress tests apply to old files too, while the
// fixed-layout test at the end is limited to files written since the snapshot.
std::optional<QString> FileInvariants::judge(const QString& path) const {
    const QFileInfo file(path);
    const qint64 size = file.size();
    const QString name = file.fileName().toUpper();
    const QString extension = file.suffix().toUpper();
    static const QRegularExpression results(QStringLiteral("^RS\\d+$"));
    static const QRegularExpression positions(QStringLiteral("^TM\\d+$"));
    // An empty file passes, as zero is a multiple of the record size.
    if (results.match(extension).hasMatch() && size % program_tests::LevelRecordSize != 0)
        return QStringLiteral("a result file of %1 bytes: not whole records of %2")
            .arg(size)
            .arg(program_tests::LevelRecordSize);
    if (positions.match(extension).hasMatch() && size % program_tests::PositionRecordSize != 0)
        return QStringLiteral("a position file of %1 bytes: not whole records of %2")
            .arg(size)
            .arg(program_tests::PositionRecordSize);
    if (extension == QLatin1String("WFA"))
        return waterfallFault(path, size);
    if (name.startsWith(QLatin1String("ADVMT.AD")))
        return progressFault(path, size);
    const auto seeded = seeded_.constFind(path);
    // New since the snapshot, or with another modification time. The paths match as keys because
    // both walks start from the same folder_.
    const bool written = seeded == seeded_.constEnd() || *seeded != file.lastModified();
    const int expected = RecordSize(extension);
    // A size of zero or less from RecordSize means no fixed layout to test. A DPT file may be
    // longer than its layout, but not shorter.
    if (written && expected > 0 && size != expected &&
        !(extension == QLatin1String("DPT") && size > expected))
        return QStringLiteral("a record of %1 bytes, its layout has %2").arg(size).arg(expected);
    return std::nullopt;
}

// Reports the first fault that has lasted. A file found faulty at 100 bytes is noted with the
// time; if it has 120 bytes 600 ms later, the clock starts again, and the fault is returned by a
// call at least 1000 ms after that.
std::optional<QString> FileInvariants::check() {
    QSet<QString> seen;
    QDirIterator it(folder_, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder_).relativeFilePath(path);
        // The program's private temporaries are no records.
        if (relative.startsWith(QLatin1String("TMP/"), Qt::CaseInsensitive))
            continue;
        const std::optional<QString> fault = judge(path);
        if (!fault) {
            // A file that reads well again loses its entry, so a later fault has to rest for the
            // full time anew.
            suspects_.remove(path);
            continue;
        }
        seen.insert(path);
        const qint64 size = it.fileInfo().size();
        auto suspect = suspects_.find(path);
        // A new suspect or a changed size starts the clock; the fault is not reported in this
        // round.
        if (suspect == suspects_.end() || suspect->first != size) {
            suspects_.insert(path, {size, nowMs()});
            continue;
        }
        if (nowMs() - suspect->second >= RestMs)
            return relative + QStringLiteral(": ") + *fault;
    }
    // Drops suspects whose file has disappeared, so that a new file of the same name does not
    // inherit the old time.
    for (auto s = suspects_.begin(); s != suspects_.end();)
        s = seen.contains(s.key()) ? std::next(s) : suspects_.erase(s);
    return std::nullopt;
}

// Limits only ever widen when the caller passes the previous result back in: 0 to 360 seen before
// and 90 to 400 now give 0 to 400. A move allowed by limits read earlier thus still passes after
// the panel was changed.
AxisLimits WidenedLimits(const QString& programFolder, std::optional<AxisLimits> seen) {
    using namespace program_tests::eam;
    const QByteArray panel = head(programFolder + QStringLiteral("/Panels/Untitled.EAM"), Size);
    // With no complete panel to read, the limits seen so far stand, or the defaults of AxisLimits
    // when there are none.
    if (panel.size() < Size)
        return seen.value_or(AxisLimits{});
    const RecordBytes r(panel);
    // The two limits of an axis may be stored in either order, so the smaller one is taken as the
    // low end.
    AxisLimits now{qMin(r.i16At(LimiteTavola1), r.i16At(LimiteTavola2)),
                   qMax(r.i16At(LimiteTavola1), r.i16At(LimiteTavola2)),
                   qMin(r.i16At(LimiteMast1), r.i16At(LimiteMast2)),
                   qMax(r.i16At(LimiteMast1), r.i16At(LimiteMast2))};
    if (!seen)
        return now;
    return {qMin(now.tableLow, seen->tableLow), qMax(now.tableHigh, seen->tableHigh),
            qMin(now.mastLow, seen->mastLow), qMax(now.mastHigh, seen->mastHigh)};
}

namespace {

/// The codes the program sends to a receiver of the base family, by the command's kind.
const QSet<QByteArray> Queries = {"3PR", "APS", "BAT", "BCD", "BWL", "CAL", "CFL", "CKB",
                                  "CKR", "CO6", "CRA", "DET", "DETA", "FSA", "FSF", "FSS",
                                  "IDN", "IFW", "LIN", "LNK", "MAA", "MAT", "MIL", "Q7D",
                                  "Q7M", "Q7S", "RBW", "UHT", "UPP"};
// These codes all have three letters, because ReceiverCommandFault cuts a setting's code at that
// length; a query's code ends at a blank and may be longer, as DETA is.
const QSet<QByteArray> Settings = {
    "3PR", "AAT", "ADT", "AFD", "AFF", "AGO", "AHT", "ANR", "APA", "APS", "CAA", "CCF", "CFA",
    "CFE", "CFW", "CLI", "CO6", "CRN", "DIS", "DMD", "DMV", "GAT", "GBN", "GOU", "HIS", "ICM",
    "IGL", "IHP", "ITG", "LDW", "LIC", "LIE", "LIM", "LIW", "LNK", "LSA", "LSN", "MAF", "MAT",
    "MHT", "MOD", "MPA", "MPS", "OFF", "PLM", "PRF", "PWD", "RBW", "SFD", "SFW", "SSW", "STP",
    "TAT", "TGF", "TGL", "TGS", "TGT", "UPP"};
// Compared with everything behind the 'A', so an action followed by an argument counts as unknown.
const QSet<QByteArray> Actions = {"SBK", "SPA", "SRE"};

/// The VR41's band in Hz, and its attenuator steps: AUTO (-1) and 0 to 55 dB by 5.
constexpr double LowestHz = 10;
constexpr double HighestHz = 3e9;

// Gives nothing for empty text or text that is not wholly a number, which lets callers treat a
// missing field and a garbled one alike.
std::optional<double> number(QByteArray text) {
    text = text.trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

/// "N e3" as the receiver reads kHz: N thousand.
std::optional<double> kiloText(const QByteArray& text) {
    const QByteArray t = text.trimmed();
    if (!t.endsWith("e3"))
        return std::nullopt;
    // "1500 e3" loses its suffix, number() trims the blank that is left, and the result is 1500000
    // Hz.
    const std::optional<double> value = number(t.chopped(2));
    return value ? std::optional<double>(*value * 1000) : std::nullopt;
}

bool inBand(double hz) {
    return hz >= LowestHz && hz <= HighestHz;
}

// Reads the fields between semicolons: start and stop in Hz come first and the hold time is the
// fifth. The third and fourth are not examined. Equal start and stop are accepted.
std::optional<QString> sweepDefinitionFault(const QByteArray& value, bool zeroHoldAsked) {
    const QList<QByteArray> fields = value.split(';');
    if (fields.size() < 5)
        return QStringLiteral("a sweep definition of %1 fields").arg(fields.size());
    const std::optional<double> start = number(fields[0]);
    const std::optional<double> stop = number(fields[1]);
    if (!start || !stop || !inBand(*start) || !inBand(*stop) || *start > *stop)
        return QStringLiteral("a range from %1 to %2 Hz outside the band or reversed")
            .arg(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]));
    const std::optional<double> hold = number(fields[4]);
    if (!hold || *hold < 0)
        return QStringLiteral("a hold time of %1").arg(QString::fromLatin1(fields[4]));
    // Zero is a fault unless the caller knows that the operator entered it.
    if (*hold == 0 && !zeroHoldAsked)
        return QStringLiteral("a hold time of 0 that the operator never gave");
    return std::nullopt;
}

} // namespace

// Checks the frame, then lets the first character of the body choose the kind: '?' a query, 'S' a
// setting, 'A' an action, and otherwise just "&SAO" is known. In "#SMAF1500 e3*" the code is MAF
// and the value "1500 e3", that is 1.5 MHz, which lies in the band.
std::optional<QString> ReceiverCommandFault(const QByteArray& command, bool zeroHoldAsked) {
    const QString shown = QString::fromLatin1(command);
    if (!command.startsWith('#') || !command.endsWith('*') || command.size() < 5)
        return QStringLiteral("not a command: ") + shown;
    const QByteArray body = command.mid(1, command.size() - 2);
    std::optional<QString> fault;
    if (body.startsWith('?')) {
        // The code ends at the first blank; what follows it is not judged.
        const QByteArray code = body.mid(1).split(' ').value(0).trimmed();
        if (!Queries.contains(code))
            fault = QStringLiteral("an unknown query");
    } else if (body.startsWith('S')) {
        const QByteArray code = body.mid(1, 3);
        // The value follows the three-letter code with no separator.
        const QByteArray value = body.mid(4);
        if (!Settings.contains(code)) {
            fault = QStringLiteral("an unknown setting");
        } else if (code == "SFD") {
            // The definition may carry one more 'S' in front, which has to go or the start
            // frequency would not read as a number.
            fault = sweepDefinitionFault(value.startsWith('S') ? value.mid(1) : value,
                                         zeroHoldAsked);
        } else if (code == "AAT" || code == "MAT") {
            const std::optional<double> db = number(value);
            // The range is tested before the conversion to int. The last comparison is needed for
            // fractions: 10.5 becomes 10, which divides by 5, yet 10.5 is no step of the
            // attenuator.
            if (!db || (*db != -1 && (*db < 0 || *db > 55 || int(*db) % 5 != 0 ||
                                      *db != int(*db))))
                fault = QStringLiteral("an attenuation outside the receiver's steps");
        } else if (code == "AFF") {
            const QList<QByteArray> ends = value.split(',');
            const std::optional<double> start = kiloText(ends.value(0));
            const std::optional<double> stop = kiloText(ends.value(1));
            // value() gives an empty text for a missing end, which kiloText refuses; the count
            // catches a third part. Unlike a sweep, an Analyzer range may not have equal ends.
            if (ends.size() != 2 || !start || !stop || !inBand(*start) || !inBand(*stop) ||
                *start >= *stop)
                fault = QStringLiteral("an Analyzer range outside the band or reversed");
        } else if (code == "MAF") {
            const std::optional<double> hz = kiloText(value);
            if (!hz || !inBand(*hz))
                fault = QStringLiteral("a Manual frequency outside the band");
        }
    } else if (body.startsWith('A')) {
        if (!Actions.contains(body.mid(1)))
            fault = QStringLiteral("an unknown sweep action");
    } else if (body != "&SAO") {
        fault = QStringLiteral("an unknown kind of command");
    }
    if (!fault)
        return std::nullopt;
    return *fault + QStringLiteral(": ") + shown;
}

// Reads the range without judging band or order, in the form TuneFault takes. "#SAFF30 e3,1000
// e3*" gives 30000 and 1000000 Hz.
std::optional<std::pair<double, double>> AnalyzerRangeOf(const QByteArray& command) {
    if (!command.startsWith("#SAFF") || !command.endsWith('*'))
        return std::nullopt;
    // Five characters of prefix and the closing '*' make the six that are left out.
    const QList<QByteArray> ends = command.mid(5, command.size() - 6).split(',');
    const std::optional<double> start = kiloText(ends.value(0));
    const std::optional<double> stop = kiloText(ends.value(1));
    if (ends.size() != 2 || !start || !stop)
        return std::nullopt;
    return std::pair{*start, *stop};
}

// Commands other than a Manual frequency are passed over. For an Analyzer range of 30000 to
// 1000000 Hz, 29000 to 1001000 Hz is accepted.
std::optional<QString> TuneFault(const QByteArray& command, std::pair<double, double> analyzerHz) {
    if (!command.startsWith("#SMAF") || !command.endsWith('*'))
        return std::nullopt;
    // The marker's readout digits round to a kHz at most.
    constexpr double RoundingHz = 1000;
    const std::optional<double> hz = kiloText(command.mid(5, command.size() - 6));
    // A frequency that cannot be read fails this test too and is reported as a fault.
    if (hz && *hz >= analyzerHz.first - RoundingHz && *hz <= analyzerHz.second + RoundingHz)
        return std::nullopt;
    return QStringLiteral("Tune Manual @ from the Analyzer's %1 to %2 Hz sent %3")
        .arg(analyzerHz.first)
        .arg(analyzerHz.second)
        .arg(QString::fromLatin1(command));
}

std::optional<QString> PositionerCommandFault(const QByteArray& logged,
                                              const AxisLimits& limits) {
    // "gpib:1 LD 90 DG NP GO": the MATURO NCD's move of the selected axis, in degrees (the
    // turntable, -180 to 179) or centimetres (the mast).
    static const QRegularExpression move(
        QStringLiteral("^\\S+ LD (-?\\d+) (DG|CM) NP GO"));
    const QRegularExpressionMatch m = move.match(QString::fromLatin1(logged));
    // Anything that is not a move has no target to compare and is accepted.
    if (!m.hasMatch())
        return std::nullopt;
    int target = m.captured(1).toInt();
    if (m.captured(2) == QLatin1String("DG")) {
        // The limits are compared on a scale counting up from 0, so a command to -90 degrees is
        // tested as 270.
        if (target < 0)
            target += 360;
        if (target < limits.tableLow || target > limits.tableHigh)
            return QStringLiteral("the turntable sent to %1 degrees, its limits %2 to %3: %4")
                .arg(target)
                .arg(limits.tableLow)
                .arg(limits.tableHigh)
                .arg(QString::fromLatin1(logged).trimmed());
        return std::nullopt;
    }
    // The mast's target is compared in centimetres, as it was sent.
    if (target < limits.mastLow || target > limits.mastHigh)
        return QStringLiteral("the mast sent to %1 cm, its limits %2 to %3: %4")
            .arg(target)
            .arg(limits.mastLow)
            .arg(limits.mastHigh)
            .arg(QString::fromLatin1(logged).trimmed());
    return std::nullopt;
}

namespace {


/// A picture of more than one colour: a sample of its pixels differs.
bool manyColours(const QImage& image) {
    // The caller must have ruled out a null image, which has no first pixel to compare with.
    const QRgb first = image.pixel(0, 0);
    // Steps keep large pictures cheap: 640 rows are sampled at every tenth, and below 128 rows
    // each one is read. A detail lying between the samples can be missed.
    for (int y = 0; y < image.height(); y += qMax(1, image.height() / 64))
        for (int x = 0; x < image.width(); x += qMax(1, image.width() / 64))
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

// Takes the first of the claimed paths that holds a recent enough file and tests it by its
// extension. "pending" means that none does yet, so the caller has to tell this answer from a real
// fault and ask again.
std::optional<QString> OutputFault(const OutputClaim& claim) {
    QString found;
    for (const QString& path : claim.paths) {
        const QFileInfo file(path);
        // An older file is left over from before the request. The two seconds allow for a time
        // stamp slightly behind: a request at 12:00:05 accepts files from 12:00:03 on.
        if (file.isFile() && file.lastModified() >= claim.asked.addSecs(-2)) {
            found = path;
            break;
        }
    }
    if (found.isEmpty())
        return QStringLiteral("pending");
    const QFileInfo file(found);
    const QString extension = file.suffix().toUpper();
    auto fault = [&found](const QString& what) { return found + QStringLiteral(": ") + what; };
    if (file.size() == 0)
        return fault(QStringLiteral("written empty"));
    QString text;
    int code = 0;
    if (extension == QLatin1String("PDF")) {
        const QString check =
            RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), found}, code, ToolTimeoutMs);
        // 3: warnings only.
        if (code != 0 && code != 3)
            return fault(QStringLiteral("qpdf --check fails (%1): %2").arg(code).arg(check.left(400)));
        // The text is kept for the measure's name below; a PDF that yields no text is not a fault
        // in itself.
        text = RunTool(QStringLiteral("pdftotext"), {found, QStringLiteral("-")}, code,
                       ToolTimeoutMs);
    } else if (extension == QLatin1String("RTF")) {
        text = RunTool(QStringLiteral("unrtf"), {QStringLiteral("--text"), found}, code,
                       ToolTimeoutMs);
        // An RTF report, unlike a PDF, has to yield some text.
        if (code != 0 || text.trimmed().isEmpty())
            return fault(QStringLiteral("unrtf reads nothing (%1)").arg(code));
    } else if (extension == QLatin1String("BMP") || extension == QLatin1String("JPG") ||
               extension == QLatin1String("JPEG")) {
        const QImage picture(found);
        if (picture.isNull())
            return fault(QStringLiteral("the picture does not decode"));
        if (!manyColours(picture))
            return fault(QStringLiteral("a picture of %1 x %2 of one colour")
                             .arg(picture.width())
                             .arg(picture.height()));
    } else if (const int size = RecordSize(extension); size > 0 && file.size() != size) {
        // Extensions for which RecordSize gives no positive size pass this branch by and go on to
        // the text test.
        return fault(QStringLiteral("a record of %1 bytes, its layout has %2")
                         .arg(file.size())
                         .arg(size));
    } else if (extension == QLatin1String("TXT")) {
        QFile in(found);
        if (in.open(QIODevice::ReadOnly))
            text = QString::fromLatin1(in.readAll());
    }
    // Skipped when no text was gathered, as for pictures and records, or when the claim names no
    // measure.
    if (!claim.measure.isEmpty() && !text.isEmpty() && !text.contains(claim.measure))
        return fault(QStringLiteral("the Sweeps Archive showed %1, the report does not name it")
                         .arg(claim.measure));
    return std::nullopt;
}

namespace {

/// Whether the folder `name` below `sweep` holds its header, and whether it holds result files
/// (its own or its sub-measures').
std::pair<bool, bool> MeasureFolder(const QDir& sweep, const QString& name) {
    const QDir folder(sweep.filePath(name));
    // The header bears the folder's own name: the folder ABC needs ABC.ZEH. Name filters of QDir
    // ignore case by default, so abc.zeh counts as well.
    const bool header = !folder.entryList({name + QStringLiteral(".ZEH")}, QDir::Files).isEmpty();
    const QStringList results = {QStringLiteral("*.RS*")};
    // A missing Sub_Measure folder simply lists no files.
    const bool stored = !folder.entryList(results, QDir::Files).isEmpty() ||
                        !QDir(folder.filePath(QStringLiteral("Sub_Measure")))
                             .entryList(results, QDir::Files)
                             .isEmpty();
    return {header, stored};
}

} // namespace

// A folder counts as a measure when it has both its header and at least one result file; either
// one alone is not enough.
QStringList StoredMeasures(const QString& programFolder) {
    QStringList measures;
    const QDir sweep(programFolder + QStringLiteral("/Sweep"));
    for (const QString& name : sweep.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const auto [header, stored] = MeasureFolder(sweep, name); header && stored)
            measures << name;
    return measures;
}

// The two directions differ in strictness: a stored measure must be listed, while a listed entry
// just needs a folder. With folders A and B of which A alone is stored, the list "A,B" passes, "B"
// loses A, and "A,C" has the phantom C. Case is ignored throughout.
std::optional<QString> ListingFault(QStringList listed, const QString& programFolder) {
    QStringList stored = StoredMeasures(programFolder);
    const QStringList folders =
        QDir(programFolder + QStringLiteral("/Sweep")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList lost;
    for (const QString& measure : stored)
        if (!listed.contains(measure, Qt::CaseInsensitive))
            lost << measure;
    QStringList phantoms;
    for (const QString& entry : listed)
        if (!folders.contains(entry, Qt::CaseInsensitive))
            phantoms << entry;
    if (lost.isEmpty() && phantoms.isEmpty())
        return std::nullopt;
    // Sorted for the message alone, after the comparison; both lists are this function's own
    // copies.
    listed.sort(Qt::CaseInsensitive);
    stored.sort(Qt::CaseInsensitive);
    return QStringLiteral("the archive lists %1, the folder holds %2")
        .arg(listed.join(QLatin1Char(',')), stored.join(QLatin1Char(',')));
}

} // namespace random_operator
