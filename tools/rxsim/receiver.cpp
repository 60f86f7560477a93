/*
 * Turns one command body into the reply a receiver of the chosen model gives. answer() offers the
 * body to the limit memory first, then sorts it by its first character: queries read the state
 * back, settings change it, and a fixed override replaces just the returned text. The same state
 * later shapes the sweep plan, the start line and the manual tuning. Changing the model resets the
 * settings' state but keeps the overrides.
 */
#include "tools/rxsim/receiver.h"

#include "tools/rxsim/limit_memory.h"
#include "tools/rxsim/wire_text.h"

#include <cstring>
#include <tuple>

namespace rxsim {

namespace {

// Letters after the leading character: "SMAF100e3" splits into code "MAF" and value "100e3".
constexpr qsizetype kCodeLength = 3;
// start;stop;step;detectors;hold: the field of a sweep definition that holds its hold time (ms).
constexpr qsizetype kSweepHoldField = 4;

QByteArrayView trimmedView(QByteArrayView text) {
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

// Pads one-digit codes, so 5 becomes "05"; longer text passes unchanged.
QByteArray twoDigits(int code) {
    QByteArray text = decimalText(code);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

CommandKind commandKind(QByteArrayView body) {
    if (body.isEmpty())
        return CommandKind::Unknown;
    switch (body.front()) {
    case '?':
        return CommandKind::Query;
    case 'S':
        return CommandKind::Setting;
    case 'A':
        return CommandKind::Action;
    case '&':
        return CommandKind::Stop;
    default:
        return CommandKind::Unknown;
    }
}

// The model is held by pointer, like the spectrum, so its table entry must stay valid while the
// receiver uses it.
Receiver::Receiver(const ModelEntry& model, const Spectrum& spectrum)
    : model_(&model), spectrum_(&spectrum) {
    resetState();
}

void Receiver::setModel(const ModelEntry& model) {
    model_ = &model;
    resetState();
}

// Needs model_ to be set already, because the starting input depends on that model's "BCD" reply.
// The reported attenuation, battery value, manual reply shape and wobble count are not settings of
// the program and survive the reset.
void Receiver::resetState() {
    bandwidthCode_ = kInitialBandwidthCode;
    bandwidthAuto_ = true;
    preselector_ = "OFF";
    holdTimeMs_ = kInitialHoldTimeMs;
    userPort_ = 0;
    attenuationDb_ = -1;
    // A unit switched on ("#?BCD*" says "ON") feeds the radiated input.
    const char* unit = fixedQueryReply(*model_, "BCD");
    radiated_ = unit != nullptr && QByteArrayView(unit).startsWith("BCD=ON");
    currentLink_ = 1;
    analyzerRangeHz_.reset();
    newerBlock_ = NewerAnalyzerBlock{};
    manualFrequencyHz_ = kInitialManualFrequencyHz;
    frequencyTableHz_.clear();
}

void Receiver::setOverride(const QByteArray& key, const QByteArray& reply) {
    overrides_.insert(key, reply);
}

void Receiver::clearOverride(const QByteArray& key) {
    overrides_.remove(key);
}

// Tries the whole trimmed body first, then, except for queries, its leading character plus code:
// "SLNK2" looks for "SLNK2" and after that "SLNK". The result points into the map, so it must not
// be kept across a change of the overrides.
const QByteArray* Receiver::findOverride(QByteArrayView body) const {
    const QByteArray exact = trimmedView(body).toByteArray();
    if (auto it = overrides_.constFind(exact); it != overrides_.constEnd())
        return &*it;
    if (commandKind(body) == CommandKind::Query)
        return nullptr;
    // qMin keeps the cut inside bodies shorter than four characters.
    const QByteArray byCode = body.first(qMin(body.size(), kCodeLength + 1)).toByteArray();
    if (auto it = overrides_.constFind(byCode); it != overrides_.constEnd())
        return &*it;
    return nullptr;
}

// The limit memory comes before everything else, so a body it answers never reaches the settings
// or the overrides. Stop commands also leave before the override lookup and stay silent even if
// one was set for them.
std::optional<QByteArray> Receiver::answer(QByteArrayView body) {
    if (auto memory = limitMemoryReply(*model_, body))
        return memory;
    const CommandKind kind = commandKind(body);
    if (kind == CommandKind::Stop)
        return std::nullopt;
    // A setting changes the state even when a test has fixed its reply.
    QByteArray reply;
    switch (kind) {
    case CommandKind::Query:
        reply = queryReply(trimmedView(body.sliced(1)));
        break;
    case CommandKind::Setting:
        // Passing this test means at least four characters, so both slices are in range; a bare
        // "SMAF" gives an empty value, not "SERR".
        reply = body.size() > kCodeLength
                    ? settingReply(body.sliced(1, kCodeLength), body.sliced(1 + kCodeLength))
                    : QByteArray("SERR");
        break;
    case CommandKind::Action:
        // Sweep actions ("#ASBK*" abort, pause, resume) are acknowledged like settings.
        reply = body.size() > kCodeLength ? body.sliced(1, kCodeLength).toByteArray() + "=OK"
                                          : QByteArray("SERR");
        break;
    default:
        reply = "SERR";
        break;
    }
    // Looked up after the switch, so queries have run as well: a detector query with a fixed reply
    // still advances the wobble count.
    if (const QByteArray* fixed = findOverride(body))
        return *fixed;
    return reply;
}

// The code arrives trimmed, which is why "RBW" matches although the program sends a space after
// it. Replies built from state are tried before the fixed table, and a code found in neither gives
// "SERR".
QByteArray Receiver::queryReply(QByteArrayView code) {
    if (code == "IDN")
        return model_->idnReply;
    if (code == "RBW")
        return QByteArray(bandwidthAuto_ ? "RBW=AUTO " : "RBW=MAN ") + twoDigits(bandwidthCode_);
    if (code == "APS")
        return "APS=" + preselector_;
    if (code == "UHT")
        // The hold time in use, with its unit: a bare number would read as seconds.
        return "UHT=" + holdTimeMs_ + "ms";
    if (code == "UPP")
        return "UPP=" + decimalText(userPort_);
    // A negative value means AUTO and reports the assumed level: -1 gives "MAT=AUTO;10", while 20
    // gives "MAT=MAN;20".
    if (code == "MAT") {
        if (attenuationDb_ < 0)
            return "MAT=AUTO;" + decimalText(kAutoAttenuationDb);
        return "MAT=MAN;" + decimalText(attenuationDb_);
    }
    // The count is passed before it is raised, so the first query after a wobble restart reads
    // with 0.
    if (code == "DET" || code == "DETA")
        return detectorReply(code, *spectrum_, manualTuning(), manualShape_, manualReadings_++);
    if (code == "3PR")
        return inputReply("3PR=", "CON");
    if (code == "CO6")
        return inputReply("CO6=", "CND");
    if (code == "LNK") {
        if (!model_->hasLinks)
            return "LNK=N/A";
        return linkRecord(1) + "\r\n" + linkRecord(2);
    }
    // For other models the code falls through to the fixed table instead of failing here.
    if (code == "BWL" && isNewerReceiver(*model_))
        return bandwidthList();
    if (const char* fixed = fixedQueryReply(*model_, code))
        return fixed;
    return "SERR";
}

// Cases that break are acknowledged with code + "=OK"; those that can refuse return their own
// text. A bandwidth, user-port or attenuation value that does not parse keeps the old state and is
// still acknowledged.
QByteArray Receiver::settingReply(QByteArrayView code, QByteArrayView value) {
    const QByteArray trimmedValue = trimmedView(value).toByteArray();
    switch (settingEffect(code)) {
    case SettingEffect::Bandwidth:
        if (auto number = decimalValue(trimmedValue)) {
            // Kept without a check against the filter tables; manualTuning() and analyzerPlan()
            // replace an unknown code by the initial one when they look up the filter.
            bandwidthCode_ = static_cast<int>(*number);
            bandwidthAuto_ = false;
        }
        break;
    case SettingEffect::Preselector:
        preselector_ = trimmedValue;
        break;
    case SettingEffect::HoldTime:
        holdTimeMs_ = trimmedValue;
        break;
    case SettingEffect::SweepDefinition:
        // The hold time is the fifth field, so at least five are needed: "1;2;3;4;20" sets "20",
        // while a shorter or empty one keeps the current hold time.
        if (const QList<QByteArray> fields = trimmedValue.split(';');
            fields.size() > kSweepHoldField && !fields[kSweepHoldField].isEmpty())
            holdTimeMs_ = fields[kSweepHoldField];
        break;
    case SettingEffect::UserPort:
        if (auto number = decimalValue(trimmedValue))
            userPort_ = *number;
        break;
    case SettingEffect::Attenuation:
        if (auto number = decimalValue(trimmedValue))
            attenuationDb_ = *number;
        break;
    case SettingEffect::Input:
        if (trimmedValue == "R" || trimmedValue == "C")
            radiated_ = trimmedValue == "R";
        break;
    case SettingEffect::Link: {
        // The switch is answered with the new link's record, naming the unit on it.
        if (!model_->hasLinks)
            return "LNK=N/A";
        const auto number = decimalValue(trimmedValue);
        // linkRecord() indexes a two-entry array with this number less one, so nothing but 1 and 2
        // may pass.
        if (!number || (*number != 1 && *number != 2))
            return "SERR";
        currentLink_ = static_cast<int>(*number);
        return linkRecord(currentLink_);
    }
    case SettingEffect::AnalyzerRange: {
        const auto range = parseAnalyzerRange(trimmedValue);
        if (!range)
            return "AFF=ERR";
        // From here on the range wins over the defaults of both inputs, also after the input is
        // switched, until another range or a model change replaces it.
        analyzerRangeHz_ = range;
        break;
    }
    case SettingEffect::AnalyzerBlock:
        return analyzerBlockReply(trimmedValue);
    case SettingEffect::ManualFrequency: {
        // kHz with "e3", as the program writes it; a malformed one keeps the tuned frequency.
        const auto frequency =
            trimmedValue.endsWith("e3") ? frequencyFieldHz(trimmedValue) : std::nullopt;
        if (!frequency || *frequency <= 0)
            return "MAF=ERR";
        manualFrequencyHz_ = *frequency;
        break;
    }
    case SettingEffect::FrequencyTable: {
        // Acknowledged whatever it holds, as the receiver's memory commands are; only an
        // entry of its own form is kept.
        const qsizetype comma = trimmedValue.indexOf(',');
        // A position above 0 rules out both a missing comma and an empty index.
        const auto index = comma > 0 ? decimalValue(trimmedValue.first(comma)) : std::nullopt;
        const auto frequency =
            comma > 0 ? numberValue(trimmedValue.sliced(comma + 1)) : std::nullopt;
        if (!index || *index < 0 || !frequency || *frequency <= 0)
            break;
        // Clearing waits until index and frequency have both been accepted, so a malformed entry 0
        // does not wipe the table. "0,150000" starts a new table with 150 kHz; repeating a later
        // index overwrites that entry.
        if (*index == 0)
            frequencyTableHz_.clear();
        frequencyTableHz_.insert(*index, *frequency);
        break;
    }
    case SettingEffect::None:
        break;
    }
    return code.toByteArray() + "=OK";
}

// "LNK=" + n + ";" + min + "," + max + ";(" + unit + ")", or "LNK=" + n + ";UNC".
QByteArray Receiver::linkRecord(int link) const {
    // Links are numbered from 1, the array from 0.
    const LinkEntry& entry = model_->links[link - 1];
    const QByteArray head = "LNK=" + decimalText(link) + ";";
    if (entry.unit == nullptr)
        return head + "UNC";
    return head + entry.minMHz + "," + entry.maxMHz + ";(" + entry.unit + ")";
}

// Conducted: key + word. Radiated: key + "RAD;" + min + "," + max + ",(" + link + ":" + unit
// + ")": the range of the radiated input and the link in use with the unit on it.
QByteArray Receiver::inputReply(const char* key, const char* conductedWord) const {
    if (!radiated_)
        return QByteArray(key) + conductedWord;
    const char* minMHz = model_->radiatedMinMHz;
    const char* maxMHz = model_->radiatedMaxMHz;
    const char* unit = "";
    // A calibrated link replaces the model's range with its own. On an uncalibrated link, or a
    // model without links, the model's range stays and the unit is empty, so the reply ends in
    // "(1:)" for link 1.
    if (model_->hasLinks && model_->links[currentLink_ - 1].unit != nullptr) {
        const LinkEntry& entry = model_->links[currentLink_ - 1];
        minMHz = entry.minMHz;
        maxMHz = entry.maxMHz;
        unit = entry.unit;
    }
    return QByteArray(key) + "RAD;" + minMHz + "," + maxMHz + ",(" + decimalText(currentLink_) +
           ":" + unit + ")";
}

// All records on one line: the program's exchange ends at the first CR LF.
QByteArray Receiver::bandwidthList() const {
    // Records follow each other without a break: "#TQ&BWL 0; " + name + "*", then number 1, up to
    // the END record. The number is the position in the table, so reordering the names would
    // change the codes reported.
    QByteArray list;
    int index = 0;
    for (const char* name : newerReceiverBandwidths())
        list += "#TQ&BWL " + decimalText(index++) + "; " + name + "*";
    return list + "#TQ&BWL END";
}

// Only the newer receivers take the block; a refused one leaves the settings as they were.
QByteArray Receiver::analyzerBlockReply(QByteArrayView value) {
    // Other models acknowledge the block without reading it, so newerBlock_ keeps its starting
    // values for them.
    if (!isNewerReceiver(*model_))
        return "AFD=OK";
    int error = 0;
    const auto block = parseNewerAnalyzerBlock(*model_, value, &error);
    if (!block)
        return "AFD=ERR " + decimalText(error);
    newerBlock_ = *block;
    return "AFD=OK";
}

// A test's reported value wins, then the attenuation asked for, and a negative request becomes the
// AUTO level of 10 dB. Newer receivers take the request from their Analyzer block, the others from
// the attenuation setting.
int Receiver::appliedAttenuationDb() const {
    if (reportedAttenuationDb_)
        return *reportedAttenuationDb_;
    const int chosen = isNewerReceiver(*model_) ? newerBlock_.attenuationDb : int(attenuationDb_);
    return chosen < 0 ? kAutoAttenuationDb : chosen;
}

ManualTuning Receiver::manualTuning() const {
    // A code the receiver does not know reads with its initial filter.
    const auto filterOf = isNewerReceiver(*model_) ? newerReceiverFilter : baseFamilyFilter;
    // The fallback is evaluated even when the code is known, and value() throws on an empty
    // result, so both filter tables must contain kInitialBandwidthCode.
    const SweepFilter filter =
        filterOf(bandwidthCode_).value_or(filterOf(kInitialBandwidthCode).value());
    return {manualFrequencyHz_, filter.bandwidthHz};
}

// Newer receivers take everything from the last accepted block, plus battery and over-range
// marking. The base family combines the bandwidth setting with the range set by the program or,
// failing that, the default of the selected input.
SweepPlan Receiver::analyzerPlan() const {
    SweepPlan plan;
    plan.attenuationDb = appliedAttenuationDb();
    if (isNewerReceiver(*model_)) {
        // No fallback here: the block must hold a bandwidth code the filter table knows, or
        // value() throws.
        const SweepFilter filter = newerReceiverFilter(newerBlock_.bandwidthCode).value();
        plan.grid = sweepGrid(newerBlock_.startHz, newerBlock_.stopHz, filter.stepHz);
        plan.bandwidthHz = filter.bandwidthHz;
        plan.batteryCentis = batteryCentis_;
        plan.marksOverRange = true;
        return plan;
    }
    // A code the receiver does not know sweeps with its initial filter.
    const SweepFilter filter =
        baseFamilyFilter(bandwidthCode_).value_or(baseFamilyFilter(kInitialBandwidthCode).value());
    // The tables are in MHz and the grid in Hz: the conducted default of 0.15 to 30 becomes 150000
    // to 30000000.
    double startHz = (radiated_ ? model_->radiatedStartMHz : kConductedStartMHz) * 1e6;
    double stopHz = (radiated_ ? model_->radiatedStopMHz : kConductedStopMHz) * 1e6;
    if (analyzerRangeHz_)
        std::tie(startHz, stopHz) = *analyzerRangeHz_;
    plan.grid = sweepGrid(startHz, stopHz, filter.stepHz);
    plan.bandwidthHz = filter.bandwidthHz;
    return plan;
}

// "#TQ&ANH " + start;stop;step (Hz);detector code;hold time (s);bandwidth code;bandwidth name;
// attenuation applied (dB);detector letter;attenuation asked (-1 AUTO);preamplifier;
// preselector ("***": none fitted);pulse limiter;0;points.
QByteArray Receiver::analyzerStartReply() const {
    // This reply does not pass through answer(), so the override has to be looked up here, by code
    // alone.
    if (const QByteArray* fixed = findOverride("SANR"))
        return *fixed + "\r\n";
    // Step, point count and applied attenuation come from the plan, so the line agrees with a
    // sweep made from the same settings. With AUTO and no reported value, the applied field says
    // 10 and the asked field -1.
    const SweepPlan plan = analyzerPlan();
    const NewerAnalyzerBlock& b = newerBlock_;
    const bool hasPreselector = std::strcmp(model_->name, "TQ70") == 0;
    const QList<QByteArray> fields = {
        numberText(b.startHz, 6),
        numberText(b.stopHz, 6),
        numberText(plan.grid.stepHz, 6),
        decimalText(newerDetectorCode(b.detector)),
        numberText(b.holdTimeS, 7),
        decimalText(b.bandwidthCode),
        newerReceiverBandwidths()[static_cast<size_t>(b.bandwidthCode)],
        decimalText(plan.attenuationDb),
        QByteArray(1, b.detector),
        decimalText(b.attenuationDb),
        b.preamplifier,
        hasPreselector ? b.preselector : QByteArray("***"),
        b.pulseLimiter,
        "0",
        decimalText(plan.grid.points),
    };
    return "#TQ&ANR=OK*\r\n#TQ&ANH " + fields.join(';') + "\r\n";
}

} // namespace rxsim
