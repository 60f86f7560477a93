#include "core/common_dialog.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/ultimi_percorsi.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace core {

namespace {

/// Longest name the program accepts from the dialog, extension included.
constexpr int16_t MaxLunghezzaNome = 200;

/// A remembered folder that is gone (an unplugged drive, a removed share) is not proposed.
bool reachableFolder(const QString& folder) {
    return Trim(folder).isEmpty() || QFileInfo(folder).isDir();
}

/// The standard dialog, started in the folder of nomeFile with its name proposed. Saving onto
/// an existing file asks first; No shows the dialog again on the same name.
std::optional<QString> showDialog(int16_t azione, const QString& filtro, const QString& titolo,
                                  const QString& nomeFile, QWidget* parent) {
    platform::FileDialogRequest request;
    request.title = titolo;
    request.filters = FileDialogFilters(filtro);
    request.folder = DetDirDaPercorso(nomeFile);
    if (request.folder.isEmpty())
        request.folder = g::DirBase;
    request.fileName = DetNomeFileConExt(nomeFile);
    auto& dialogs = platform::dialogs();
    if (azione != CommonDialogSave)
        return dialogs.OpenFile(request, parent);
    for (;;) {
        const auto chosen = dialogs.SaveFile(request, parent);
        if (!chosen || chosen->isEmpty() || !QFileInfo::exists(*chosen))
            return chosen;
        const auto answer = dialogs.MsgBox(
            DetNomeFileConExt(*chosen) + QStringLiteral(" already exists.") + QChar('\r') +
                QStringLiteral("Do you want to replace it?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, titolo, parent);
        if (answer == platform::MsgResult::Yes)
            return chosen;
        request.folder = DetDirDaPercorso(*chosen);
        request.fileName = DetNomeFileConExt(*chosen);
    }
}

QString endOfDialog(const QString& result) {
    QDir::setCurrent(g::DirBase);
    return result;
}

} // namespace

QStringList FileDialogFilters(const QString& filtro) {
    QStringList parts = filtro.split(QLatin1Char('|'));
    while (!parts.isEmpty() && Trim(parts.constLast()).isEmpty())
        parts.removeLast();
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = Trim(parts[i]);
        const QString pattern = i + 1 < parts.size() ? Trim(parts[i + 1]) : QString();
        if (pattern.isEmpty()) {
            filters.append(description);
            continue;
        }
        // Qt reads the patterns from the brackets, so they must be the pattern's own.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = Trim(description.left(open));
        }
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

QString RichiamaCommonDialog(int16_t azione, const QString& filtro, const QString& titolo,
                             QString& nomeFile, QString& nomeScelto, QWidget* parent) {
    // The extension of the proposal; it keeps its value from one pass to the next.
    QString e;
    for (;;) {
        CaricaFilePTH();
        const QString r = Trim(g::UltimiPercorsiRec.Percorso[PathSlotCommonDialog]);
        if (!r.isEmpty()) {
            const QString f = DetDirDaPercorso(r);
            if (reachableFolder(f) && !Trim(f).isEmpty()) {
                QString n;
                if (azione == CommonDialogOpen && DetEstensione(r) == DetEstensione(nomeFile)) {
                    // The file last chosen is proposed again.
                    n = DetNomeFileSenzaExt(r);
                    e = DetEstensione(r);
                } else {
                    n = DetNomeFileSenzaExt(nomeFile);
                    e = DetEstensione(nomeFile);
                }
                if (e != QLatin1String("CKR"))
                    nomeFile = e.isEmpty() ? f + n : f + n + QLatin1Char('.') + e;
            }
        }

        const auto chosen = showDialog(azione, filtro, titolo, nomeFile, parent);
        if (!chosen || chosen->isEmpty())
            return endOfDialog({});
        const QString c = *chosen;

        if (e != QLatin1String("CKR")) {
            g::UltimiPercorsiRec.Percorso[PathSlotCommonDialog] =
                c.leftJustified(UltimiPercorsiSlotLength, QLatin1Char(' '), true);
            SalvaFilePTH();
        }
        nomeScelto = RTrim(c.mid(Trim(DetDirDaPercorso(c)).size()));

        const QString titoloFile = DetNomeFileConExt(c);
        const QString l = ControllaLunghezzaNomeFile(titoloFile, azione, MaxLunghezzaNome);
        if (l.isEmpty())
            return endOfDialog({});
        if (l == titoloFile) {
            if (!ControllaNomeFileValido(nomeScelto, titolo))
                continue;
            return endOfDialog(c);
        }
        // A shortened save name: proposed again in the chosen folder.
        e = DetEstensione(l);
        nomeFile = DetDirDaPercorso(c) + DetNomeSenzaExt(l) + QLatin1Char('.') + e;
    }
}

} // namespace core
