#include "settings/rules/data_log_check.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"

namespace settings {

namespace {

/// The largest loop time the data log accepts, s.
constexpr double TempoLogMax = 32700;

} // namespace

void ControllaTimeLoopDataLogManual(float holdTimeMs) {
    auto& par = core::g::ParComuniRec;
    const float holdTimeS = holdTimeMs / 1000.0f;
    if (!(holdTimeS > par.TempoLogDatiMa))
        return;
    // Bounded before the conversion so that a huge hold time cannot overflow the field.
    const double tempo = core::MinVar(double(holdTimeS) + 0.5, TempoLogMax);
    par.TempoLogDatiMa = core::CIntOr(tempo, int16_t(TempoLogMax));
    if (auto* box = mw::TBTimeLoopDataLog()) {
        box->setText(core::StrInt(par.TempoLogDatiMa));
        MarkApplied(box);
    }
}

} // namespace settings
