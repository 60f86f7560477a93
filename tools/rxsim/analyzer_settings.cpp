// The Analyzer settings as the receivers take them: the base family's range command and
// IF-bandwidth codes, and the newer receivers' parameter block.
#include "tools/rxsim/analyzer_settings.h"

#include "tools/rxsim/wire_text.h"

#include <QList>

#include <cmath>
#include <cstring>

namespace rxsim {

namespace {

// Codes are matched by value, not by position: the table jumps from 12 to 22, so an index into it
// would pick the wrong filter.
struct BaseFilterEntry {
    int code;
    SweepFilter filter;
};

// The base family's IF-bandwidth codes with the bandwidth and the step the receiver sweeps it
// with (the program's smallest Analyzer step for the same filter).
constexpr BaseFilterEntry kBaseFilters[] = {
    {1, {300e3, 100e3}},  // "300 kHz"
    {2, {100e3, 25e3}},   // "100 kHz"
    {3, {30e3, 10e3}},    // "30 kHz"
    {4, {10e3, 2.5e3}},   // "10 kHz"
    {5, {3e3, 1e3}},      // "3 kHz"
    {6, {9e3, 1e3}},      // "9 kHz CISPR", receiver input
    {7, {200, 100}},      // "200 Hz CISPR"
    {8, {1e3, 250}},      // "1 kHz"
    {9, {1e6, 250e3}},    // "1 MHz", extension input
    {10, {120e3, 100e3}}, // "120 kHz CISPR", extension input
    {11, {10e3, 2.5e3}},  // "10 kHz Mil"
    {12, {9e3, 5e3}},     // "9 kHz CISPR", extension input
    {22, {1e3, 250}},     // "1 kHz Mil"
    {23, {100, 25}},      // "100 Hz Mil"
    {24, {10, 2.5}},      // "10 Hz Mil"
};

// QByteArray::split keeps empty parts, so nine fields means exactly eight semicolons; one more at
// the end makes ten fields, and the block is refused.
constexpr int kBlockFields = 9;
constexpr double kNewerMaxHz = 6000e6;

// Unscoped on purpose of use: a value converts to the plain int that `error` points to.
enum BlockError { Malformed = 1, OutOfBand = 2, HoldTime = 3, TooManyPoints = 4, Unknown = 5 };

// "3 MHz", "120 kHz-C", "200 Hz": the bandwidth a name of the newer receivers' list gives.
double bandwidthOfName(QByteArrayView name) {
    // The number is what stands before the first blank, so "120 kHz-C" gives 120 and the suffix
    // "-C" plays no part. A number that can't be read counts as 0.
    const qsizetype blank = name.indexOf(' ');
    const double value = numberValue(name.first(blank < 0 ? name.size() : blank)).value_or(0);
    if (name.contains("MHz"))
        return value * 1e6;
    if (name.contains("kHz"))
        return value * 1e3;
    // Neither prefix found means the name is in plain Hz: "200 Hz" stays 200.
    return value;
}

double newerMinHz(const ModelEntry& model) {
    return std::strcmp(model.name, "TQ60") == 0 ? 9e3 : 10.0;
}

int newerMaxAttenuationDb(const ModelEntry& model) {
    // The limit is the number after "=" in the model's "MAA" reply. Without such a reply, or with
    // an unreadable number, it is 50 dB.
    const char* reply = fixedQueryReply(model, "MAA");
    const QByteArrayView text = reply ? QByteArrayView(reply) : QByteArrayView("MAA=50");
    return static_cast<int>(decimalValue(text.sliced(text.indexOf('=') + 1)).value_or(50));
}

bool isOneOf(QByteArrayView word, std::initializer_list<const char*> choices) {
    for (const char* choice : choices) {
        if (word == choice)
            return true;
    }
    return false;
}

QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

} // namespace

std::optional<double> frequencyFieldHz(QByteArrayView text) {
    double unit = 1;
    // The suffix comes off before the number is read, so a number may carry an exponent of its
    // own: "1E-05e6" is 1E-05 times 1e6, or 10 Hz. The sign isn't checked here; callers apply
    // their own limits.
    if (text.endsWith("e3") || text.endsWith("e6")) {
        unit = text.endsWith("e3") ? 1e3 : 1e6;
        text.chop(2);
    }
    const auto value = numberValue(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return *value * unit;
}

std::optional<std::pair<double, double>> parseAnalyzerRange(QByteArrayView value) {
    value = trimmed(value);
    const qsizetype comma = value.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArrayView startText = value.first(comma);
    const QByteArrayView stopText = value.sliced(comma + 1);
    // Stricter than frequencyFieldHz, which would also take plain Hz or "e6": both ends must end
    // in "e3". "150e3,30000e3" gives 150000 and 30000000 Hz. A start of 0 is accepted, a stop
    // equal to the start is not.
    if (!startText.endsWith("e3") || !stopText.endsWith("e3"))
        return std::nullopt;
    const auto start = frequencyFieldHz(startText);
    const auto stop = frequencyFieldHz(stopText);
    if (!start || !stop || *start < 0 || *stop <= *start)
        return std::nullopt;
    return std::make_pair(*start, *stop);
}

std::optional<SweepFilter> baseFamilyFilter(int code) {
    for (const BaseFilterEntry& entry : kBaseFilters) {
        if (entry.code == code)
            return entry.filter;
    }
    return std::nullopt;
}

std::optional<SweepFilter> newerReceiverFilter(int code) {
    const auto names = newerReceiverBandwidths();
    // The range check must come before the cast to size_t, which would turn a negative code into a
    // huge index.
    if (code < 0 || code >= static_cast<int>(names.size()))
        return std::nullopt;
    const double bandwidth = bandwidthOfName(names[static_cast<size_t>(code)]);
    return SweepFilter{bandwidth, bandwidth / 4};
}

SweepGrid sweepGrid(double startHz, double stopHz, double stepHz) {
    // `stepHz` must be above zero, as the span is divided by it. From 150 kHz to 30 MHz in 2.5 kHz
    // steps the span holds 11940 steps, hence 11941 points.
    const double span = stopHz - startHz;
    // A whole number of steps that floating point misses by a hair still counts.
    long long steps = static_cast<long long>(std::floor(span / stepHz + 1e-6));
    // A 3 kHz span with a 2.5 kHz step holds one whole step, so it is swept as three points 1.5
    // kHz apart, the last exactly on the stop.
    if (steps < 2)
        return {startHz, span / 2, 3};
    return {startHz, stepHz, steps + 1};
}

int newerDetectorCode(char detector) {
    switch (detector) {
    case 'A':
        return 2;
    case 'R':
        return 4;
    default:
        return 1;
    }
}

std::optional<NewerAnalyzerBlock> parseNewerAnalyzerBlock(const ModelEntry& model,
                                                          QByteArrayView block, int* error) {
    // Writes the reason through `error`, which must not be null, and yields the empty result. An
    // accepted block leaves `error` untouched.
    auto refuse = [error](BlockError reason) {
        *error = reason;
        return std::nullopt;
    };
    const QList<QByteArray> fields = trimmed(block).toByteArray().split(';');
    if (fields.size() != kBlockFields)
        return refuse(Malformed);

    NewerAnalyzerBlock parsed;
    const auto start = frequencyFieldHz(fields[0]);
    const auto stop = frequencyFieldHz(fields[1]);
    const auto hold = numberValue(fields[3]);
    const auto bandwidth = decimalValue(fields[4]);
    const auto attenuation = decimalValue(fields[5]);
    // The order of the checks decides which error number a block with several faults gets. Here
    // just the length of the detector field counts; a single wrong letter is reported later as
    // Unknown.
    if (!start || !stop || !hold || !bandwidth || !attenuation || fields[2].size() != 1)
        return refuse(Malformed);
    if (*start < newerMinHz(model) || *stop > kNewerMaxHz || *start >= *stop)
        return refuse(OutOfBand);
    if (*hold < kMinHoldTimeS || *hold > kMaxNewerHoldTimeS)
        return refuse(HoldTime);
    const auto filter = newerReceiverFilter(static_cast<int>(*bandwidth));
    if (!filter || !isOneOf(fields[2], {"P", "A", "R"}))
        return refuse(Unknown);
    // The point count needs the filter's step, so this follows the bandwidth check. Over 150 kHz
    // to 30 MHz a 200 Hz bandwidth steps by 50 Hz and gives 597001 points, which pass; 100 Hz
    // would give 1194001, which are refused.
    if (sweepGrid(*start, *stop, filter->stepHz).points > kMaxNewerPoints)
        return refuse(TooManyPoints);
    // With a limit of 50, the values -1, 0, 5 and so on up to 50 pass; 52 fails as no multiple of
    // 5, and 55 as too high.
    const bool attenuationOk = *attenuation == -1 || (*attenuation >= 0 && *attenuation % 5 == 0 &&
                                                      *attenuation <= newerMaxAttenuationDb(model));
    const bool lowNoise = std::strcmp(model.name, "TQ70") == 0;
    const bool preamplifierOk =
        isOneOf(fields[6], {"OFF", "ON"}) || (lowNoise && fields[6] == "LN");
    if (!attenuationOk || !preamplifierOk || !isOneOf(fields[7], {"OFF", "ON"}) ||
        !isOneOf(fields[8], {"OFF", "ON"}))
        return refuse(Unknown);

    parsed.startHz = *start;
    parsed.stopHz = *stop;
    parsed.detector = fields[2][0];
    parsed.holdTimeS = *hold;
    parsed.bandwidthCode = static_cast<int>(*bandwidth);
    parsed.attenuationDb = static_cast<int>(*attenuation);
    parsed.preamplifier = fields[6];
    parsed.preselector = fields[7];
    parsed.pulseLimiter = fields[8];
    return parsed;
}

} // namespace rxsim
