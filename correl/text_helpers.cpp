/*
 * Turns names and paths typed or passed by the user into the forms the correlation works with, and
 * deletes a named file in the current folder. The name helpers build on each other: the base name
 * is cut and lower-cased first, and the file name is then taken from that result. Both slash kinds
 * count as separators on each platform.
 */
#include "correl/text_helpers.h"

#include "core/guarded_removal.h"
#include "core/number_text.h"
#include "platform/file_names.h"

#include <QDir>

namespace correl {

namespace {

bool separatore(QChar c) {
    return c == QChar('\\') || c == QChar('/');
}

} // namespace

QString AggiungiBackslash(const QString& testo) {
    // Trimmed first, so blanks after a separator do not lead to a second one. Empty text gives
    // "/".
    const QString t = core::Trim(testo);
    if (!t.isEmpty() && separatore(t.back()))
        return t;
    return t + QChar('/');
}

QString DetNomeBase(const QString& testo) {
    const qsizetype p = testo.indexOf(QChar('.')) + 1;
    // p is 0 without a point and 1 when the point comes first; neither leaves a base to cut.
    if (p < 2)
        return core::Trim(testo);
    return core::Trim(testo.left(1) + testo.mid(1, p - 2).toLower());
}

// Lower-casing comes before the path is cut, so "D:\Runs\XAB.RS0" becomes "D:\runs\xab" and gives
// "xab", while "XAB.RS0" alone gives "Xab".
QString DetNomeFileDaPath(const QString& testo) {
    const QString s = DetNomeBase(testo);
    if (s.size() < 2)
        return {};
    // Without a separator this stays -1, and the whole base is returned.
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (separatore(s[i]) || s[i] == QChar(':'))
            ultimo = i;
    return s.mid(ultimo + 1);
}

void CancellaFileSeEsiste(const QString& nome) {
    const QString cartella = QDir::currentPath();
    const QString path = platform::ChildPath(cartella, nome);
    if (path.isEmpty())
        return;
    // A refused or failed removal is only logged; the caller is not told.
    if (const core::EsitoRimozione esito =
            core::RimuoviFileInArea(core::AreaRimozione::Scelta(cartella), path);
        !esito)
        qWarning("Cannot delete %s", qPrintable(esito.motivo));
}

std::optional<QString> CartellaIintDir(const QStringList& argomenti) {
    static const QString chiave = QStringLiteral("IintDir=");
    for (const QString& argomento : argomenti) {
        if (!argomento.startsWith(chiave))
            continue;
        QString cartella = argomento.mid(chiave.size());
        // The length check keeps a lone "/" as the root folder. An argument with nothing after the
        // key gives an empty text, not nullopt.
        if (cartella.size() > 1 && separatore(cartella.back()))
            cartella.chop(1);
        return cartella;
    }
    return std::nullopt;
}

} // namespace correl
