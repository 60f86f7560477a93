#pragma once

// Small disks for the tests of a full or read-only disk and of a target on another file system:
// the test runs a second time in a user and mount namespace of its own (unshare -Urm), where
// it may mount a tmpfs of the size it wants over a folder of its own. A namespace that cannot
// be made fails the test with the reason; it never skips.

#include <QString>
#include <QtGlobal>

namespace platform::testing {

/// In the test's own run: runs this same test again inside a new user and mount namespace,
/// checks that run passed, and returns false (the outer test ends there). Inside the namespace:
/// returns true, and the test goes on there.
bool RunInMountNamespace();

/// A tmpfs of `kilobytes` mounted over `folder` (inside the namespace), unmounted when it goes.
class SmallDisk {
public:
    SmallDisk(QString folder, qint64 kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Empty when mounted, else why not.
    const QString& error() const { return error_; }
    qint64 freeKilobytes() const;
    /// One file `name` in the disk's root takes all but `kilobytes` of the free space.
    bool fillLeaving(qint64 kilobytes, const QString& name = QStringLiteral("filler.bin"));
    /// The disk mounted again read-only.
    bool makeReadOnly();

private:
    QString folder_;
    QString error_;
};

} // namespace platform::testing
