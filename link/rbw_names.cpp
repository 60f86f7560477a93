/*
 * Holds the display names of the receivers' IF filters and derives from such a name how much
 * longer a reader should wait for a reply. The wait is chosen by searching the text for names
 * taken from the same table, so the spelling of an entry also decides whether a text is
 * recognised. The model flags in the global receiver identity widen the match for a TQ60 or TQ70.
 */
#include "link/rbw_names.h"

#include "core/globals.h"

namespace rxlink {

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference. Order matters: `IndiceRBW10HzMil` points into it by number. Some names occur twice,
// such as "300 kHz" at 5 and 21, so a search by text stops at the first.
const std::array<QString, NumNomiRBW>& TabNomiRBW() {
    static const std::array<QString, NumNomiRBW> nomi = {"1 MHz-C",
                                                         "120 kHz-C",
                                                         "9 kHz-C",
                                                         "200 Hz-C",
                                                         "----------------",
                                                         "300 kHz",
                                                         "100 kHz",
                                                         "30 kHz",
                                                         "10 kHz",
                                                         "3 kHz",
                                                         "1 kHz",
                                                         "----------------",
                                                         "10 kHz Mil",
                                                         "1 kHz Mil",
                                                         "100 Hz Mil",
                                                         "10 Hz Mil",
                                                         "----------------",
                                                         "3 MHz",
                                                         "2 MHz",
                                                         "1 MHz",
                                                         "500 kHz",
                                                         "300 kHz",
                                                         "200 kHz",
                                                         "100 kHz",
                                                         "50 kHz",
                                                         "30 kHz",
                                                         "20 kHz",
                                                         "10 kHz",
                                                         "5 kHz",
                                                         "3 kHz",
                                                         "2 kHz",
                                                         "1 kHz",
                                                         "500 Hz",
                                                         "300 Hz",
                                                         "200 Hz",
                                                         "100 Hz",
                                                         "50 Hz",
                                                         "30 Hz",
                                                         "20 Hz",
                                                         "10 Hz"};
    return nomi;
}

// The Mil test must come first, because "10 Hz Mil" also contains the shorter "10 Hz" and would
// otherwise get 1.0 s on a TQ60 or TQ70.
std::chrono::duration<float> DetTimeOutExtraRBW(const QString& testoRBW) {
    const QString& mil = TabNomiRBW()[IndiceRBW10HzMil];
    if (testoRBW.contains(mil))
        return std::chrono::duration<float>(0.5f);
    const auto& id = core::g::IdentitaRxRec;
    const bool tq = id.ModelloTQ60 != core::False || id.ModelloTQ70 != core::False;
    // `left(5)` cuts "10 Hz Mil" to "10 Hz". A text of "100 Hz" or "10 kHz" does not contain that
    // sequence and gets no extra time.
    if (tq && testoRBW.contains(mil.left(5)))
        return std::chrono::duration<float>(1.0f);
    return std::chrono::duration<float>(0.0f);
}

} // namespace rxlink
