/*
 * Turns the words of a fault instruction into a Fault, and bends a reply line to such a Fault.
 * parseFault finds the kind in a table of names and adds the value, the count and the command it
 * is meant for. shapeReply takes the kind and value and returns pieces with their delays, plus a
 * flag that is false when the line goes out unchanged. It does not look at the count or the
 * command, so the caller must settle beforehand whether the fault applies. The noise generator is
 * the caller's and moves on with each garbage reply.
 */
#include "tools/rxsim/faults.h"

#include "tools/rxsim/wire_text.h"

namespace rxsim {

namespace {

struct FaultNameEntry {
    const char* name;
    FaultKind kind;
    bool takesValue;
    // Used when no value is given. A negative one means there is no default, so a bare "delay" is
    // refused by parseFault.
    int defaultValue;
};

constexpr FaultNameEntry kFaultNames[] = {
    {"none", FaultKind::None, false, 0},
    {"silence", FaultKind::Silence, false, 0},
    {"nocrlf", FaultKind::NoCrLf, false, 0},
    {"delay", FaultKind::Delay, true, -1},
    {"wrongtoken", FaultKind::WrongToken, false, 0},
    {"extrabyte", FaultKind::ExtraByte, true, kDefaultExtraByte},
    {"afderr", FaultKind::AfdError, false, 0},
    {"garbage", FaultKind::Garbage, false, 0},
    {"partial", FaultKind::Partial, false, 0},
    {"chunked", FaultKind::Chunked, true, kDefaultChunkGapMs},
    {"flood", FaultKind::Flood, false, 0},
};

// One hour. It bounds the gap of "chunked" as well, and keeps the later cast to int in range.
constexpr long long kMaxDelayMs = 3'600'000;

QByteArray withLineEnd(const QByteArray& line) {
    return line + kLineEnd;
}

} // namespace

QByteArray faultName(FaultKind kind) {
    for (const FaultNameEntry& entry : kFaultNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    return {};
}

// The order is fixed: name, value, "times" with a count, "for" with a command. "silence for ?IDN
// times 2" fails at "times". The error text is written only if the caller passed a pointer.
std::optional<Fault> parseFault(const QList<QByteArray>& words, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (words.isEmpty())
        return fail(QStringLiteral("fault needs a name"));
    const FaultNameEntry* entry = nullptr;
    for (const FaultNameEntry& candidate : kFaultNames) {
        if (words[0] == candidate.name)
            entry = &candidate;
    }
    if (entry == nullptr)
        return fail(QStringLiteral("unknown fault ") + QString::fromLatin1(words[0]));

    Fault fault{entry->kind, entry->defaultValue, -1, {}};
    qsizetype next = 1;
    // "times" is not taken for a value, so "chunked times 2" keeps the default gap.
    if (entry->takesValue && next < words.size() && words[next] != "times") {
        const auto value = decimalValue(words[next]);
        const long long limit = entry->kind == FaultKind::ExtraByte ? 255 : kMaxDelayMs;
        if (!value || *value < 0 || *value > limit)
            return fail(QStringLiteral("bad value for ") + QString::fromLatin1(entry->name));
        fault.value = static_cast<int>(*value);
        ++next;
    }
    if (fault.value < 0)
        return fail(QStringLiteral("delay needs milliseconds"));
    // "none" and "flood" take neither a count nor a command; "flood times 2" leaves its words
    // unread and ends in "unexpected times".
    const bool endsByItself = fault.kind != FaultKind::None && fault.kind != FaultKind::Flood;
    if (next < words.size() && words[next] == "times" && endsByItself) {
        const auto count = next + 1 < words.size() ? decimalValue(words[next + 1]) : std::nullopt;
        if (!count || *count < 1 || *count > 1'000'000)
            return fail(QStringLiteral("times needs a count"));
        fault.remaining = static_cast<int>(*count);
        next += 2;
    }
    if (next < words.size() && words[next] == "for" && endsByItself) {
        if (next + 1 >= words.size())
            return fail(QStringLiteral("for needs a command"));
        fault.only = words[next + 1];
        next += 2;
    }
    if (next != words.size())
        return fail(QStringLiteral("unexpected ") + QString::fromLatin1(words[next]));
    return fault;
}

char ByteNoise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The byte is taken from the top of the state. The state must not start at zero, since the
    // shifts would keep it there.
    return static_cast<char>(state_ >> 24);
}

ShapedReply shapeReply(const Fault& fault, QByteArrayView body, const QByteArray& line,
                       ByteNoise& noise) {
    switch (fault.kind) {
    case FaultKind::None:
    case FaultKind::Flood:
        return {{{0, withLineEnd(line)}}, false};
    case FaultKind::Silence:
        return {{}, true};
    case FaultKind::NoCrLf:
        return {{{0, line}}, true};
    case FaultKind::Delay:
        return {{{fault.value, withLineEnd(line)}}, true};
    case FaultKind::WrongToken: {
        // The token before the equals sign is replaced: "ABC=12" becomes "XYZ=12", and a line
        // without the sign, such as "OK", becomes "XYZ=OK".
        const qsizetype equals = line.indexOf('=');
        const QByteArray value = equals < 0 ? "=" + line : line.mid(equals);
        return {{{0, withLineEnd("XYZ" + value)}}, true};
    }
    case FaultKind::ExtraByte:
        // The byte lands after the line end, so a reader meets it in front of the next reply.
        return {{{0, withLineEnd(line) + static_cast<char>(fault.value)}}, true};
    case FaultKind::AfdError:
        if (!body.startsWith("SAFD"))
            return {{{0, withLineEnd(line)}}, false};
        return {{{0, withLineEnd(kAfdRefusal)}}, true};
    case FaultKind::Garbage: {
        QByteArray bytes;
        while (bytes.size() < kGarbageBytes) {
            const char c = noise.next();
            // A line feed is dropped so that the garbage never completes a line. The loop counts
            // only kept bytes, so the length is still kGarbageBytes.
            if (c != '\n')
                bytes += c;
        }
        return {{{0, bytes}}, true};
    }
    case FaultKind::Partial:
        // Half the line, rounded down and without a line end: 7 bytes give 3. The lower limit of 1
        // keeps a line of one byte from vanishing.
        return {{{0, line.left(qMax<qsizetype>(1, line.size() / 2))}}, true};
    case FaultKind::Chunked: {
        ShapedReply shaped{{}, true};
        const QByteArray bytes = withLineEnd(line);
        // One piece for each byte, line end included. The first has no delay and each later one
        // has the gap.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            shaped.pieces.append({i == 0 ? 0 : fault.value, bytes.mid(i, 1)});
        return shaped;
    }
    }
    return {{{0, withLineEnd(line)}}, false};
}

} // namespace rxsim
