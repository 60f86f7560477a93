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

/// The extensions the filters offer, each once, in their order.
QStringList estensioniOfferte(const QStringList& filtri) {
    QStringList estensioni;
    for (const QString& filtro : filtri)
        for (const QString& e : platform::FilterExtensions(filtro))
            if (!estensioni.contains(e, Qt::CaseInsensitive))
                estensioni.append(e);
    return estensioni;
}

/// "PDF", "BMP or JPG", "TXT, PDF or RTF".
QString elencoTipi(const QStringList& estensioni) {
    if (estensioni.size() < 2)
        return estensioni.join(QString());
    return estensioni.mid(0, estensioni.size() - 1).join(QStringLiteral(", ")) +
           QStringLiteral(" or ") + estensioni.constLast();
}

/// A save name of a type not written is said so, and nothing is written.
bool tipoOfferto(const QString& scelto, const QStringList& filtri, const QStringList& tipiScritti,
                 const QString& titolo, QWidget* parent) {
    const QStringList offerte = tipiScritti.isEmpty() ? estensioniOfferte(filtri) : tipiScritti;
    if (offerte.isEmpty() || platform::FiltersTakeAnyName(filtri) ||
        offerte.contains(platform::NameExtension(scelto), Qt::CaseInsensitive))
        return true;
    platform::dialogs().MsgBox(TestoTipoNonOfferto(scelto, offerte), platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation, titolo, parent);
    return false;
}

/// The standard dialog, started in the folder of nomeFile with its name proposed. A save name
/// without extension has taken that of the filter chosen; one of a type not written ends the
/// save with a message. Saving onto an existing file asks first; No shows the dialog again.
std::optional<QString> showDialog(int16_t azione, const QString& filtro, const QString& titolo,
                                  const QString& nomeFile, const QStringList& tipiScritti,
                                  QWidget* parent) {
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
        if (!chosen || chosen->isEmpty())
            return chosen;
        if (!tipoOfferto(*chosen, request.filters, tipiScritti, titolo, parent))
            return QString();
        if (!QFileInfo::exists(*chosen))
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

QString TestoTipoNonOfferto(const QString& percorso, const QStringList& tipi) {
    return percorso + QChar('\r') + QStringLiteral("Not written: the file type must be ") +
           elencoTipi(tipi);
}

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
                             QString& nomeFile, QString& nomeScelto, QWidget* parent,
                             const QStringList& tipiScritti) {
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

        const auto chosen = showDialog(azione, filtro, titolo, nomeFile, tipiScritti, parent);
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
