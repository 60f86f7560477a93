/*
 * Passes a failed write's path, cause and opening words to platform::WriteFailureText and shows
 * the resulting text in one OK box, ignoring the answer.
 */
#include "core/export_failure.h"

#include "core/globals.h"
#include "platform/dialogs.h"

namespace core {

void AvvisoNonScritto(const QString& percorso, const platform::WriteResult& esito, QWidget* owner,
                      const QString& testa) {
    platform::dialogs().MsgBox(platform::WriteFailureText(percorso, esito, testa),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               g::TitoloProgramma, owner);
}

} // namespace core
