#pragma once

// The one writer of every file the program writes whole: records, exports, texts, pictures, PDF
// and RTF documents, the files of an import or a download. The new content is built as a
// temporary file and put in place of its target in one step once it is whole, so that whatever
// ends the program meanwhile the target is the old file or the new one whole, and a failed write
// leaves the old file as it was.
//
// Where the temporary lies: in the program's private temporary folder when that folder is on the
// target's file system (renamed over the target; a kill leaves it there, for the next start to
// sweep); elsewhere an unnamed file in the target's folder (O_TMPFILE), linked in when whole.
// Only where the file system has no unnamed files, or for the instant between the link and the
// rename over an existing target, does a hidden name of its own (".name." and 16 hex digits,
// created exclusively, never one that exists) stand beside the target: beside it, no name but
// the target's own is ever written or removed.
//
// A target that is a link is replaced by the file, its old target untouched. The new file takes
// the permission bits of the file it replaces (a new one those of the process's umask). A target
// that another program holds (a lock on it, as office programs and viewers take on the files
// they have open) is left alone and told as held.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace platform {

/// What a write came to.
struct WriteResult {
    enum class Fault {
        None,
        /// The file could not be made: a missing folder, no permission, a read-only disk.
        Open,
        /// The content did not reach the disk whole, or could not be put in place.
        Write,
        /// Another program holds the target.
        HeldOpen,
    };
    Fault fault = Fault::None;
    /// The system's error number of the failure; 0 when it gave none (a write that stopped
    /// short without one).
    int error = 0;

    explicit operator bool() const { return fault == Fault::None; }
    /// The system said the disk or the quota is full.
    bool diskFull() const;
    /// "Disk full", "Is already open", or the system's text of the error ("No such file or
    /// directory" ...); empty for a success.
    QString cause() const;
};

/// The operator's message for a failed write of `path`: "<path> CR Is already open" for a
/// target another program holds, else `head` + path, and on a new line the cause when the
/// system gave one.
QString WriteFailureText(const QString& path, const WriteResult& result,
                         const QString& head = QStringLiteral("Cannot write file "));

/// The program's private temporary folder; empty (the default) for none, and then every
/// temporary is an unnamed file in its target's folder.
void SetTemporaryFolder(const QString& folder);
QString TemporaryFolder();

/// A file written whole: open, write as often as needed, commit. Destroyed without a commit (or
/// after a failure), it leaves the target as it was and its temporary gone.
class WholeFile {
public:
    explicit WholeFile(QString target);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    /// Makes the temporary; false (see `result`) when it cannot be made or the target is held.
    bool open();
    /// Appends; false once a write failed (later writes are dropped).
    bool write(QByteArrayView bytes);
    /// Syncs the content and puts it in place of the target, with the modification time
    /// `modified` when that is valid. False, the target as it was, when anything failed.
    bool commit(const QDateTime& modified = {});
    /// Drops what was written; the target stays as it was.
    void discard();

    const WriteResult& result() const { return result_; }
    const QString& target() const { return target_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    bool fail(WriteResult::Fault fault, int error);
    bool openBeside();
    bool placeNamed();
    bool placeUnnamed();
    bool moveBeside();
    void closeAll();

    QString target_;
    QByteArray name_;   // the target's file name
    int folderFd_ = -1; // the target's folder
    int fd_ = -1;       // the temporary
    int temporaryDirFd_ = -1;
    QByteArray temporaryName_; // empty for an unnamed temporary
    bool inPrivateFolder_ = false;
    WriteResult result_;
};

/// `bytes` as the whole of `path`.
WriteResult WriteWholeFile(const QString& path, QByteArrayView bytes);

/// `record` at offset 0 of `path`; bytes an existing file holds beyond the record's length are
/// carried over. An existing file that cannot be read fails the write (its tail would be lost).
WriteResult ReplaceRecordFile(const QString& path, const QByteArray& record);

} // namespace platform
