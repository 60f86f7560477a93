// The click report of the emulator: "#?CKR*" and "#?CKB*" answered by the raw dump at the line
// rate, and the instructions that shape it ("click ...").
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

#include <QFile>

namespace rxsim {

namespace {

QByteArray formName(ClickForm form) {
    switch (form) {
    case ClickForm::Old:
        return "old";
    case ClickForm::Middle:
        return "middle";
    case ClickForm::Current:
        return "current";
    }
    // Reached only by a value outside the three forms; without it such a call would end with no
    // return value.
    return {};
}

// Splitting on the blank gives an empty word for each extra blank, and these are dropped, so
// "click  form old" still has three words. No returned word can hold a blank.
QList<QByteArray> words(QByteArrayView line) {
    QList<QByteArray> out;
    for (const QByteArray& w : line.toByteArray().split(' '))
        if (!w.isEmpty())
            out.append(w);
    return out;
}

// The range is checked before the cast to int. The limit is the record count of the current form,
// whichever form is chosen at the moment.
std::optional<int> recordIndex(const QByteArray& word) {
    const std::optional<long long> r = decimalValue(word);
    if (!r || *r < 0 || *r >= kClickRecordsCurrent)
        return std::nullopt;
    return int(*r);
}

/// "all", "none" or indices and ranges with commas: "0-9", "0,2,10".
std::optional<QSet<int>> recordList(const QByteArray& text) {
    QSet<int> records;
    if (text == "none")
        return records;
    if (text == "all") {
        for (int r = 0; r < kClickRecordsCurrent; ++r)
            records.insert(r);
        return records;
    }
    // A single index is a range with equal ends. Overlaps merge in the set: "0-3,2" gives records
    // 0 to 3. One bad part, such as "3-1", refuses the whole list.
    for (const QByteArray& part : text.split(',')) {
        const QList<QByteArray> ends = part.split('-');
        if (ends.size() > 2)
            return std::nullopt;
        const std::optional<int> first = recordIndex(ends[0]);
        const std::optional<int> last = ends.size() == 2 ? recordIndex(ends[1]) : first;
        if (!first || !last || *last < *first)
            return std::nullopt;
        for (int r = *first; r <= *last; ++r)
            records.insert(r);
    }
    return records;
}

// Zero is allowed, and so is the upper limit itself, 16777216 bytes.
std::optional<qsizetype> byteCount(const QByteArray& word) {
    const std::optional<long long> n = decimalValue(word);
    if (!n || *n < 0 || *n > (1 << 24))
        return std::nullopt;
    return qsizetype(*n);
}

} // namespace

// True means the command was dealt with here, even when the answer is silence. False leaves it to
// the caller, though a dump under way has then been stopped already.
bool Emulator::serveClickCommand(QByteArrayView body) {
    const bool query = body == "?CKR" || body == "?CKB";
    // A receiver caught sending endlessly stops at the next command it is sent.
    if (clickStream_.active() && !query)
        stopStream("click dump ended by a command");
    if (!query)
        return false;
    // This comes before the silence checks, so a repeated query ends the earlier dump even if it
    // gets no answer itself.
    stopStream("restarted");
    // Silence is the only fault kind looked at for a dump. It counts as a spoiled reply, while the
    // silence of "click silent on" below does not.
    if (fault_.kind == FaultKind::Silence && fault_.appliesTo(body)) {
        countSpoiledReply();
        log_.note("silent");
        return true;
    }
    if (clickSpec_.silent) {
        log_.note("click dump silent");
        return true;
    }
    // The identification is built from the model's own reply, not from an override of "?IDN". Only
    // a firmware set by "click firmware" changes it here.
    const QByteArray idn = clickSpec_.firmware.isEmpty()
                               ? QByteArray(receiver_.model().idnReply)
                               : withFirmware(receiver_.model().idnReply, clickSpec_.firmware);
    // A form set by "click form" wins; otherwise the query and the identification decide.
    const ClickForm form = clickSpec_.form.value_or(clickFormFor(body, idn));
    const QByteArray bytes = shapedClickDump(clickSpec_, form);
    log_.note("click dump " + decimalText(bytes.size()) + " bytes, " + formName(form) + " form" +
              (clickSpec_.endless ? QByteArray(", endless") : QByteArray()));
    // The stream must hold its bytes before the pacing starts and the output is pumped.
    clickStream_.start(bytes, clickSpec_.endless);
    startStreamPacing();
    pumpOutput();
    return true;
}

// Each branch checks its words before it stores anything, so a refused setting leaves the old one
// in place. The spec is read when a query builds its dump, so a change to form, records or sizes
// shows in the next dump, not in the bytes already built.
QByteArray Emulator::clickInstruction(QByteArrayView line, const QByteArray& ok) {
    const QList<QByteArray> w = words(line).mid(1);
    // value(0) gives an empty word for a bare "click", which then falls through to the error at
    // the end.
    const QByteArray what = w.value(0);
    ClickDumpSpec& spec = clickSpec_;
    if (what == "reset" && w.size() == 1) {
        // Must be tested before the spec is replaced, since that empties the firmware. The
        // override is cleared only if a firmware was set, so a "?IDN" reply fixed by the "reply"
        // instruction otherwise survives.
        if (!spec.firmware.isEmpty())
            receiver_.clearOverride("?IDN");
        spec = ClickDumpSpec();
        clickChunks_.reset();
        return ok;
    }
    if (what == "form" && w.size() == 2) {
        if (w[1] == "auto")
            spec.form.reset();
        else if (w[1] == "old")
            spec.form = ClickForm::Old;
        else if (w[1] == "middle")
            spec.form = ClickForm::Middle;
        else if (w[1] == "current")
            spec.form = ClickForm::Current;
        else
            return "error unknown form";
        return ok;
    }
    if (what == "records" && w.size() == 2) {
        const std::optional<QSet<int>> records = recordList(w[1]);
        if (!records)
            return "error bad record list";
        spec.validRecords = *records;
        return ok;
    }
    if (what == "field" && w.size() == 4) {
        const std::optional<int> r = recordIndex(w[1]);
        const std::optional<double> value = numberValue(w[3]);
        if (!r)
            return "error bad record";
        if (!isClickField(w[2]))
            return "error unknown field";
        if (!value)
            return "error bad value";
        // The key is the record together with the field name, so a second value for the same pair
        // replaces the first.
        spec.fields[{*r, w[2]}] = *value;
        return ok;
    }
    if (what == "clicks" && w.size() == 3) {
        const std::optional<int> r = recordIndex(w[1]);
        const std::optional<long long> n = decimalValue(w[2]);
        if (!r)
            return "error bad record";
        // A count may equal kClicksPerRecord, whereas the index of an entry below must stay under
        // it.
        if (!n || *n < 0 || *n > kClicksPerRecord)
            return "error bad click count";
        spec.clickCounts[*r] = int(*n);
        return ok;
    }
    if (what == "entry" && w.size() == 7) {
        const std::optional<int> r = recordIndex(w[1]);
        const std::optional<long long> j = decimalValue(w[2]);
        if (!r)
            return "error bad record";
        if (!j || *j < 0 || *j >= kClicksPerRecord)
            return "error bad entry";
        ClickEntry e;
        // The order of the pointers is the order of the words: "click entry 0 2 10 20 30 40" sets
        // time 10, duration 20, interval 30 and deltaLevel 40 for entry 2 of record 0. The entry
        // is stored only once all four have parsed.
        int* values[] = {&e.time, &e.duration, &e.interval, &e.deltaLevel};
        for (int i = 0; i < 4; ++i) {
            const std::optional<long long> v = decimalValue(w[3 + i]);
            if (!v)
                return "error bad entry value";
            *values[i] = int(*v);
        }
        spec.entries[{*r, int(*j)}] = e;
        return ok;
    }
    if (what == "firmware" && w.size() == 2) {
        if (w[1] == "default") {
            if (!spec.firmware.isEmpty())
                receiver_.clearOverride("?IDN");
            spec.firmware.clear();
            return ok;
        }
        spec.firmware = w[1];
        // The override makes "?IDN" report the same firmware that serveClickCommand uses to choose
        // the form.
        receiver_.setOverride("?IDN", withFirmware(receiver_.model().idnReply, spec.firmware));
        return ok;
    }
    if ((what == "silent" || what == "endless") && w.size() == 2 &&
        (w[1] == "on" || w[1] == "off")) {
        (what == "silent" ? spec.silent : spec.endless) = w[1] == "on";
        return ok;
    }
    if ((what == "cut" || what == "size") && w.size() == 2) {
        std::optional<qsizetype>& target = what == "cut" ? spec.cutBytes : spec.sizeBytes;
        // Each of the two has its own word for no limit: "cut none" and "size asked". A count of 0
        // is not the same, as it sets the target to zero bytes.
        if (w[1] == (what == "cut" ? "none" : "asked")) {
            target.reset();
            return ok;
        }
        const std::optional<qsizetype> n = byteCount(w[1]);
        if (!n)
            return "error bad byte count";
        target = *n;
        return ok;
    }
    if (what == "chunk" && w.size() == 2 && w[1] == "none") {
        clickChunks_.reset();
        return ok;
    }
    // A chunk needs at least one byte, but the gap may be 0 ms.
    if (what == "chunk" && w.size() == 3) {
        const std::optional<long long> bytes = decimalValue(w[1]);
        const std::optional<long long> gapMs = decimalValue(w[2]);
        if (!bytes || *bytes < 1 || *bytes > kFastStreamBurstBytes)
            return "error bad byte count";
        if (!gapMs || *gapMs < 0 || *gapMs > kMaxChunkGapMs)
            return "error bad gap";
        clickChunks_ = SweepChunks{qsizetype(*bytes), int(*gapMs)};
        return ok;
    }
    // The path is a single word, so one with a blank in it makes three words and ends as an
    // unknown instruction. An existing file is overwritten, and a short write counts as a failure.
    if (what == "sent" && w.size() == 2) {
        // The bytes of the last dump as they went out, for a test to compare with a file.
        QFile file(QString::fromLocal8Bit(w[1]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(clickStream_.sent()) != clickStream_.sent().size())
            return "error cannot write " + w[1];
        return ok;
    }
    // Also the answer to a known word with the wrong number of words after it.
    return "error unknown click instruction";
}

} // namespace rxsim
