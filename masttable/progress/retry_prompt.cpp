/*
 * Puts a file failure to the operator and returns just when the operation is to be tried again.
 */
#include "masttable/progress/retry_prompt.h"

#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

namespace masttable {

void ChiediRiprovaOChiudiMT(const QString& testo) {
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        testo, platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation, QString());
    // An answer other than Retry ends the program.
    if (risposta == platform::MsgResult::Retry)
        return;
    rxlink::ChiudiPortaRx();
    platform::EndProgram();
}

} // namespace masttable
