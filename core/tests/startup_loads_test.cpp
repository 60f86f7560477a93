// From the start until its load, a record of Panels/ is not saved: the save is refused and
// logged, and the file keeps every byte the operator left in it. A start on a full disk goes on
// with the records in memory and says once which could not be saved.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/record_file.h"
#include "core/startup_loads.h"
#include "core/upper_hooks.h"
#include "platform/testing/captured_warnings.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "platform/testing/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace core {
namespace {

struct Record {
    const char* file;
    void (*salva)(const QString&);
    void (*carica)(const QString&);
    void (*cambia)();
};

const Record records[] = {
    {"Untitled.EPN", SalvaFileEPN, CaricaFileEPN, [] { g::ParStandRec.PortaCOM = 7; }},
    {"Untitled.EAM", SalvaFileEAM, CaricaFileEAM, [] { g::ParComuniRec.UnitaMisura = 5; }},
    {"Motor.EST", SalvaFileScanTab, CaricaFileScanTab,
     [] { g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 30; }},
};

class StartupLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        upperHooks() = {};
        ASSERT_TRUE(dir.isValid());
        g::DirBase = dir.path() + "/";
        ASSERT_TRUE(QDir().mkpath(g::DirBase + "Panels"));
    }
    void TearDown() override { g::Reset(); }

    QString path(const Record& r) const { return g::DirBase + "Panels/" + r.file; }
    QByteArray bytes(const Record& r) const {
        QFile f(path(r));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(StartupLoadsTest, ARecordIsNotSavedBeforeItsLoadAndIsAfterIt) {
    for (const Record& r : records) {
        SCOPED_TRACE(r.file);
        const QByteArray operatore(6000, '\x11');
        QFile f(path(r));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(operatore);
        f.close();

        AwaitStartupLoads();
        {
            platform::testing::CapturedWarnings avvisi;
            r.salva(path(r));
            EXPECT_TRUE(avvisi.any({"not been loaded", path(r)}))
                << avvisi.all().join('\n').toStdString();
        }
        EXPECT_EQ(bytes(r), operatore) << "the file is untouched";

        r.carica(path(r));
        r.cambia();
        r.salva(path(r));
        EXPECT_NE(bytes(r), operatore) << "saved once loaded";
    }
}

TEST_F(StartupLoadsTest, ALoadThatCreatesTheFileCountsAsTheLoad) {
    for (const Record& r : records) {
        SCOPED_TRACE(r.file);
        AwaitStartupLoads();
        r.carica(path(r));
        ASSERT_TRUE(QFile::exists(path(r)));
        const QByteArray creato = bytes(r);
        r.cambia();
        r.salva(path(r));
        EXPECT_NE(bytes(r), creato);
    }
}

TEST_F(StartupLoadsTest, AStartOnAFullDiskGoesOnAndSaysOnceWhichRecordsWereNotSaved) {
    if (!platform::testing::RunInMountNamespace())
        return;
    using platform::MsgResult;
    using platform::testing::fakeDialogs;
    platform::testing::SmallDisk disco(g::DirBase + "Panels", 256);
    ASSERT_EQ(disco.error(), "");
    // The operator's files, then a disk with no room left.
    QStringList percorsi;
    for (const Record& r : records) {
        QFile f(path(r));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(6000, '\x11'));
        percorsi << path(r);
    }
    ASSERT_TRUE(disco.fillLeaving(0));

    // The start loads each record and saves it changed: no question stops it.
    AwaitStartupLoads();
    for (const Record& r : records) {
        r.carica(path(r));
        r.cambia();
        r.salva(path(r));
        EXPECT_EQ(bytes(r), QByteArray(6000, '\x11')) << r.file;
    }
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    fakeDialogs().expectMsgBox("Cannot write file \r" + percorsi.join('\r') + "\rDisk full\r",
                               MsgResult::OK);
    EndStartup();
    EndStartup();
    EXPECT_EQ(fakeDialogs().calls().size(), 1) << "said once";
    EXPECT_EQ(g::ParStandRec.PortaCOM, 7) << "the records go on in memory";

    // A record told of is tried again and only logged; any other still asks.
    {
        platform::testing::CapturedWarnings avvisi;
        records[0].salva(path(records[0]));
        EXPECT_TRUE(avvisi.any({"kept in memory", path(records[0])}));
    }
    fakeDialogs().expectMsgBox("Cannot write file \r" + g::DirBase + "Panels/Other.EPN\rDisk full",
                               MsgResult::Cancel);
    EXPECT_THROW(SalvaRecord(g::DirBase + "Panels/Other.EPN", "other"),
                 platform::testing::ProgramEnded);

    // Room again: the next save writes the record, which is then no longer kept.
    ASSERT_TRUE(QFile::remove(g::DirBase + "Panels/filler.bin"));
    records[0].salva(path(records[0]));
    EXPECT_NE(bytes(records[0]), QByteArray(6000, '\x11'));
    EXPECT_FALSE(g::UnsavedRecords.kept.contains(path(records[0])));
}

TEST_F(StartupLoadsTest, OutsideAStartNothingAwaitsALoad) {
    AwaitStartupLoads();
    g::Reset();
    g::DirBase = dir.path() + "/";
    for (const Record& r : records) {
        SCOPED_TRACE(r.file);
        r.salva(path(r));
        EXPECT_TRUE(QFile::exists(path(r)));
    }
}

} // namespace
} // namespace core
