#pragma once

// The receiver's identification as the waterfall files record it (`TestoIdentRx`), taken from
// the receiver's identification reply.

#include <QString>

namespace shell {

/// The receiver's own name in its identification reply, between "=" and " -" ("VR41-FW" of
/// "IDN=VR41-FW - 2.13 ..."), cut at a line end, trimmed, at most 10 characters.
QString IdentRxWaterfall(const QString& rispostaIDN);

} // namespace shell
