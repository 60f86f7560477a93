/*
 * Covers record files that end too early: the readers log the path and the size found, open no
 * dialog and, for the options and the panel, complete the record with the values of a new one. The
 * tests write bytes into a temporary program folder, run a reader and then look at the captured
 * warnings, the recorded dialog calls and the global records. Those globals are shared, so the
 * fixture resets them around each test and points g::DirBase at its own folder.
 */
#include "core/freq_tab_rec.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/scan_tab_rec.h"
#include "core/tests/ole_colours.h"
#include "core/tests/record_bytes.h"
#include "core/ultimi_percorsi.h"
#include "core/upper_hooks.h"
#include "platform/testing/captured_warnings.h"
#include "platform/testing/fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace g = core::g;
using core::testing::PutF32;
using core::testing::PutF64;
using core::testing::PutI16;
using core::testing::PutI32;
using platform::testing::CapturedWarnings;
using platform::testing::fakeDialogs;

// Creates the missing folders and replaces earlier content, so one path can serve for a cut file
// and then for a whole one. A failed ASSERT here ends this helper and not the calling test.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray panelBytes() {
    core::ParComuniRec panel;
    // -1 marks the current layout, the value a new panel has too.
    panel.MarcaConversione = -1;
    return core::ToBytes(panel);
}

/// A record file, the bytes of a whole one, and its reader.
struct Reader {
    const char* file;
    std::function<QByteArray()> whole;
    std::function<void(const QString&)> load;
};

// Pairs the readers with files to cut. The sweep header is a scan table followed by a panel, so
// losing its last byte shortens the panel part. CaricaFilePTH takes no path and its lambda drops
// the argument; it must arrive at Panels/Untitled.PTH under g::DirBase by itself, or the expected
// warning would name another file.
std::vector<Reader> readers() {
    return {
        {"Panels/Untitled.EPN", [] { return core::ToBytes(core::ParStandRec{}); },
         core::CaricaFileEPN},
        {"Panels/Untitled.EAM", panelBytes, core::CaricaFileEAM},
        {"Panels/A.EST", [] { return core::ToBytes(core::ScanTabRec{}); }, core::CaricaFileScanTab},
        {"Sweep/Untitled/Untitled.ZEH",
         [] { return core::ToBytes(core::ScanTabRec{}) + panelBytes(); }, core::CaricaHeaderSweep},
        {"Mast-Table/A.FTM", [] { return core::ToBytes(core::FreqTabMTRec{}); },
         core::CaricaFileFTM},
        {"Table/A.VSF", [] { return core::ToBytes(core::FreqTabRec{}); }, core::CaricaFileVSF},
        {"Panels/Untitled.PTH", [] { return core::ToBytes(core::UltimiPercorsiRec{}); },
         [](const QString&) { core::CaricaFilePTH(); }},
    };
}

class ShortRecordFiles : public ::testing::Test {
protected:
    // The reset comes first because the values set after it must survive. An invalid temporary
    // folder is a fatal failure, and GoogleTest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g::Reset();
        core::upperHooks() = {};
        g::DirBase = dir.path() + "/";
        g::ParStandRec.NomeMisura = "Untitled.ZEH";
        fakeDialogs().clear();
    }
    // The folder is deleted with the fixture, after this runs, so no later test may inherit a
    // DirBase that points to it.
    void TearDown() override {
        core::upperHooks() = {};
        g::Reset();
    }

    QTemporaryDir dir;
};

TEST_F(ShortRecordFiles, EveryReaderLogsATruncatedFileByNameAndGoesOnWithoutABox) {
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.file);
        const QString path = g::DirBase + reader.file;
        const QByteArray whole = reader.whole();
        // The last byte missing: only the end of the record is lost.
        writeWhole(path, whole.left(whole.size() - 1));
        {
            // The inner scope limits the capture to one load, so the warning about the cut file
            // cannot count against the whole one.
            CapturedWarnings warnings;
            reader.load(path);
            EXPECT_TRUE(warnings.any({path, QString::number(whole.size() - 1)}))
                << warnings.all().join('\n').toStdString();
        }
        writeWhole(path, whole);
        {
            CapturedWarnings warnings;
            reader.load(path);
            EXPECT_FALSE(warnings.any({path})) << "a whole file is not reported";
        }
    }
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

// The panel ends with the two-byte length of its last text, zero in a default panel. Setting the
// low byte to 3 and appending one byte gives a text two bytes short; the reader keeps the one byte
// it finds, "x", and still logs the file.
TEST_F(ShortRecordFiles, APanelIsShortWhenAVariableTextRunsPastTheEnd) {
    const QString path = g::DirBase + "Panels/Untitled.EAM";
    QByteArray bytes = panelBytes();
    // The last text claims 3 bytes and has 1.
    bytes[bytes.size() - 2] = 3;
    bytes.append('x');
    writeWhole(path, bytes);
    CapturedWarnings warnings;
    core::CaricaFileEAM(path);
    EXPECT_TRUE(warnings.any({path}));
    EXPECT_EQ(g::ParComuniRec.varTexts.last(), "x");
}

TEST_F(ShortRecordFiles, ALongerPanelOrOptionsFileIsNotReported) {
    const QString panel = g::DirBase + "Panels/Untitled.EAM";
    const QString options = g::DirBase + "Panels/Untitled.EPN";
    writeWhole(panel, panelBytes() + "tail");
    writeWhole(options, core::ToBytes(core::ParStandRec{}) + "tail");
    CapturedWarnings warnings;
    core::CaricaFileEAM(panel);
    core::CaricaFileEPN(options);
    // Loading the options may log calls this test leaves uninstalled; no warning names a file.
    EXPECT_FALSE(warnings.any({panel})) << warnings.all().join('\n').toStdString();
    EXPECT_FALSE(warnings.any({options})) << warnings.all().join('\n').toStdString();
}

using core::testing::Rgb;

// The fields lie without padding: four colours of 4 bytes and three 16-bit numbers make 22 bytes,
// and 15 of the 42 reserved bytes follow, which gives 37. The cut thus falls inside a field.
TEST_F(ShortRecordFiles, ACutOptionsFileTakesTheColoursOfANewOneBeyondItsEnd) {
    // The window style and 15 bytes of the reserved area after it, as the file layout places
    // them.
    QByteArray bytes(37, '\0');
    PutI32(bytes, 0, Rgb(1, 2, 3));
    PutI32(bytes, 4, Rgb(4, 5, 6));
    PutI16(bytes, 8, 1);
    PutI32(bytes, 10, Rgb(7, 8, 9));
    PutI32(bytes, 14, Rgb(10, 11, 12));
    PutI16(bytes, 18, 5);
    PutI16(bytes, 20, 2);
    bytes.replace(22, 15, QByteArray(15, 'r'));
    const QString path = g::DirBase + "Panels/Untitled.EPN";
    writeWhole(path, bytes);

    CapturedWarnings warnings;
    core::CaricaFileEPN(path);

    const core::ParStandRec& r = g::ParStandRec;
    EXPECT_EQ(r.ColoreInizioPulsanti, Rgb(1, 2, 3));
    EXPECT_EQ(r.ColoreFinePulsanti, Rgb(4, 5, 6));
    EXPECT_EQ(r.StilePulsanti, 1);
    EXPECT_EQ(r.ColoreInizioEtichette, Rgb(7, 8, 9));
    EXPECT_EQ(r.ColoreFineEtichette, Rgb(10, 11, 12));
    EXPECT_EQ(r.StileEtichette, 5);
    EXPECT_EQ(r.OpzioneEtichette, 2);
    // A field cut in the middle keeps the bytes it got and is filled up with zeros: 15 + 27 = 42.
    EXPECT_EQ(r.reserved22, QByteArray(15, 'r') + QByteArray(27, '\0'));
    // Beyond the end: what a first start writes.
    EXPECT_EQ(r.LinkTypeRx, 1);
    EXPECT_EQ(r.PortaCOM, 0);
    EXPECT_EQ(r.QualitaJPG, 0);
    EXPECT_EQ(r.NomePannello, QString(200, QChar(0)));
    EXPECT_EQ(r.ColoreSfondoMa, Rgb(192, 192, 192));
    EXPECT_EQ(r.ColoreEtichetteMa, 0);
    EXPECT_EQ(r.ColoreBarMeterMa, int32_t(0x8000000F));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.ColoreMaxHoldAn[i], Rgb(128, 0, 0)) << i;
        EXPECT_EQ(r.ColoreSfondoGrafico[i], Rgb(212, 224, 235)) << i;
        EXPECT_EQ(r.ColoreEtichetteGrafico[i], Rgb(0, 0, 170)) << i;
        EXPECT_EQ(r.ColoreGriglia[i], Rgb(164, 164, 255)) << i;
        EXPECT_EQ(r.ColoreSottoGriglia[i], Rgb(195, 192, 192)) << i;
        EXPECT_EQ(r.ColoreGrigliaTratteggiata[i], Rgb(164, 164, 255)) << i;
    }
    EXPECT_EQ(r.ColoreDetRif[0], Rgb(244, 151, 23));
    EXPECT_EQ(r.ColoreDetRif[11], Rgb(53, 57, 106));
    EXPECT_EQ(r.ColoreDetConfronto[7], Rgb(140, 0, 0));
    EXPECT_EQ(r.ColoreLimit[0], Rgb(255, 0, 0));
    EXPECT_EQ(r.ColoreLimit[15], Rgb(255, 0, 255));
    EXPECT_EQ(r.ColoreLimit[6], 0);
    EXPECT_EQ(r.ColoreLimit[19], 0);

    EXPECT_TRUE(warnings.any({path, "37"})) << warnings.all().join('\n').toStdString();
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes) << "loading writes nothing";
}

// FreqMa occupies bytes 642 to 649, so it is complete in a file of 700 bytes, while the layout
// mark is missing and has to come from a new panel.
TEST_F(ShortRecordFiles, ACutPanelTakesTheValuesOfANewOneBeyondItsEnd) {
    // The Analyzer settings and the Manual frequency, cut before the layout mark at 2536.
    QByteArray bytes(700, '\0');
    PutF64(bytes, 0, 0.15);
    PutF64(bytes, 8, 30.0);
    PutI16(bytes, 16, 3);
    PutF32(bytes, 18, 50.0f);
    PutF64(bytes, 642, 100.5);
    const QString path = g::DirBase + "Panels/Untitled.EAM";
    writeWhole(path, bytes);
    g::ParComuniRec.UnitaMisura = 4; // the record in memory lends nothing

    CapturedWarnings warnings;
    core::CaricaFileEAM(path);

    const core::ParComuniRec& r = g::ParComuniRec;
    EXPECT_EQ(r.FreqStartAn, 0.15);
    EXPECT_EQ(r.FreqStopAn, 30.0);
    EXPECT_EQ(r.DetectorAn, 3);
    EXPECT_EQ(r.HoldTimeAn, 50.0f);
    EXPECT_EQ(r.FreqMa, 100.5);
    // Beyond the end: a new panel, which is of the current layout, so the dynamics stays.
    EXPECT_EQ(r.MarcaConversione, -1);
    EXPECT_EQ(r.Dinamica, 0);
    // A new panel has 1 here; the 4 put in memory before the load would show if the reader left
    // missing fields alone.
    EXPECT_EQ(r.UnitaMisura, 1);
    EXPECT_EQ(r.UnitaTabella, 1);
    EXPECT_EQ(r.AvvisoSovrascrittura, -1);
    EXPECT_EQ(r.ControlloDimArchivio, -1);
    EXPECT_EQ(r.InsertionLossDefault, 2.0f);
    EXPECT_EQ(r.ParGenImp1, 25);
    EXPECT_EQ(r.ParGenImp2, 100);
    EXPECT_EQ(r.ParGenImp3, 25);
    EXPECT_EQ(r.NumeroPicchi, 0);

    EXPECT_TRUE(warnings.any({path, "700"})) << warnings.all().join('\n').toStdString();
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

} // namespace
