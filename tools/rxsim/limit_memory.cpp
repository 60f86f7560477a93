/*
 * Answers the commands that store, name, list and delete limit lines and conversion factors.
 * limitMemoryReply() matches a few whole bodies first, then splits the rest into a three-letter
 * code and a value for the helpers. A table arrives in two steps: accepted points raise a count,
 * and a naming command is then accepted only if at least two points came before it. Names and that
 * count are kept, but not the points themselves. All of it sits in a single object for the
 * process, which resetLimitMemory() clears.
 */
#include "tools/rxsim/limit_memory.h"

#include "tools/rxsim/wire_text.h"

#include <QList>
#include <cstring>

namespace rxsim {

namespace {

constexpr int kFixedLimits = 14;
constexpr int kUserLimits = 4;
constexpr int kVr41Slots = 4;
constexpr int kFactorSlots = 8;
constexpr int kMaxPoints = 499;

struct Memory {
    QList<QByteArray> userLimits;      // TQ70 user limits, numbered from 1
    QByteArray vr41Limits[kVr41Slots]; // VR41 slots 1..4
    QByteArray factors[kFactorSlots];  // "---" when empty
    // Points accepted since the last naming attempt or the last point 0, that point included;
    // limit and factor points raise the same count.
    int pendingPoints = 0;
    Memory() { reset(); }
    void reset() {
        userLimits.clear();
        for (QByteArray& slot : vr41Limits)
            slot.clear();
        for (QByteArray& slot : factors)
            slot = "---";
        pendingPoints = 0;
    }
};

Memory& memory() {
    // Built on first use, so the constructor has filled the factor slots before a command can read
    // them. The same object serves whichever model is passed in.
    static Memory state;
    return state;
}

bool isTq(const ModelEntry& model) {
    return std::strcmp(model.name, "TQ60") == 0 || std::strcmp(model.name, "TQ70") == 0;
}

QByteArray fixedLimitName(int index) {
    static const char* const names[kFixedLimits] = {
        "EN55011 A QP", "EN55011 A AV", "EN55011 B QP", "EN55011 B AV", "EN55022 A QP",
        "EN55022 A AV", "EN55022 B QP", "EN55022 B AV", "EN55014 QP",   "EN55014 AV",
        "EN55015 QP",   "EN55015 AV",   "CISPR25 C5",   "MIL461 CE102"};
    return names[index];
}

// "number,name" with a whole number; nothing for anything else.
std::optional<std::pair<long long, QByteArray>> numberAndName(QByteArrayView value) {
    // Splitting at the first comma lets the name itself hold commas: "2,A,B" gives 2 and "A,B".
    const qsizetype comma = value.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    QByteArrayView number = value.first(comma);
    while (!number.isEmpty() && number.front() == ' ')
        number = number.sliced(1);
    const auto parsed = decimalValue(number);
    if (!parsed)
        return std::nullopt;
    return std::make_pair(*parsed, value.sliced(comma + 1).toByteArray());
}

// Plain unsigned decimal with an optional fraction ("150000", "1.5").
bool plainNumber(QByteArrayView text) {
    // At least one digit is required, so an empty text or a lone "." fails, while "5." and ".5"
    // pass.
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The table store writes kHz + "e3" or MHz + "e6"; a sweep's custom limit writes hertz, from
// 10 MHz on with an exponent ("3E+07").
bool validFrequency(QByteArrayView text) {
    // The suffixes are lower case and the search below is for a capital "E", so the two forms stay
    // apart: "150e3" is checked as "150", "3E+07" as "3" and the power "+07", which must be a sign
    // and two digits.
    if (text.endsWith("e3") || text.endsWith("e6"))
        return plainNumber(text.chopped(2));
    const qsizetype exponent = text.indexOf('E');
    if (exponent < 0)
        return plainNumber(text);
    const QByteArrayView power = text.sliced(exponent + 1);
    return plainNumber(text.first(exponent)) && power.size() == 3 &&
           (power.front() == '+' || power.front() == '-') && plainNumber(power.sliced(1)) &&
           !power.contains('.');
}

// "index,frequency;level" with an index below 202.
bool validPoint(QByteArrayView value) {
    const qsizetype comma = value.indexOf(',');
    const qsizetype semicolon = value.indexOf(';');
    // Index, frequency and level must each hold some text. In "0,150e3;66" the marks sit at 1 and
    // 7, which leaves "150e3" between them; the level is not parsed.
    if (comma <= 0 || semicolon <= comma + 1 || semicolon + 1 >= value.size())
        return false;
    const auto index = decimalValue(value.first(comma));
    return index && *index >= 0 && *index < kMaxPoints &&
           validFrequency(value.sliced(comma + 1, semicolon - comma - 1));
}

QByteArray limitList() {
    QByteArray list = "LIN=";
    for (int i = 0; i < kFixedLimits; ++i)
        list += decimalText(i + 1) + "," + fixedLimitName(i) + ";";
    for (int i = 0; i < memory().userLimits.size(); ++i)
        list += decimalText(i + 1) + "," + memory().userLimits[i] + ";";
    return list;
}

QByteArray factorList() {
    QByteArray list;
    // Each slot becomes a framed record of its own, "#TQ&CFL 1;---*" for an empty first slot, so
    // empty slots are listed too.
    for (int i = 0; i < kFactorSlots; ++i)
        list += "#TQ&CFL " + decimalText(i + 1) + ";" + memory().factors[i] + "*";
    return list;
}

QByteArray nameLimit(const ModelEntry& model, QByteArrayView value) {
    const auto parsed = numberAndName(value);
    Memory& m = memory();
    if (!parsed || m.pendingPoints < 2) {
        m.pendingPoints = 0;
        return "LIC=ERR";
    }
    const auto [number, name] = *parsed;
    // The attempt uses up the points even when the number is refused below, so a retry needs them
    // sent again.
    m.pendingPoints = 0;
    if (std::strcmp(model.name, "TQ70") == 0) {
        // A number either replaces a stored limit or extends the list by one, which leaves no
        // gaps: with two stored, 1 and 2 overwrite, 3 appends and 4 is refused.
        if (number < 1 || number > m.userLimits.size() + 1 || number > kUserLimits)
            return "LIC=ERR";
        if (number == m.userLimits.size() + 1)
            m.userLimits.append(name);
        else
            m.userLimits[number - 1] = name;
        return "LIC=OK";
    }
    if (number < 1 || number > kVr41Slots)
        return "LIC=ERR";
    m.vr41Limits[number - 1] = name;
    return "LIC=OK";
}

QByteArray nameFactor(QByteArrayView value) {
    const auto parsed = numberAndName(value);
    Memory& m = memory();
    // Number 0 is the conversion factor of the sweep itself, kept in no memory slot.
    const bool ok =
        parsed && m.pendingPoints >= 2 && parsed->first >= 0 && parsed->first <= kFactorSlots;
    // Cleared only after the check above has read it, and on refusal as well.
    m.pendingPoints = 0;
    if (!ok)
        return "CFE=ERR";
    if (parsed->first >= 1)
        m.factors[parsed->first - 1] = parsed->second;
    return "CFE=OK";
}

QByteArray deleteLimit(QByteArrayView value) {
    const auto position = decimalValue(value);
    Memory& m = memory();
    // The fixed limits cannot be deleted.
    if (!position || *position <= kFixedLimits || *position > kFixedLimits + m.userLimits.size())
        return "CLI=ERR";
    // Position 16 removes index 1, the second user limit; the limits behind it each move up one
    // position.
    m.userLimits.removeAt(*position - kFixedLimits - 1);
    return "CLI=OK";
}

QByteArray deleteFactor(QByteArrayView value) {
    const auto position = decimalValue(value);
    if (!position || *position < 1 || *position > kFactorSlots)
        return "CCF=ERR";
    // The slot is emptied in place, so the other factors keep their numbers.
    memory().factors[*position - 1] = "---";
    return "CCF=OK";
}

} // namespace

void resetLimitMemory() {
    memory().reset();
}

std::optional<QByteArray> limitMemoryReply(const ModelEntry& model, QByteArrayView body) {
    const bool tq = isTq(model);
    if (body == "&SAO")
        return tq ? std::optional<QByteArray>("TQ&SAO=OK") : std::nullopt;
    if (body == "SSTP")
        return QByteArray("STP=OK");
    if (body == "?LIN" && std::strcmp(model.name, "TQ70") == 0)
        return limitList();
    if (body == "?CFL" && std::strcmp(model.name, "TQ70") == 0)
        return factorList();
    // Past this test the body has an "S" and at least three more characters, so both slices below
    // stay in range; the value may be empty.
    if (body.size() < 4 || body.front() != 'S')
        return std::nullopt;
    const QByteArrayView code = body.sliced(1, 3);
    const QByteArrayView value = body.sliced(4);
    Memory& m = memory();
    if (code == "LIW" || code == "CFW") {
        // A refused point leaves the count as it was.
        if (!validPoint(value))
            return code.toByteArray() + "=ERR";
        // Point 0 opens a new table: a sweep's custom limit is never named with "SLIC", so its
        // points must not pile up towards the capacity of the next stored table.
        if (value.startsWith("0,"))
            m.pendingPoints = 0;
        if (m.pendingPoints >= kMaxPoints)
            return code.toByteArray() + "=ERR";
        ++m.pendingPoints;
        return code.toByteArray() + "=OK";
    }
    if (code == "LIC")
        return nameLimit(model, value);
    if (code == "CFE")
        return nameFactor(value);
    // The conversion factor in use: -1 switches it off.
    if (code == "CFA")
        return QByteArray("CFA=OK");
    // For the other models the delete codes fall through to the empty result, which marks the body
    // as not served here.
    if (code == "CLI" && std::strcmp(model.name, "TQ70") == 0)
        return deleteLimit(value);
    if (code == "CCF" && std::strcmp(model.name, "TQ70") == 0)
        return deleteFactor(value);
    return std::nullopt;
}

} // namespace rxsim
