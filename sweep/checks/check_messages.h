#pragma once

// The notices the checks before a sweep show: an OK box without a title.

#include "platform/dialogs.h"

#include <QString>

namespace sweep {

void MessaggioControllo(const QString& testo, platform::MsgIcon icona);
/// A refused or corrected setting, with the exclamation icon.
void AvvisoControllo(const QString& testo);

} // namespace sweep
