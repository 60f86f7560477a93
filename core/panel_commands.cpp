#include "core/panel_commands.h"

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

#include <QFile>

namespace core {

namespace {

QString panelsDir() {
    return g::DirBase + QStringLiteral("Panels/");
}

QString workingCopy() {
    return panelsDir() + QStringLiteral("Untitled") + u'.' + QStringLiteral("EAM");
}

/// The request both commands share; the panel name is trimmed and stored back.
void prepareRequest(const QString& titolo, int16_t modoLoad) {
    CreaDirSenzaErrori(panelsDir());
    LoadSaveRec& r = g::LoadSaveRec;
    r.Titolo = titolo;
    r.Estensione = QStringLiteral("EAM");
    r.Cartella = QStringLiteral("Panels/");
    QString& pannello = g::ParStandRec.NomePannello;
    pannello = Trim(pannello);
    r.NomeDefault = DetNomeFileSenzaExt(pannello);
    r.ModoLoad = modoLoad;
    r.NoneVietato = False;
    r.SoloCartelle = False;
    g::FlagChiusuraForm = True;
}

/// The chosen name, empty when the operator chose nothing.
QString askName(QWidget* parent) {
    FrmLoadSave dialog(parent);
    dialog.exec();
    return g::LoadSaveRec.NomeScelto;
}

/// Replaces the working copy with the bytes of source in one rename, so that the working copy
/// is either the old one or the whole new one.
bool copyOntoWorkingCopy(const QString& source) {
    if (source.isEmpty())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    return ScriviFileIntero(workingCopy(), bytes);
}

void copyFailed(const QString& name, QWidget* parent) {
    platform::dialogs().MsgBox(QStringLiteral("Cannot copy the panel ") + name,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               g::TitoloProgramma, parent);
}

/// The options file names the panel now in use.
void rememberPanel(const QString& path, const QString& extension) {
    g::ParStandRec.NomePannello = DetNomeFileSenzaExt(Trim(path)) + u'.' + extension;
    SalvaFileEPN(panelsDir() + g::NomeFileEPN);
}

/// The file of that name in Panels/, ignoring case as the listing did; else the exact path.
QString panelFile(const QString& nameWithExtension) {
    const QString found = platform::FindIgnoringCase(panelsDir(), nameWithExtension);
    return found.isEmpty() ? platform::ChildPath(panelsDir(), nameWithExtension) : found;
}

} // namespace

void RichiamafinestraCarica(QWidget* parent) {
    prepareRequest(QStringLiteral("Load Panels As"), True);
    const QString scelto = askName(parent);
    if (scelto.isEmpty())
        return;
    QString path = workingCopy();
    if (scelto != QStringLiteral("Untitled")) {
        const QString name = scelto + u'.' + QStringLiteral("EAM");
        path = panelFile(name);
        if (!copyOntoWorkingCopy(path)) {
            copyFailed(name, parent);
            return;
        }
    }
    CaricaFileEAM(workingCopy());
    rememberPanel(path, QStringLiteral("EAM"));
}

void RiciamafinestraSalva(QWidget* parent) {
    prepareRequest(QStringLiteral("Save Panels As"), False);
    g::TipoTabellaEditor = -1;
    const QString risposta = askName(parent);
    if (risposta.isEmpty())
        return;
    const QString path = panelFile(risposta);
    if (path.isEmpty())
        return;
    SalvaFileEAM(path);
    if (DetNomeFileSenzaExt(risposta) != QStringLiteral("Untitled")) {
        if (!copyOntoWorkingCopy(path)) {
            copyFailed(risposta, parent);
            return;
        }
        CaricaFileEAM(workingCopy());
    }
    rememberPanel(path, DetEstensione(path));
}

} // namespace core
