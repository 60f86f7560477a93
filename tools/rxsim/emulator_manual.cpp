// The control instructions of the Manual readings ("manual ..."): the over-range mark, fields
// without a value, the decimal mark, a moving level, and where the meter is tuned.
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

namespace rxsim {

namespace {

// Any other spelling, "ON" included, gives no value, so the caller can tell a typing error from
// "off".
std::optional<bool> onOff(const QByteArray& word) {
    if (word == "on")
        return true;
    if (word == "off")
        return false;
    return std::nullopt;
}

} // namespace

// The branches change a copy of the shape, and it goes back to the receiver only after one of them
// has accepted its words. An error therefore changes nothing. "tuning" only reads, and returns its
// own line instead of ok.
QByteArray Emulator::manualInstruction(const QList<QByteArray>& words, const QByteArray& ok) {
    const QByteArray what = words.value(0);
    const QList<QByteArray> rest = words.mid(1);
    ManualReplyShape shape = receiver_.manualReplyShape();
    if (what == "tuning" && rest.isEmpty()) {
        const ManualTuning tuning = receiver_.manualTuning();
        return "manual frequency=" + numberText(tuning.frequencyHz, 3) +
               " bandwidth=" + numberText(tuning.bandwidthHz, 3);
    }
    if (what == "over" && rest.size() == 1) {
        const std::optional<bool> on = onOff(rest[0]);
        if (!on)
            return "error over takes on or off";
        shape.overRange = *on;
    } else if (what == "blank" && rest.size() == 1) {
        const auto chosen = parseDetectorLetters(rest[0]);
        if (!chosen)
            return "error blank takes detector letters PQRANC, all or none";
        shape.blank = *chosen;
    } else if (what == "wobble" && (rest.size() == 1 || rest.size() == 2)) {
        const auto depth = numberValue(rest[0]);
        // The default stands in only for a missing count. A second word that is no number leaves
        // readings empty and is refused below.
        const auto readings =
            rest.size() == 2 ? decimalValue(rest[1])
                             : std::optional<long long>(ManualReplyShape::kDefaultWobbleReadings);
        if (!depth || *depth < 0 || *depth > 200 || !readings || *readings < 2 ||
            *readings > 1'000'000)
            return "error wobble takes dB (0 to 200) and a reading count (2 or more)";
        shape.wobbleDb = *depth;
        shape.wobbleReadings = static_cast<int>(*readings);
        // Called for each accepted wobble, even one that repeats the current values; the other
        // branches do not call it.
        receiver_.restartManualWobble();
    } else if (what == "decimal" && rest.size() == 1 &&
               (rest[0] == "point" || rest[0] == "comma")) {
        shape.decimalComma = rest[0] == "comma";
    } else {
        // A known word with a wrong argument count ends here too, as does "decimal" with anything
        // but point or comma.
        return "error unknown manual instruction";
    }
    receiver_.setManualReplyShape(shape);
    log_.note("manual " + words.join(' '));
    return ok;
}

} // namespace rxsim
