/*
 * Splits paths by searching backwards for the last separator or dot. The 1-based positions double
 * as lengths: left(p) keeps the character found, and mid(p) starts just after it. A result of 0
 * then gives an empty left part or the whole text without a special case.
 */
#include "core/path_names.h"

#include "core/number_text.h"

namespace core {

namespace {

bool IsFolderSep(QChar c) {
    return c == u'\\' || c == u'/';
}

/// 1-based position of the last character that the predicate accepts, 0 when there is none.
template <typename Pred> int LastPos(const QString& text, Pred accept) {
    for (qsizetype i = text.size(); i > 0; --i) {
        if (accept(text[i - 1])) {
            return int(i);
        }
    }
    return 0;
}

/// Position of the "." that starts the extension: the last one, when no folder separator
/// follows it; 0 otherwise.
int PosPuntoEstensione(const QString& text) {
    // In "C:\v2.49\Scan" the dot is at 6 and the last separator at 9, so the result is 0.
    const int dot = PosUltimoPunto(text);
    return dot > PosUltimoBackslash(text) ? dot : 0;
}

} // namespace

int PosUltimoBackslash(const QString& text) {
    return LastPos(text, IsFolderSep);
}

int PosUltimoPunto(const QString& text) {
    return LastPos(text, [](QChar c) { return c == u'.'; });
}

QString DetNomeSenzaExt(const QString& path) {
    const int dot = PosPuntoEstensione(path);
    // A dot at position 1 starts the name itself, so the text stays whole.
    return Trim(dot >= 2 ? path.left(dot - 1) : path);
}

QString DetEstensione(const QString& path) {
    const int dot = PosPuntoEstensione(path);
    if (dot < 2) {
        return {};
    }
    // Padding or cutting gives exactly 3 characters, and Trim then removes the padding.
    return Trim(path.mid(dot).leftJustified(3, u' ', true));
}

QString DetEstensioneUCase(const QString& path) {
    const int dot = PosPuntoEstensione(path);
    // Tests for 0 rather than below 2, so ".EPN" gives "EPN" here but an empty text in
    // DetEstensione.
    if (dot == 0) {
        return path.toUpper();
    }
    return path.mid(dot).toUpper();
}

QString DetNomeFileSenzaExt(const QString& path) {
    const QString name = DetNomeSenzaExt(path);
    const int p = LastPos(name, [](QChar c) { return IsFolderSep(c) || c == u':'; });
    return name.mid(p);
}

QString DetNomeFileConExt(const QString& path) {
    return path.mid(PosUltimoBackslash(path));
}

QString DetDirDaPercorso(const QString& path) {
    const QString name = DetNomeSenzaExt(path);
    // The shortest text accepted is a bare drive such as "D:".
    if (name.size() < 2) {
        return {};
    }
    const int p = LastPos(name, [](QChar c) { return IsFolderSep(c) || c == u':'; });
    return name.left(p);
}

} // namespace core
