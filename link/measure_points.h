#pragma once

// How many points one measure may hold on the connected receiver, and the point step an IF
// bandwidth asks for.

#include <QString>
#include <cstdint>

namespace rxlink {

/// The most points of one measure: 10,000,000 while a TQ60 or TQ70 is connected
/// (`core::g::IdentitaRxRec`), else 1,000,000.
int32_t DetNumMaxPuntiMeasure();

/// A quarter of the bandwidth an IF-bandwidth text names, in MHz: its leading number read as
/// MHz when the text holds "MHz", as kHz when it holds "kHz", else as Hz ("120 kHz-C" gives
/// 0.03). A text without a number gives 0.
float CalcolaStepDaTestoRBW(const QString& testoRBW);

} // namespace rxlink
