#include "correl/correl_checks.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "correl/correl_param_rec.h"
#include "correl/vsh_file.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/win1252.h"

#include <QDir>
#include <QFileInfo>

namespace correl {

namespace {

bool rifiuta(const QString& testo) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                               core::g::TitoloProgramma);
    return false;
}

} // namespace

bool NomeOutValido(const QString& nome) {
    if (nome.isEmpty() || nome.size() > LunghezzaMaxNomeOut)
        return false;
    for (const QChar c : nome)
        if (c.unicode() < 32 || core::CarNonValidiNomeFile.contains(c))
            return false;
    return !platform::ChildPath(QStringLiteral("Sweep"), nome).isEmpty();
}

bool ControllaDatiCorrel() {
    CorrelParamRec& rec = g::CorrelParamRec;
    // A septum at 0 m or below leaves the model undefined: refused as a septum below the EUT.
    if (!(rec.AltezzaSetto > 0) || !(rec.AltezzaEUT < rec.AltezzaSetto))
        return rifiuta(QStringLiteral("EUT height must be lower than septum height"));
    for (QString& nome : rec.NomeFile) {
        nome = core::Trim(nome);
        if (nome.isEmpty())
            return rifiuta(QStringLiteral("One input file name is missing"));
    }
    rec.NomeOut = core::Trim(rec.NomeOut);
    if (rec.NomeOut.isEmpty())
        return rifiuta(QStringLiteral("OUT file name is missing"));
    if (!NomeOutValido(rec.NomeOut))
        return rifiuta(
            QStringLiteral("OUT file name is not valid: at most 36 characters, none of ") +
            core::CarNonValidiNomeFile);
    for (const QString& nome : rec.NomeFile)
        if (nome.compare(rec.NomeOut, Qt::CaseInsensitive) == 0)
            return rifiuta(QStringLiteral("OUT must differ from X, Y and Z"));
    return ControllaScanXYZ();
}

bool ControllaOutEsistente(const QString& path, const QString& nome) {
    if (path.isEmpty())
        return false;
    const QFileInfo cartella(path);
    if (QFileInfo(cartella.path()).isDir() && !QFileInfo(cartella.path()).isReadable()) {
        platform::dialogs().MsgBox(
            QStringLiteral("CANNOT FIND the Path of") + core::RTrim(nome).toUpper(),
            platform::MsgButtons::OK, platform::MsgIcon::None, core::g::TitoloProgramma);
        return false;
    }
    if (!cartella.isDir())
        return true;
    return platform::dialogs().MsgBox(
               QStringLiteral("Replace existing ") + nome + QStringLiteral("?"),
               platform::MsgButtons::YesNoDefaultNo, platform::MsgIcon::Question,
               QStringLiteral("WIN CORREL")) == platform::MsgResult::Yes;
}

void CancellaFileOut(const QString& cartellaSweep, const QString& out) {
    const QString cartella = platform::ChildPath(cartellaSweep, out);
    if (cartella.isEmpty())
        return;
    // Only inside the Sweep folder the utility works in, and never through a link.
    const core::AreaRimozione area = core::AreaRimozione::Scelta(cartellaSweep);
    core::CancellaFileSenzaErrori(area, cartella + QChar('/') + out + QStringLiteral(".ZEH"));
    for (int n = 0; n <= 9; ++n)
        core::CancellaFileSenzaErrori(area, cartella + QChar('/') + out + QStringLiteral(".RS") +
                                                core::StrInt(n));
}

void ScriviGtemOutFile(const QString& path, const QString& out) {
    const QByteArray riga = platform::ToAnsi(core::Trim(out)) + "\r\n";
    while (!core::ScriviFileIntero(path, riga))
        core::ChiediRiprovaOTermina(QStringLiteral("Cannot open file ") + QChar('\r') +
                                    QFileInfo(path).absoluteFilePath());
}

} // namespace correl
