/*
 * Decides whether a measure may be written and, if so, leaves its folder ready and cleared. Every
 * path that returns true has gone through `prepara`; a refusal leaves the folder untouched. The
 * caller keeps `risposta` between the measures of a batch, which carries the overwrite-all answer
 * forward.
 */
#include "archive/exchange/overwrite_check.h"

#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "core/globals.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QString>

namespace archive {

namespace {

platform::MsgResult chiedi(const QString& testo, platform::MsgButtons pulsanti) {
    return platform::dialogs().MsgBox(testo, pulsanti, platform::MsgIcon::Question,
                                      core::g::TitoloProgramma);
}

} // namespace

bool ControllaSovrascritturaMisura(int16_t modo, int16_t& risposta, const QString& nome) {
    if (modo == 0)
        risposta = 0;
    const QString n = NomeCartellaMisura(nome);
    if (n.isEmpty())
        return false;
    // The measure is written into a folder of the archive: a link of that name goes alone.
    const auto prepara = [&n] {
        QString motivo;
        if (!PreparaCartellaMisura(n, motivo)) {
            AvvisoScambio(motivo);
            return false;
        }
        // Clearing must follow the preparation: it does nothing while a link stands in the
        // folder's place.
        SvuotaCartellaMisura(n);
        return true;
    };
    const QFileInfo esistente(core::g::DirBase + QStringLiteral("Sweep/") + n);
    // `exists()` is false for a dangling link, so the second test makes that case count as
    // existing and reach the question.
    if (!esistente.exists() && !esistente.isSymLink())
        return prepara();
    if ((modo != 0 && risposta >= SovrascriviTutti) ||
        core::g::ParComuniRec.AvvisoSovrascrittura == 0)
        return prepara();
    if (chiedi(nome + QStringLiteral(" Exists") + QChar('\n') + QStringLiteral(" OverWrite it?"),
               platform::MsgButtons::OKCancel) != platform::MsgResult::OK)
        return false;
    if (!prepara())
        return false;
    // Answering No leaves `risposta` at 0, so the next existing measure brings both questions
    // again.
    if (modo != 0 && risposta == 0 &&
        chiedi(QStringLiteral(" Yes to OverWrite ALL?"), platform::MsgButtons::YesNo) ==
            platform::MsgResult::Yes)
        risposta = SovrascriviTutti;
    return true;
}

} // namespace archive
