/*
 * Turns the key press into a delayed request: the table kind and name go into globals, and one of
 * two main-window timers is started.
 */
#include "sweep/view/view_table_hot_key.h"

#include "core/load_save_rec.h"
#include "link/main_window_controls.h"
#include "platform/key_codes.h"
#include "platform/xp_controls.h"

#include <QTimer>

namespace sweep {

namespace {

constexpr int16_t KeyShift = 16;
constexpr int AzioneEditorLimiti = 4;
constexpr int AzioneEditorFattori = 5;
constexpr int RitardoMs = 10;

} // namespace

bool TastoApreTabella(int16_t keyCode, int16_t shift) {
    // Shift must go down last: pressing Ctrl or Alt last sends another key code, though the state
    // is then 7 too.
    return keyCode == KeyShift && shift == platform::ShiftCtrlAlt;
}

void TastoGiuListaTabella(const XPCombo& combo, bool limite, int16_t keyCode, int16_t shift) {
    if (!TastoApreTabella(keyCode, shift))
        return;
    core::g::EstTabAutoApri = limite ? QStringLiteral("VSL") : QStringLiteral("VSC");
    core::g::NomeTabAutoApri = combo.currentText();
    // Both globals are set before the timer starts, so its action finds them filled.
    if (QTimer* azione =
            rxlink::mw::TimerAggiornaControlli(limite ? AzioneEditorLimiti : AzioneEditorFattori)) {
        azione->setInterval(RitardoMs);
        azione->start();
    }
}

} // namespace sweep
