/*
 * Makes the bytes of a click-record dump in one of three layouts and plays them out in pieces. The
 * layout follows from the query and the IDN reply; a specification then supplies the valid records
 * and the values that replace the built-in defaults. Records are built one by one and joined,
 * after which the dump can be padded, shortened or cut. The stream part works on finished bytes,
 * so it must be started with them before it yields anything, and it keeps a limited copy of what
 * it sent.
 */
#include "tools/rxsim/click_dump.h"

#include "tools/rxsim/wire_text.h"

#include <algorithm>
#include <cstring>

namespace rxsim {

namespace {

enum class FieldType { U16, S16, S32, F32 };

// One head field: `name` is the key under which a specification can override it, `offset` counts
// from the start of the record, and `type` sets its width and encoding.
struct FieldLayout {
    const char* name;
    int offset;
    FieldType type;
};

// The 60-byte head of a record; the middle and old forms put one 32-bit value where the
// current form has `ModoLq` and `Riservato50`.
constexpr FieldLayout kHead[] = {
    {"Marcatore", 0, FieldType::U16},    {"LineaPeggiore", 2, FieldType::S16},
    {"Riservato4", 4, FieldType::S16},   {"ClickTotali", 6, FieldType::S16},
    {"Click10ms", 8, FieldType::S16},    {"Click20ms", 10, FieldType::S16},
    {"Click200ms", 12, FieldType::S16},  {"DurataAltro", 14, FieldType::S16},
    {"EccezioniE4", 16, FieldType::S16}, {"Riservato18", 18, FieldType::S16},
    {"Riservato20", 20, FieldType::S16}, {"TempoOsservazione", 22, FieldType::S16},
    {"FlagEsito", 24, FieldType::U16},   {"Riservato26", 26, FieldType::U16},
    {"RateN", 28, FieldType::F32},       {"FrequenzaHz", 32, FieldType::F32},
    {"Limite", 36, FieldType::F32},      {"ValoreLq", 40, FieldType::F32},
    {"FlagLinea", 44, FieldType::U16},   {"IndiceSoglia", 46, FieldType::S16},
    {"ModoLq", 48, FieldType::S16},      {"Riservato50", 50, FieldType::S16},
    {"Valore48", 48, FieldType::S32},    {"Riservato52", 52, FieldType::S32},
    {"Riservato56", 56, FieldType::S32},
};

constexpr int kHeadBytes = 60;
/// An endless dump is kept only this far.
constexpr qsizetype kMaxKeptBytes = 1 << 20;
// Four bytes of time, then two each for duration, interval and level; the old form's six bytes are
// the same without the time.
constexpr int kEntryBytes = 10;
constexpr int kOldEntryBytes = 6;

/// The frequency of each record's role: the Lq records at 150 kHz and 500 kHz, the final test
/// at four frequencies, the lines at 150 kHz, the additional Lq records at 1.4 and 30 MHz.
constexpr double kRoleHz[kClickRecordsCurrent] = {
    150e3, 150e3, 500e3, 500e3, 1.4e6, 30e6, 150e3, 150e3, 150e3, 150e3, 1.4e6, 30e6, 0, 0, 0, 0,
};

// Lowest byte first: 0x1234 in two bytes becomes 34 12. `out` must already reach past the last
// byte written.
void putUnsigned(QByteArray& out, int offset, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[offset + i] = char((value >> (8 * i)) & 0xFF);
}

void putField(QByteArray& out, int base, const FieldLayout& f, double value) {
    const int at = base + f.offset;
    switch (f.type) {
    case FieldType::U16:
    case FieldType::S16:
        // The casts drop a fraction and keep the two's complement of a negative value: -3 is
        // stored as 0xFFFD.
        putUnsigned(out, at, static_cast<unsigned long>(static_cast<long>(value)) & 0xFFFF, 2);
        break;
    case FieldType::S32:
        putUnsigned(out, at, static_cast<unsigned long>(static_cast<long>(value)) & 0xFFFFFFFF, 4);
        break;
    case FieldType::F32: {
        const float f32 = float(value);
        uint32_t bits = 0;
        // Copies the float's bit pattern; a plain conversion to an integer would store its rounded
        // value instead.
        std::memcpy(&bits, &f32, sizeof bits);
        putUnsigned(out, at, bits, 4);
        break;
    }
    }
}

// Returns null for an unknown name. `record` relies on the names in defaultHead being in kHead, as
// it dereferences the result for them without a check.
const FieldLayout* field(QByteArrayView name) {
    for (const FieldLayout& f : kHead)
        if (name == f.name)
            return &f;
    return nullptr;
}

/// The defaults of record r, field by field (see the README).
QList<QPair<QByteArray, double>> defaultHead(int r, int clicks, ClickForm form) {
    const bool lq = r == 0 || r == 2 || r == 10 || r == 11;
    const bool finalTest = r == 1 || (r >= 3 && r <= 5);
    QList<QPair<QByteArray, double>> head = {
        {"Marcatore", 0x1234},
        {"LineaPeggiore", r == 7 ? 1 : 0},
        {"Riservato4", 4},
        {"ClickTotali", clicks},
        {"Click10ms", r},
        {"Click20ms", r + 1},
        {"Click200ms", r + 2},
        {"DurataAltro", 2 * r + 1},
        {"EccezioniE4", r - 3},
        {"Riservato18", 18},
        {"Riservato20", 20},
        {"TempoOsservazione", 60 * (r + 1)},
        {"FlagEsito", lq          ? 0x0400
                      : finalTest ? 0x0008
                                  : 0},
        {"Riservato26", 26},
        {"RateN", r + 0.5},
        {"FrequenzaHz", kRoleHz[r]},
        {"Limite", 40.5 + r},
        {"ValoreLq", 2.5 + r},
        {"FlagLinea", 0x1000},
        {"IndiceSoglia", r % 10},
        {"Riservato52", 52},
        {"Riservato56", 56},
    };
    // `Valore48` covers the same bytes 48 to 51 as `ModoLq` and `Riservato50` together, so a form
    // gets one or the other; setting both would let the later overwrite the earlier.
    if (form == ClickForm::Current)
        head << QPair<QByteArray, double>{"ModoLq", 0}
             << QPair<QByteArray, double>{"Riservato50", 50};
    else
        head << QPair<QByteArray, double>{"Valore48", 48};
    return head;
}

/// Click j of record r: times 10 (j + 1) + r tenths, durations 2j + 3, intervals 100 (j + 1) + 1
/// half milliseconds, levels 150 + 10j hundredths, the fourth out of range, the fifth without.
ClickEntry defaultEntry(int r, int j) {
    // Click 1 of record 2, for example, gets time 22, duration 5, interval 201 and level 160.
    ClickEntry e;
    e.time = 10 * (j + 1) + r;
    e.duration = 2 * j + 3;
    e.interval = 100 * (j + 1) + 1;
    e.deltaLevel = j == 3 ? 0x7FFF : j == 4 ? -1 : 150 + 10 * j;
    return e;
}

QByteArray record(const ClickDumpSpec& spec, int r, ClickForm form) {
    const int size = form == ClickForm::Old ? kClickOldRecordBytes : kClickRecordBytes;
    // A record that isn't valid still takes its full size, filled with 0xFF, so that the records
    // after it keep their offsets.
    if (!spec.validRecords.contains(r))
        return QByteArray(size, char(0xFF));
    QByteArray out(size, '\0');
    // Record r has r + 1 clicks unless the specification gives a count, and the result is held
    // between 0 and kClicksPerRecord.
    const int clicks = qBound(0, spec.clickCounts.value(r, r + 1), kClicksPerRecord);
    for (const auto& [name, value] : defaultHead(r, clicks, form))
        putField(out, 0, *field(name), value);
    // Overrides are written after the defaults and so replace them; unknown names are skipped.
    // Overriding `ClickTotali` changes the number in the head but not how many entries are
    // written, as `clicks` is already fixed.
    for (auto it = spec.fields.constBegin(); it != spec.fields.constEnd(); ++it)
        if (it.key().first == r)
            if (const FieldLayout* f = field(it.key().second))
                putField(out, 0, *f, it.value());
    for (int j = 0; j < kClicksPerRecord; ++j) {
        const QPair<int, int> key{r, j};
        // An entry beyond the click count is written when the specification names it; otherwise
        // its place stays zero.
        if (j >= clicks && !spec.entries.contains(key))
            continue;
        // A given entry replaces the default as a whole, not field by field.
        const ClickEntry e = spec.entries.value(key, defaultEntry(r, j));
        if (form == ClickForm::Old) {
            const int at = kHeadBytes + j * kOldEntryBytes;
            putUnsigned(out, at, static_cast<unsigned long>(e.duration) & 0xFFFF, 2);
            putUnsigned(out, at + 2, static_cast<unsigned long>(e.interval) & 0xFFFF, 2);
            putUnsigned(out, at + 4, static_cast<unsigned long>(e.deltaLevel) & 0xFFFF, 2);
            continue;
        }
        const int at = kHeadBytes + j * kEntryBytes;
        // The middle form's receivers keep no click times.
        const long time = form == ClickForm::Current ? e.time : 0;
        putUnsigned(out, at, static_cast<unsigned long>(time) & 0xFFFFFFFF, 4);
        putUnsigned(out, at + 4, static_cast<unsigned long>(e.duration) & 0xFFFF, 2);
        putUnsigned(out, at + 6, static_cast<unsigned long>(e.interval) & 0xFFFF, 2);
        putUnsigned(out, at + 8, static_cast<unsigned long>(e.deltaLevel) & 0xFFFF, 2);
    }
    return out;
}

/// The numeric release of an IDN reply: the number after its last " - ".
double releaseOf(QByteArrayView idnReply) {
    // For a reply ending in " - 2.05 X" the release is 2.05: the text after the last separator, up
    // to the next blank. A missing separator or an unreadable number gives 0, which clickFormFor
    // treats as older than 2.091.
    const qsizetype at = idnReply.lastIndexOf(QByteArrayView(" - "));
    if (at < 0)
        return 0;
    QByteArrayView rest = idnReply.sliced(at + 3);
    const qsizetype blank = rest.indexOf(' ');
    if (blank >= 0)
        rest = rest.first(blank);
    return numberValue(rest).value_or(0);
}

} // namespace

ClickDumpSpec::ClickDumpSpec() {
    // Records 0 to 11 start out valid; those from 12 on, which the current form adds, come out as
    // 0xFF until they are put in the set.
    for (int r = 0; r < 12; ++r)
        validRecords.insert(r);
}

bool isClickField(QByteArrayView name) {
    return field(name) != nullptr;
}

ClickForm clickFormFor(QByteArrayView query, QByteArrayView idnReply) {
    // The query is decisive here, whatever the IDN reply says. For other queries the release is
    // compared as a number, so a base-family 2.09 gives the old form and 2.1 the middle one.
    if (query == "?CKB")
        return ClickForm::Current;
    const bool baseFamily = idnReply.startsWith("IDN=VR41-FW") || idnReply.startsWith("IDN=VR41/");
    return baseFamily && releaseOf(idnReply) < 2.091 ? ClickForm::Old : ClickForm::Middle;
}

QByteArray clickDumpBytes(const ClickDumpSpec& spec, ClickForm form) {
    const int records = form == ClickForm::Current ? kClickRecordsCurrent : kClickRecordsOlder;
    QByteArray out;
    for (int r = 0; r < records; ++r)
        out += record(spec, r, form);
    return out;
}

QByteArray shapedClickDump(const ClickDumpSpec& spec, ClickForm form) {
    QByteArray out = clickDumpBytes(spec, form);
    if (spec.sizeBytes) {
        if (*spec.sizeBytes < out.size())
            out.truncate(*spec.sizeBytes);
        else
            out.append(QByteArray(*spec.sizeBytes - out.size(), char(0xFF)));
    }
    // The cut comes after the sizing and can only shorten: a size of 1000 with a cut of 700 leaves
    // 700 bytes, while a cut of 1200 changes nothing.
    if (spec.cutBytes && *spec.cutBytes < out.size())
        out.truncate(*spec.cutBytes);
    return out;
}

QByteArray withFirmware(QByteArrayView idnReply, QByteArrayView release) {
    // Finds the release in the same way as releaseOf, so clickFormFor sees the new one. Text from
    // the blank after it on is kept, and a reply without " - " comes back unchanged.
    const qsizetype at = idnReply.lastIndexOf(QByteArrayView(" - "));
    if (at < 0)
        return idnReply.toByteArray();
    const QByteArrayView rest = idnReply.sliced(at + 3);
    const qsizetype blank = rest.indexOf(' ');
    return idnReply.first(at + 3).toByteArray() + release.toByteArray() +
           (blank >= 0 ? rest.sliced(blank).toByteArray() : QByteArray());
}

void ClickStream::start(const QByteArray& bytes, bool endless) {
    // A start during a running dump begins again at the first byte and forgets the record of what
    // was sent.
    bytes_ = bytes;
    next_ = 0;
    sent_.clear();
    endless_ = endless;
    active_ = true;
}

void ClickStream::stop() {
    active_ = false;
}

QByteArray ClickStream::take(qsizetype maxBytes, bool) {
    QByteArray out;
    if (!active_)
        return out;
    // Once an endless dump has used up its bytes, `n` is 0 and the piece consists of 0xFF alone. A
    // finite dump turns inactive in the same call that delivers its last byte.
    const qsizetype n = std::min(maxBytes, bytes_.size() - next_);
    out = bytes_.mid(next_, n);
    next_ += n;
    if (endless_ && out.size() < maxBytes)
        // What follows the records: erased memory, for as long as the receiver is let run.
        out.append(QByteArray(maxBytes - out.size(), char(0xFF)));
    else if (!endless_ && next_ >= bytes_.size())
        active_ = false;
    // The limit is tested before appending, so the kept copy can exceed it by part of one piece;
    // later pieces are still sent but no longer kept.
    if (sent_.size() < kMaxKeptBytes)
        sent_ += out;
    return out;
}

} // namespace rxsim
