#include "archive/exchange/overwrite_check.h"

#include "archive/exchange/measure_folder.h"
#include "core/globals.h"
#include "core/safe_files.h"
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
    const QString cartella = CartellaMisuraSicura(nome);
    if (cartella.isEmpty())
        return false;
    if (!QFileInfo::exists(cartella)) {
        core::CreaDirSenzaErrori(cartella);
        return true;
    }
    if ((modo != 0 && risposta >= SovrascriviTutti) ||
        core::g::ParComuniRec.AvvisoSovrascrittura == 0) {
        SvuotaCartellaMisura(nome);
        return true;
    }
    if (chiedi(nome + QStringLiteral(" Exists") + QChar('\n') + QStringLiteral(" OverWrite it?"),
               platform::MsgButtons::OKCancel) != platform::MsgResult::OK)
        return false;
    SvuotaCartellaMisura(nome);
    if (modo != 0 && risposta == 0 &&
        chiedi(QStringLiteral(" Yes to OverWrite ALL?"), platform::MsgButtons::YesNo) ==
            platform::MsgResult::Yes)
        risposta = SovrascriviTutti;
    return true;
}

} // namespace archive
