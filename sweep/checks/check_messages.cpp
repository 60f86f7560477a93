/*
 * Sends the notices to `platform::dialogs()`; both functions end in the same call and drop the
 * box's answer.
 */
#include "sweep/checks/check_messages.h"

namespace sweep {

void MessaggioControllo(const QString& testo, platform::MsgIcon icona) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, icona, QString());
}

void AvvisoControllo(const QString& testo) {
    MessaggioControllo(testo, platform::MsgIcon::Exclamation);
}

} // namespace sweep
