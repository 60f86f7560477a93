/*
 * Turns the words of a fault instruction into settings in the caller's Faults, which stays
 * unchanged when a reason is returned.
 */
#include "tools/possim/faults.h"

namespace possim {

std::optional<QByteArray> applyFault(const QList<QByteArray>& words, Faults& faults) {
    if (words.isEmpty())
        return QByteArray("fault what?");
    const QByteArray& name = words[0];
    // A missing, malformed or negative value takes the fallback: "slow-idn" and "slow-idn -5" both
    // give 3000, while "slow-idn 0" removes the delay.
    const auto milliseconds = [&](int fallback) {
        bool ok = false;
        const int value = words.value(1).toInt(&ok);
        return ok && value >= 0 ? value : fallback;
    };
    if (name == "none")
        faults = Faults{};
    else if (name == "silence" &&
             (words.size() == 1 || words[1] == "table" || words[1] == "mast")) {
        // Faults add up, so a flag already set stays set. Without a second word neither name
        // matches and both axes are silenced; "mast" leaves the turntable's flag as it was.
        faults.silenceTable = faults.silenceTable || words.value(1) != "mast";
        faults.silenceMast = faults.silenceMast || words.value(1) != "table";
    } else if (name == "cut")
        faults.cut = true;
    else if (name == "absent")
        faults.absent = true;
    else if (name == "refuse" && (words.size() == 1 || words[1] == "table" || words[1] == "mast")) {
        faults.refuseTable = faults.refuseTable || words.value(1) != "mast";
        faults.refuseMast = faults.refuseMast || words.value(1) != "table";
    } else if (name == "drop")
        faults.drop = true;
    else if (name == "flood")
        faults.flood = true;
    else if (name == "slow-idn")
        faults.slowIdnMs = milliseconds(3000);
    else if (name == "chunked")
        faults.chunkMs = milliseconds(100);
    else
        return "unknown fault " + name;
    return std::nullopt;
}

} // namespace possim
