#include "core/freq_tab_rec.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/panel_files.h"
#include "core/par_stand_file.h"
#include "core/scan_tab_rec.h"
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
using platform::testing::CapturedWarnings;
using platform::testing::fakeDialogs;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray panelBytes() {
    core::ParComuniRec panel;
    panel.MarcaConversione = -1;
    return core::ToBytes(panel);
}

/// A record file, the bytes of a whole one, and its reader.
struct Reader {
    const char* file;
    std::function<QByteArray()> whole;
    std::function<void(const QString&)> load;
};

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
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g::Reset();
        core::upperHooks() = {};
        g::DirBase = dir.path() + "/";
        g::ParStandRec.NomeMisura = "Untitled.ZEH";
        fakeDialogs().clear();
    }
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
        writeFile(path, whole.left(whole.size() - 1));
        {
            CapturedWarnings warnings;
            reader.load(path);
            EXPECT_TRUE(warnings.any({path, QString::number(whole.size() - 1)}))
                << warnings.all().join('\n').toStdString();
        }
        writeFile(path, whole);
        {
            CapturedWarnings warnings;
            reader.load(path);
            EXPECT_FALSE(warnings.any({path})) << "a whole file is not reported";
        }
    }
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

TEST_F(ShortRecordFiles, APanelIsShortWhenAVariableTextRunsPastTheEnd) {
    const QString path = g::DirBase + "Panels/Untitled.EAM";
    QByteArray bytes = panelBytes();
    // The last text claims 3 bytes and has 1.
    bytes[bytes.size() - 2] = 3;
    bytes.append('x');
    writeFile(path, bytes);
    CapturedWarnings warnings;
    core::CaricaFileEAM(path);
    EXPECT_TRUE(warnings.any({path}));
    EXPECT_EQ(g::ParComuniRec.varTexts.last(), "x");
}

TEST_F(ShortRecordFiles, ALongerPanelOrOptionsFileIsNotReported) {
    const QString panel = g::DirBase + "Panels/Untitled.EAM";
    const QString options = g::DirBase + "Panels/Untitled.EPN";
    writeFile(panel, panelBytes() + "tail");
    writeFile(options, core::ToBytes(core::ParStandRec{}) + "tail");
    CapturedWarnings warnings;
    core::CaricaFileEAM(panel);
    core::CaricaFileEPN(options);
    // Loading the options may log calls this test leaves uninstalled; no warning names a file.
    EXPECT_FALSE(warnings.any({panel})) << warnings.all().join('\n').toStdString();
    EXPECT_FALSE(warnings.any({options})) << warnings.all().join('\n').toStdString();
}

} // namespace
