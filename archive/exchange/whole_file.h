#pragma once

// A file that an import or a download writes, through the program's one writer
// (platform/atomic_file.h): built as a temporary and given its own name only once it is whole,
// so that a program killed while it writes never leaves a half-written file under the name of a
// measure file, nor a temporary in the measure folder.

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace archive {

class FileIntero {
public:
    explicit FileIntero(QString path) : file_(std::move(path)) {}

    /// Opens the temporary file; false when none can be made.
    bool apri() { return file_.open(); }
    /// Appends; false once a write failed.
    bool scrivi(const QByteArray& bytes) { return file_.write(bytes); }
    /// Syncs and puts the file in place of any file of its name, with the modification time
    /// `modifica` when it is valid; false, with nothing in place, when a write or the rename
    /// failed. Not completed, the temporary file goes.
    bool completa(const QDateTime& modifica = {}) { return file_.commit(modifica); }

    QString errore() const { return file_.result().cause(); }

private:
    platform::WholeFile file_;
};

} // namespace archive
