/*
 * Decides from the chain of highlighted menu items whether the Manual reading runs or pauses. It
 * walks the chain from the outer menu inwards and changes only the state passed in, so the caller
 * has to apply the result to the real timer. The order of the steps matters, because a restart may
 * be followed by a pause within the same call.
 */
#include "shell/menus/manual_pause_rule.h"

namespace shell {

namespace {

// The captions of the commands that open a window or change the TQ70 preamplifier.
const char* const captionsElencate[] = {"Display TQ70 OFF",
                                        "High Dynamic",
                                        "Low Noise",
                                        "Low Distortion",
                                        "Pulse Generator TQ70",
                                        "Pre Amp TQ70",
                                        "Info",
                                        "Mast - Table",
                                        "Test Comment",
                                        "Header Title",
                                        "Sort by date",
                                        "Export Settings",
                                        "Colors",
                                        "Aspect",
                                        "Open Panel",
                                        "Save Clipboard",
                                        "Save Image",
                                        "Save Panel"};

// Matches part of the text, with case: "Export Settings" is listed, while the File menu's plain
// "Export" is not.
bool elencata(const QString& testo) {
    for (const char* caption : captionsElencate)
        if (testo.contains(QLatin1String(caption)))
            return true;
    return false;
}

// The battery flag is raised only when a stopped timer restarts; a running one leaves it as it
// was.
void riprendi(StatoLetturaMenu& s) {
    if (!s.timerAttivo) {
        s.timerAttivo = true;
        s.forzaBatteria = true;
    }
}

// While the preamplifier flag is set, the ordinary restarts do nothing.
void riprendiSeLibero(StatoLetturaMenu& s) {
    if (!s.bloccoPreAmp)
        riprendi(s);
}

// With the timer stopped, no flags set and "Info" at position 13, the position step restarts the
// timer and raises `forzaBatteria`, then the listed caption stops it again: the call ends paused
// with the flag raised.
void regola(const std::vector<VoceEvidenziata>& catena, size_t livello, StatoLetturaMenu& s) {
    if (livello >= catena.size()) {
        // Nothing highlighted here: every position passes the last step.
        riprendiSeLibero(s);
        return;
    }
    const VoceEvidenziata& voce = catena[livello];
    // The positions before the highlighted one each pass the last step.
    if (voce.posizione > 0)
        riprendiSeLibero(s);
    if (livello + 1 < catena.size()) {
        regola(catena, livello + 1, s);
        // Undoes a pause set deeper down unless the preamplifier flag holds it. For "Pre Amp TQ70"
        // then "Low Noise" the flag is set, so the reading stays paused.
        riprendiSeLibero(s);
        return;
    }
    if (elencata(voce.testo)) {
        s.timerAttivo = false;
        if (voce.testo.contains(QLatin1String("Low Noise")) ||
            voce.testo.contains(QLatin1String("Low Distortion"))) {
            s.bloccoPreAmp = true;
        } else if (s.bloccoPreAmp) {
            // Coming from a preamplifier item to another listed one releases the flag and restarts
            // the reading in this same call.
            s.bloccoPreAmp = false;
            riprendi(s);
        }
    } else {
        riprendiSeLibero(s);
    }
}

} // namespace

void SospendiLetturaManualeMenu(const std::vector<VoceEvidenziata>& catena,
                                StatoLetturaMenu& stato) {
    regola(catena, 0, stato);
}

} // namespace shell
