#include "platform/file_names.h"

namespace platform {

namespace {

enum class Kind { Char, AnyOne, AnyRun };

struct Token {
    Kind kind;
    QChar ch;
    bool wild; ///< from a wild piece: only there may a "." match a missing extension
};

bool sameChar(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

/// Greedy match with one backtrack point per star: linear for the patterns the program builds.
bool matchTokens(const QList<Token>& tokens, QStringView name) {
    qsizetype t = 0, n = 0;
    qsizetype starToken = -1, starName = 0;
    while (n < name.size()) {
        if (t < tokens.size() && tokens[t].kind == Kind::AnyRun) {
            starToken = t++;
            starName = n;
        } else if (t < tokens.size() &&
                   (tokens[t].kind == Kind::AnyOne || sameChar(tokens[t].ch, name[n]))) {
            ++t;
            ++n;
        } else if (starToken >= 0) {
            t = starToken + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t].kind == Kind::AnyRun)
        ++t;
    return t == tokens.size();
}

} // namespace

NamePattern NamePattern::wild(const QString& pattern) {
    return NamePattern().addWild(pattern);
}

NamePattern NamePattern::literal(const QString& name) {
    return NamePattern().addLiteral(name);
}

NamePattern& NamePattern::addWild(const QString& pattern) {
    pieces_.append({pattern, true});
    return *this;
}

NamePattern& NamePattern::addLiteral(const QString& text) {
    pieces_.append({text, false});
    return *this;
}

bool NamePattern::matches(const QString& name) const {
    QList<Token> tokens;
    for (const Piece& piece : pieces_) {
        for (const QChar ch : piece.text) {
            if (piece.wild && ch == QLatin1Char('*'))
                tokens.append({Kind::AnyRun, ch, true});
            else if (piece.wild && ch == QLatin1Char('?'))
                tokens.append({Kind::AnyOne, ch, true});
            else
                tokens.append({Kind::Char, ch, piece.wild});
        }
    }
    if (matchTokens(tokens, name))
        return true;

    // Windows lets a wild "." followed only by stars match the end of a name with no
    // extension: "*.*" lists every name, "Scan.*" also finds "Scan".
    qsizetype end = tokens.size();
    while (end > 0 && tokens[end - 1].kind == Kind::AnyRun)
        --end;
    if (end == tokens.size() || end == 0)
        return false;
    const Token& dot = tokens[end - 1];
    if (!dot.wild || dot.kind != Kind::Char || dot.ch != QLatin1Char('.'))
        return false;
    tokens.resize(end - 1);
    return matchTokens(tokens, name);
}

} // namespace platform
