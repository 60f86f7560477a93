#pragma once

// A file that an import or a download writes: built under a temporary name in its folder and
// given its own name only once it is whole, so that a program killed while it writes never
// leaves a half-written file under the name of a measure file.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryFile>

namespace archive {

class FileIntero {
public:
    explicit FileIntero(QString path);
    /// Not given its name: the temporary file goes.
    ~FileIntero();
    FileIntero(const FileIntero&) = delete;
    FileIntero& operator=(const FileIntero&) = delete;

    /// Opens the temporary file; false when the folder takes none.
    bool apri();
    /// Appends; false once a write failed.
    bool scrivi(const QByteArray& bytes);
    /// Flushes and puts the file in place of any file of its name, with the modification time
    /// `modifica` when it is valid; false, with nothing in place, when a write or the rename
    /// failed.
    bool completa(const QDateTime& modifica = {});

    QString errore() const;

private:
    QString path_;
    QTemporaryFile temp_;
    bool fallito_ = false;
};

} // namespace archive
