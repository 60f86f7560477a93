#pragma once

// The file of received chunks that "/PLOTINPUT" records and "/LOADINPUT" replays: raw bytes,
// chunk after chunk, no header. It lives in DirBase + "TMP/PLOT.str" and is opened without
// following symbolic links (neither the folder TMP nor the file may be one), so that a link
// planted there cannot make the recording overwrite another file.

#include <QFile>
#include <QString>
#include <memory>

namespace rxlink {

enum class ModoFileRegistrazione {
    /// Deletes the old recording and starts a new, empty one.
    NuovoPerScrittura,
    /// From its start; a missing file is created empty.
    Lettura,
};

/// DirBase + "TMP".
QString CartellaRegistrazione();
/// DirBase + "TMP/PLOT.str".
QString PercorsoRegistrazione();

/// The open file, or null when it cannot be opened (or TMP or PLOT.str is a symbolic link).
std::unique_ptr<QFile> ApriFileRegistrazione(const QString& folder, ModoFileRegistrazione modo);

} // namespace rxlink
