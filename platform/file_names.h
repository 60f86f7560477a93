#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

/// A file-name pattern of the Windows listing rules, built from pieces so that only the pieces
/// the program adds act as wildcards: a name that came from a list, a file, a receiver or an
/// operator is added with literal() and matches only itself, whatever characters it holds.
/// Matching ignores case; "*.*" also matches names without a dot, and a trailing ".*" matches
/// a name with no extension.
class NamePattern {
public:
    /// The whole text acts as a pattern ("*.EAM", "*.**3"): only for texts the program builds.
    static NamePattern wild(const QString& pattern);
    /// The whole text matches literally.
    static NamePattern literal(const QString& name);

    NamePattern& addWild(const QString& pattern);
    NamePattern& addLiteral(const QString& text);

    bool matches(const QString& name) const;

private:
    struct Piece {
        QString text;
        bool wild;
    };
    QList<Piece> pieces_;
};

/// Names (not paths) of the entries of folder that match, files only or folders only, sorted
/// by name ignoring case. A missing folder gives an empty list.
QStringList ListFiles(const QString& folder, const NamePattern& pattern);
QStringList ListFolders(const QString& folder, const NamePattern& pattern);

/// The existing entry of folder whose name equals name ignoring case (the exact name is
/// preferred), as a full path; empty when there is none.
QString FindIgnoringCase(const QString& folder, const QString& name);

/// folder + "/" + name when name is a single, non-empty path component that keeps the result
/// inside folder (no separator, not "." or "..", no NUL); empty otherwise. The only way a name
/// that came from outside becomes a path.
QString ChildPath(const QString& folder, const QString& name);

/// The modification time of a file, which is a measure's date; empty when it cannot be read.
std::optional<QDateTime> ModificationTime(const QString& path);

} // namespace platform
