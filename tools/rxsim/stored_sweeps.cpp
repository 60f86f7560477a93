/*
 * Keeps stored sweeps in two formats and replays them as timed byte pieces, intact or with a
 * chosen transfer fault. The add functions fill the two lists; reply() recognises a query body and
 * hands it to a text listing or to the transfer of one entry. A flag separates a store that was
 * never set from one that is merely empty. A recognised transfer without a matching entry gives no
 * pieces, whereas an unknown body gives no result, so the caller can tell them apart.
 */
#include "tools/rxsim/stored_sweeps.h"

#include "tools/rxsim/wire_text.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace rxsim {

namespace {

// The FSF data: head, band records, levels.
constexpr qsizetype kFsfBands = 8;
constexpr qsizetype kFsfWord = 10;
constexpr qsizetype kFsfBandRecords = 512;
constexpr qsizetype kFsfBandRecordBytes = 32;
// Record k starts at byte 512 + 32 * k, so the tenth ends at byte 832, which the head must have
// room for.
constexpr int kMaxBands = 10;
// The FSS scan table fields the generator sets.
constexpr qsizetype kFssMinAttenuation = 16;
constexpr qsizetype kFssFactorName = 180;
constexpr qsizetype kFssHoldTime = 400;
// Bits 1 to 5 and 9 to 13 of the detector word: with one of them set, the points carry a real
// second level.
constexpr int kSecondDetectorMask = 0x3E3E;
// Fills the second level of a point when there is none; in hundredths of a dBm it reads as -200.
constexpr int16_t kNoLevel = -20000;
constexpr int kDefaultGapMs = 10;

// Like the two writers below, this one overwrites bytes in place and never grows the array, so the
// caller must have sized it first.
void putU16(QByteArray& bytes, qsizetype at, uint16_t value) {
    qToLittleEndian<uint16_t>(value, bytes.data() + at);
}

void putI32(QByteArray& bytes, qsizetype at, int32_t value) {
    qToLittleEndian<int32_t>(value, bytes.data() + at);
}

void putF32(QByteArray& bytes, qsizetype at, float value) {
    uint32_t bits;
    // Copies the float's bit pattern into an integer, so its byte order can be fixed without
    // converting the value.
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<uint32_t>(bits, bytes.data() + at);
}

/// The text after the code, a decimal number ("?FSS 1": 1).
std::optional<long long> numberAfter(QByteArrayView body, QByteArrayView code) {
    // The body must begin with the code, which reply() has checked before calling.
    QByteArrayView rest = body.sliced(code.size());
    while (!rest.isEmpty() && rest.front() == ' ')
        rest = rest.sliced(1);
    while (!rest.isEmpty() && rest.back() == ' ')
        rest.chop(1);
    return decimalValue(rest);
}

/// The bytes in writes of a kilobyte; the first after a short gap, so that what comes before
/// arrives alone as a rule.
QList<ReplyPiece> chunks(const QByteArray& bytes, int firstGapMs) {
    QList<ReplyPiece> pieces;
    // mid() shortens the last piece to what is left. Empty input makes no piece at all, so its gap
    // disappears too.
    for (qsizetype at = 0; at < bytes.size(); at += kStoredChunkBytes)
        pieces.append({at == 0 ? firstGapMs : 0, bytes.mid(at, kStoredChunkBytes)});
    return pieces;
}

/// The bytes with `pauseMs` of silence before byte `at`.
QList<ReplyPiece> withPause(const QByteArray& bytes, long long at, int pauseMs, int firstGapMs) {
    // The offset is clamped to the data: at or past the end nothing follows and no pause occurs.
    // At 0 the first part is empty, so the pause takes the place of the first gap.
    const qsizetype cut = qBound<qsizetype>(0, at, bytes.size());
    QList<ReplyPiece> pieces = chunks(bytes.left(cut), firstGapMs);
    QList<ReplyPiece> after = chunks(bytes.mid(cut), 0);
    if (!after.isEmpty())
        after.first().delayMs = pauseMs;
    return pieces + after;
}

// Builds a "bands,detectors" pair with one bit for each band, at most five: three bands give 7,
// five or more give 31. Reads up to byte 11, which the size check in addVr41() guarantees.
QByteArray entryOf(const QByteArray& data) {
    const int bands = qMin<int>(qFromLittleEndian<uint16_t>(data.constData() + kFsfBands), 5);
    const int word = qFromLittleEndian<int16_t>(data.constData() + kFsfWord);
    // The high byte counts when the word reaches 256, otherwise the low one: 0x0200 gives 2 and
    // 0x0012 gives 18.
    const int detectors = word >= 256 ? (word >> 8) & 0xFF : word & 0xFF;
    return decimalText((1 << bands) - 1) + "," + decimalText(detectors);
}

} // namespace

std::optional<StoredFault> parseStoredFault(const QList<QByteArray>& words) {
    using Kind = StoredFault::Kind;
    // value() returns an empty array past the end of the list, so missing words need no bounds
    // check.
    auto number = [&words](qsizetype i) { return decimalValue(words.value(i)); };
    const QByteArray what = words.value(0) + " " + words.value(1);
    StoredFault fault;
    if (words.size() == 1 && words[0] == "none")
        return fault;
    if (words.size() == 2 && (what == "fss error" || what == "q7s error" || what == "fsf whole")) {
        fault.kind = what == "fss error"   ? Kind::FssError
                     : what == "q7s error" ? Kind::Q7sError
                                           : Kind::FsfWhole;
        return fault;
    }
    const struct {
        const char* name;
        Kind kind;
    } counted[] = {{"fss short", Kind::FssShort}, {"fsf head", Kind::FsfHead},
                   {"fsf count", Kind::FsfCount}, {"q7s short", Kind::Q7sShort},
                   {"q7d extra", Kind::Q7dExtra}, {"q7d short", Kind::Q7dShort}};
    // The third word is a byte count, or the announced size for "fsf count": "fss short 100" cuts
    // the scan table to 100 bytes. Negative numbers match nothing and end in the empty result.
    for (const auto& c : counted)
        if (what == c.name && words.size() == 3 && number(2) && *number(2) >= 0) {
            fault.kind = c.kind;
            fault.value = *number(2);
            return fault;
        }
    // Takes the byte offset, then the silence: "fsf pause 2000 500" waits 500 ms before byte 2000.
    // The silence is limited to ten minutes.
    if ((what == "fsf pause" || what == "q7d pause") && words.size() == 4 && number(2) &&
        *number(2) >= 0 && number(3) && *number(3) >= 0 && *number(3) <= 600'000) {
        fault.kind = what == "fsf pause" ? Kind::FsfPause : Kind::Q7dPause;
        fault.value = *number(2);
        fault.pauseMs = static_cast<int>(*number(3));
        return fault;
    }
    return std::nullopt;
}

// Leaves an empty store that counts as set, so the listing says "FSA=00:" and not "FSA=N/A".
void StoredSweeps::clear() {
    set_ = true;
    vr41_.clear();
    tq70_.clear();
}

void StoredSweeps::unset() {
    // Must come before the flag is lowered, because clear() raises it.
    clear();
    set_ = false;
}

bool StoredSweeps::addVr41(const QByteArray& scanTable, const QByteArray& data) {
    // The scan table must have its exact size; the data needs at least the part before the band
    // records, since entryOf() reads from it.
    if (scanTable.size() != kFssBytes || data.size() < kFsfBandRecords)
        return false;
    set_ = true;
    vr41_.append({scanTable, data, entryOf(data)});
    return true;
}

// Builds both blocks from bands written "start:stop:step:word", with frequencies in Hz. Head and
// levels grow side by side, because each band record needs the position of its levels. A bad band
// returns before addVr41(), so the stored list stays as it was.
bool StoredSweeps::addVr41FromSpectrum(const QList<QByteArray>& bands, const Spectrum& spectrum) {
    if (bands.isEmpty() || bands.size() > kMaxBands)
        return false;
    QByteArray head(kFsfHeadBytes, '\0');
    QByteArray levels;
    // Counted in 16-bit words, not bytes: it starts behind the head and moves on by two words per
    // point.
    int32_t position = kFsfHeadBytes / 2;
    for (qsizetype k = 0; k < bands.size(); ++k) {
        const QList<QByteArray> fields = bands[k].split(':');
        if (fields.size() != 4)
            return false;
        const auto start = numberValue(fields[0]);
        const auto stop = numberValue(fields[1]);
        const auto step = numberValue(fields[2]);
        const auto word = decimalValue(fields[3]);
        // The step limit bounds the size of a band, and the word's upper limit lets it fit a
        // signed 16-bit field.
        if (!start || !stop || !step || !word || *step <= 0 || *stop < *start ||
            (*stop - *start) / *step > 100'000 || *word < 0 || *word > 0x7FFF)
            return false;
        // Both ends count: 150000 to 160000 in steps of 2500 gives 5 points.
        const long long points = std::llround((*stop - *start) / *step) + 1;
        const bool second = (*word & kSecondDetectorMask) != 0;
        for (long long i = 0; i < points; ++i) {
            const double hz = *start + double(i) * *step;
            // The step doubles as the filter bandwidth, so a peak midway between two points loses
            // 3 dB on both.
            const int level = int(std::lround(spectrum.levelAtDbm(hz, *step) * 100));
            QByteArray point(4, '\0');
            qToLittleEndian<int16_t>(int16_t(level), point.data());
            // The second level stands 1 dB below the first.
            qToLittleEndian<int16_t>(second ? int16_t(level - 100) : kNoLevel, point.data() + 2);
            levels += point;
        }
        const qsizetype record = kFsfBandRecords + k * kFsfBandRecordBytes;
        putF32(head, record, float(*start));
        putF32(head, record + 4, float(*stop));
        putF32(head, record + 8, float(*step));
        putI32(head, record + 12, position);
        putI32(head, record + 16, int32_t(2 * points));
        qToLittleEndian<int16_t>(int16_t(*word), head.data() + record + 20);
        position += int32_t(2 * points);
        // The overall start, in kHz, and the detector word that entryOf() reads come from the
        // first band.
        if (k == 0) {
            putF32(head, 0, float(*start / 1000));
            qToLittleEndian<int16_t>(int16_t(*word), head.data() + kFsfWord);
        }
        // Written again for each band, so the last one's stop remains.
        putF32(head, 4, float(*stop / 1000));
    }
    putU16(head, kFsfBands, uint16_t(bands.size()));

    QByteArray scanTable(kFssBytes, '\0');
    qToLittleEndian<int16_t>(10, scanTable.data() + kFssMinAttenuation);
    // No factor name: a first byte of 128 or more and a second of 0.
    scanTable[kFssFactorName] = char(0xFF);
    putF32(scanTable, kFssHoldTime, 0.0125f);
    return addVr41(scanTable, head + levels);
}

void StoredSweeps::addTq70(long long index, const QByteArray& description, const QByteArray& header,
                           const QByteArray& data) {
    set_ = true;
    tq70_.append({index, description, header, data});
}

// Two sweeps could give "FSA=02:7,2;31,18;", the count padded to two digits and the pairs in the
// order they were added.
QByteArray StoredSweeps::fsaLine() const {
    if (!set_)
        return "FSA=N/A";
    QByteArray count = decimalText(vr41_.size());
    if (count.size() < 2)
        count.prepend('0');
    QByteArray line = "FSA=" + count + ":";
    for (const Vr41Sweep& sweep : vr41_)
        line += sweep.entry + ";";
    return line;
}

// A store that is not set answers with an error, an empty one with the index -1 and no
// description.
QByteArray StoredSweeps::q7mLine() const {
    if (!set_)
        return "Q7M=SERR";
    if (tq70_.isEmpty())
        return "Q7M=-1,;";
    QByteArray line = "Q7M=";
    for (const Tq70Measure& measure : tq70_)
        line += decimalText(measure.index) + "," + measure.description + ";";
    return line;
}

// With a duplicate index the first measure added wins. The pointer is valid until the list
// changes.
const StoredSweeps::Tq70Measure* StoredSweeps::findTq70(long long index) const {
    for (const Tq70Measure& measure : tq70_)
        if (measure.index == index)
            return &measure;
    return nullptr;
}

// Numbers start at 1, in the order the sweeps were added; one outside the list gives no pieces.
QList<ReplyPiece> StoredSweeps::scanTableReply(long long number) const {
    if (number < 1 || number > vr41_.size())
        return {};
    const QByteArray& bytes = vr41_[number - 1].scanTable;
    if (fault_.kind == StoredFault::Kind::FssError)
        return {{0, "Error"}};
    if (fault_.kind == StoredFault::Kind::FssShort)
        return {{0, bytes.left(fault_.value)}};
    return {{0, bytes}};
}

// Sends a four-byte little-endian count and then the data, normally in separate writes with a
// short gap between them.
QList<ReplyPiece> StoredSweeps::dataReply(long long number) const {
    using Kind = StoredFault::Kind;
    if (number < 1 || number > vr41_.size())
        return {};
    const QByteArray& data = vr41_[number - 1].data;
    QByteArray count(4, '\0');
    // This fault changes the announced size alone; the data still goes out complete.
    const long long announced = fault_.kind == Kind::FsfCount ? fault_.value : data.size();
    qToLittleEndian<uint32_t>(uint32_t(announced), count.data());
    switch (fault_.kind) {
    case Kind::FsfHead:
        // Sends part of the count and no data after it; a value of 4 or more leaves the count
        // whole.
        return {{0, count.left(fault_.value)}};
    case Kind::FsfWhole:
        return {{0, count + data}};
    case Kind::FsfPause:
        return QList<ReplyPiece>{{0, count}} +
               withPause(data, fault_.value, fault_.pauseMs, kDefaultGapMs);
    default:
        return QList<ReplyPiece>{{0, count}} + chunks(data, kDefaultGapMs);
    }
}

// Looks up the measure by its own index, as listed by q7mLine(), not by its position in the list.
QList<ReplyPiece> StoredSweeps::headerReply(long long index) const {
    const Tq70Measure* measure = findTq70(index);
    if (!measure)
        return {};
    if (fault_.kind == StoredFault::Kind::Q7sError)
        return {{0, "Error"}};
    if (fault_.kind == StoredFault::Kind::Q7sShort)
        return {{0, measure->header.left(fault_.value)}};
    return {{0, measure->header}};
}

// No count precedes this data. The extra fault appends zero bytes, the short one cuts the end off,
// and faults meant for other transfers leave it intact.
QList<ReplyPiece> StoredSweeps::measureDataReply(long long index) const {
    using Kind = StoredFault::Kind;
    const Tq70Measure* measure = findTq70(index);
    if (!measure)
        return {};
    switch (fault_.kind) {
    case Kind::Q7dExtra:
        return chunks(measure->data + QByteArray(fault_.value, '\0'), 0);
    case Kind::Q7dShort:
        return chunks(measure->data.left(fault_.value), 0);
    case Kind::Q7dPause:
        return withPause(measure->data, fault_.value, fault_.pauseMs, 0);
    default:
        return chunks(measure->data, 0);
    }
}

// `line` becomes true just for the two text listings, which already carry their line end; the
// transfers are raw bytes.
std::optional<QList<ReplyPiece>> StoredSweeps::reply(QByteArrayView body, bool* line) const {
    *line = false;
    QByteArrayView trimmed = body;
    while (!trimmed.isEmpty() && trimmed.back() == ' ')
        trimmed.chop(1);
    // The listings need an exact match, while the transfer codes below are matched as prefixes
    // because a number follows.
    if (trimmed == "?FSA" || trimmed == "?Q7M") {
        *line = true;
        return QList<ReplyPiece>{{0, (trimmed == "?FSA" ? fsaLine() : q7mLine()) + kLineEnd}};
    }
    const struct {
        const char* code;
        QList<ReplyPiece> (StoredSweeps::*answer)(long long) const;
    } transfers[] = {{"?FSS", &StoredSweeps::scanTableReply},
                     {"?FSF", &StoredSweeps::dataReply},
                     {"?Q7S", &StoredSweeps::headerReply},
                     {"?Q7D", &StoredSweeps::measureDataReply}};
    for (const auto& t : transfers) {
        if (!trimmed.startsWith(t.code))
            continue;
        const std::optional<long long> number = numberAfter(trimmed, t.code);
        // The code is known but its number is not, so the result is an empty list and not the "not
        // mine" answer at the end.
        if (!number)
            return QList<ReplyPiece>{};
        return (this->*t.answer)(*number);
    }
    return std::nullopt;
}

} // namespace rxsim
