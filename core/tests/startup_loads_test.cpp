// From the start until its load, a record of Panels/ is not saved: the save is refused and
// logged, and the file keeps every byte the operator left in it.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/startup_loads.h"
#include "core/upper_hooks.h"
#include "platform/testing/captured_warnings.h"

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
