/*
 * Checks that cancelling an option window can undo what the window already saved. The fixture
 * writes an options file into a temporary folder and loads it into g::ParStandRec. A test then
 * takes a snapshot in Panels/TMP.TMP, changes and saves the record, and asks for the restore. File
 * and record are compared separately, because the file holds six bytes more than the record.
 */
#include "core/globals.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "platform/testing/captured_warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace core {
namespace {

class OptionsSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        ASSERT_TRUE(dir_.isValid());
        g::DirBase = dir_.path() + "/";
        g::NomeFileEPN = "Untitled.EPN";
        // An options file as a later version may leave it, with bytes beyond the record.
        g::ParStandRec.LinkTypeRx = 0;
        g::ParStandRec.PortaCOM = 3;
        g::ParStandRec.ColoreSfondoMa = 0x00C0C0C0;
        // The six extra bytes have no field in the record, so only a comparison of the whole file
        // shows whether they outlive a save and a restore.
        write(options(), ToBytes(g::ParStandRec) + "future");
        CaricaFileEPN(options());
    }
    void TearDown() override { g::Reset(); }

    QString options() const { return g::DirBase + "Panels/Untitled.EPN"; }
    QString snapshot() const { return g::DirBase + "Panels/TMP.TMP"; }

    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    /// What an option window does before Cancel: change the record and save it.
    void changeOptions() {
        // These values differ from those SetUp stored, so a restore that does nothing cannot pass.
        g::ParStandRec.LinkTypeRx = 1;
        g::ParStandRec.ColoreSfondoMa = 0x000000FF;
        g::ParStandRec.NomePannello = QString(200, QLatin1Char('p'));
        SalvaFileEPN(options());
    }

    QTemporaryDir dir_;
};

TEST_F(OptionsSnapshotTest, CancelPutsFileAndRecordBackByteForByte) {
    const QByteArray fileBefore = read(options());
    const QByteArray recordBefore = ToBytes(g::ParStandRec);
    // A snapshot left behind by a crash must not mix into this one.
    write(snapshot(), QByteArray(3000, 'x'));

    SalvaSnapshotOpzioni();
    // Equality of the whole content also proves that none of the 3000 old bytes remain.
    EXPECT_EQ(read(snapshot()), recordBefore);
    changeOptions();
    // Without a real change on disk the comparison after the restore would prove nothing.
    ASSERT_NE(read(options()), fileBefore);
    EXPECT_TRUE(RipristinaSnapshotOpzioni());

    EXPECT_EQ(read(options()), fileBefore);
    EXPECT_EQ(ToBytes(g::ParStandRec), recordBefore);
    // Restoring leaves the snapshot in place; removing it is a separate call.
    EXPECT_TRUE(QFileInfo::exists(snapshot()));
    CancellaSnapshotOpzioni();
    EXPECT_FALSE(QFileInfo::exists(snapshot()));
}

TEST_F(OptionsSnapshotTest, WithoutAWholeSnapshotRestoreChangesNothing) {
    changeOptions();
    const QByteArray fileBefore = read(options());
    const QByteArray recordBefore = ToBytes(g::ParStandRec);

    for (const QByteArray& left : {QByteArray(), QByteArray(100, 'x')}) {
        if (left.isEmpty())
            CancellaSnapshotOpzioni();
        else
            write(snapshot(), left);

        // Created anew in each pass, so that a warning is counted for its own case.
        platform::testing::CapturedWarnings warnings;
        EXPECT_FALSE(RipristinaSnapshotOpzioni()) << left.size();

        // A missing snapshot is the normal case; a short one is logged by name.
        EXPECT_EQ(warnings.any({snapshot()}), !left.isEmpty()) << left.size();
        EXPECT_EQ(read(options()), fileBefore) << left.size();
        EXPECT_EQ(ToBytes(g::ParStandRec), recordBefore) << left.size();
    }
}

} // namespace
} // namespace core
