// The parameter file "DEFAULT.PCR": its bytes as the layout gives them, the older layout
// converted and written back, a file of another length loaded only on Yes, damaged option
// indexes, and a save that replaces the file whole or asks Retry and Cancel.

#include "correl/correl_param_rec.h"
#include "correl/param_file.h"
#include "correl/tests/measure_bytes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"

#include <QDir>
#include <QTemporaryDir>

namespace correl {
namespace {

using correl_testing::Bytes;
using correl_testing::ReadFile;
using correl_testing::WriteFile;
using platform::MsgResult;
using platform::testing::fakeDialogs;

namespace pcr {
// Byte offsets of the current layout. The folder takes 400 bytes and the four names 200 each, the
// two spare texts 40 each, then come two 16-bit options and two singles, the last ending at byte
// 1292.
constexpr int Cartella = 0, X = 400, Y = 600, Z = 800, Out = 1000, Riserva1 = 1200, Riserva2 = 1240,
              Altezza = 1280, Distanza = 1282, Eut = 1284, Setto = 1288;
} // namespace pcr

// Fixture that makes a temporary folder the current one, because the parameter file is loaded and
// saved by name alone. Every test starts from the default record, and file() gives the full path
// for checking what is on disk.
class ParamFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Read before the change of folder, so that TearDown can return to it.
        precedente = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // The record is global. It is cleared first, so that a field which the defaults do not set
        // cannot keep a value from an earlier test.
        g::CorrelParamRec = {};
        ImpostaDefaultPCR(g::CorrelParamRec, QDir::currentPath());
    }
    // Runs before the members are destroyed, so the temporary folder is no longer the current one
    // when it is removed.
    void TearDown() override { QDir::setCurrent(precedente); }

    QString file() const { return dir.path() + "/DEFAULT.PCR"; }

    /// The defaults as the layout holds them: the folder, OUT "correlated", 1-4 m, 3 m, 0.8 m
    /// and 1 m, the names blank and the spare texts never filled.
    Bytes predefiniti() const {
        // The bytes start as zeros. That already gives both option indexes their first choice, and
        // leaves the spare texts as zeros instead of blanks.
        Bytes b(CorrelParamRec::Size);
        b.text(pcr::Cartella, 400, dir.path().toLatin1());
        // An empty text still writes 200 blanks, which is how an unset name is stored.
        for (int at : {pcr::X, pcr::Y, pcr::Z})
            b.text(at, 200, "");
        b.text(pcr::Out, 200, "correlated");
        b.f32(pcr::Eut, 0.8f);
        b.f32(pcr::Setto, 1.0f);
        return b;
    }

    QTemporaryDir dir;
    QString precedente;
};

TEST_F(ParamFileTest, TheDefaultsAreSavedAsTheLayoutGivesThem) {
    SalvaFilePCR(CorrelParamFile);
    EXPECT_EQ(ReadFile(file()), predefiniti().bytes());
}

TEST_F(ParamFileTest, AMissingFileLoadsNothingAndWritesNothing) {
    // A copy taken beforehand shows that a load without a file changes no field.
    const CorrelParamRec prima = g::CorrelParamRec;
    CaricaFilePCR(CorrelParamFile);
    EXPECT_EQ(g::CorrelParamRec, prima);
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(ParamFileTest, AnOlderFileIsConvertedWrittenBackAndItsNamesComeBackUnchanged) {
    // 36 characters fill the older name field to its last byte, so a conversion that drops the
    // final character or expects a closing blank would show.
    const QByteArray lungo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // In the older layout the names are 36 bytes long, which puts Y at 436 and the options at 624,
    // where the current layout has Y at 600 and the options at 1280.
    Bytes vecchio(CorrelParamOldRec::Size);
    vecchio.text(0, 400, "C:\\GTEM\\Sweep");
    vecchio.text(400, 36, lungo);
    vecchio.text(436, 36, "Pos Y");
    vecchio.text(472, 36, "Pos Z");
    vecchio.text(508, 36, "Open site");
    vecchio.text(544, 40, "spare one");
    vecchio.text(584, 40, "spare two");
    // The options and heights all differ from the defaults, so a value that was not carried over
    // cannot pass unnoticed.
    vecchio.i16(624, 1);
    vecchio.i16(626, 2);
    vecchio.f32(628, 0.45f);
    vecchio.f32(632, 1.5f);
    WriteFile(file(), vecchio.bytes());

    CaricaFilePCR(CorrelParamFile);

    Bytes atteso(CorrelParamRec::Size);
    atteso.text(pcr::Cartella, 400, "C:\\GTEM\\Sweep");
    atteso.text(pcr::X, 200, lungo);
    atteso.text(pcr::Y, 200, "Pos Y");
    atteso.text(pcr::Z, 200, "Pos Z");
    atteso.text(pcr::Out, 200, "Open site");
    atteso.text(pcr::Riserva1, 40, "spare one");
    atteso.text(pcr::Riserva2, 40, "spare two");
    atteso.i16(pcr::Altezza, 1);
    atteso.i16(pcr::Distanza, 2);
    atteso.f32(pcr::Eut, 0.45f);
    atteso.f32(pcr::Setto, 1.5f);
    // Nothing has called a save. The load itself has put the converted record on disk.
    EXPECT_EQ(ReadFile(file()), atteso.bytes());
    EXPECT_EQ(g::CorrelParamRec.NomeFile[0].trimmed(), QString(lungo));
    EXPECT_EQ(g::CorrelParamRec.NomeOut.trimmed(), "Open site");
    EXPECT_EQ(g::CorrelParamRec.AltezzaSetto, 1.5f);
    // The older length is recognised, so it raises no question, unlike the 700 bytes of the next
    // test.
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
}

TEST_F(ParamFileTest, AFileOfAnotherLengthIsLoadedOnlyOnYes) {
    // 700 bytes hold the folder, the X name and half of the Y name. The OUT name at 1000 and the
    // heights lie beyond the end, so they must keep their defaults.
    Bytes altro(700);
    altro.text(pcr::Cartella, 400, "/elsewhere");
    altro.text(pcr::X, 200, "Other X");
    WriteFile(file(), altro.bytes());

    fakeDialogs().expectMsgBox("This file is not as expected\rLOAD it Anyway ?", MsgResult::No);
    const CorrelParamRec predefinito = g::CorrelParamRec;
    CaricaFilePCR(CorrelParamFile);
    EXPECT_EQ(g::CorrelParamRec, predefinito);
    // Stops the test here if no box was shown, since the lines below read the first call.
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].title, "Loading DEFAULT.PCR");
    EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Question);

    // Yes: the file fills what it holds, the rest keeps the defaults.
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::Yes);
    CaricaFilePCR(CorrelParamFile);
    EXPECT_EQ(g::CorrelParamRec.Cartella.trimmed(), "/elsewhere");
    EXPECT_EQ(g::CorrelParamRec.NomeFile[0].trimmed(), "Other X");
    EXPECT_EQ(g::CorrelParamRec.NomeOut.trimmed(), "correlated");
    EXPECT_EQ(g::CorrelParamRec.AltezzaEUT, 0.8f);
}

TEST_F(ParamFileTest, OptionIndexesOutsideTheirButtonsLoadAsTheFirst) {
    // The pairs are one past the last option, negative values, the highest valid choices and the
    // limits of 16 bits.
    for (const auto& [altezza, distanza] :
         {std::pair<int16_t, int16_t>{2, 3}, {-1, -7}, {1, 2}, {32767, -32768}}) {
        Bytes b = predefiniti();
        b.i16(pcr::Altezza, altezza);
        b.i16(pcr::Distanza, distanza);
        WriteFile(file(), b.bytes());
        CaricaFilePCR(CorrelParamFile);
        // An index out of range becomes 0 and is not moved to the nearest option: a height of 2
        // gives 0, not 1.
        EXPECT_EQ(g::CorrelParamRec.OpzioneAltezza, altezza == 1 ? 1 : 0) << altezza;
        EXPECT_EQ(g::CorrelParamRec.OpzioneDistanza, distanza == 2 ? 2 : 0) << distanza;
    }
}

TEST_F(ParamFileTest, ASaveReplacesALongerFileWholeSoThatItReloadsWithoutAQuestion) {
    // The file is longer than the record. Writing over its beginning alone would leave a tail of
    // x, and the next load would ask again.
    WriteFile(file(), QByteArray(2000, 'x'));
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::Yes);
    CaricaFilePCR(CorrelParamFile);
    g::CorrelParamRec = {};
    ImpostaDefaultPCR(g::CorrelParamRec, dir.path());
    SalvaFilePCR(CorrelParamFile);
    EXPECT_EQ(ReadFile(file()), predefiniti().bytes());
    // Changed only in memory, so that getting "correlated" back proves that the record was read
    // from the file.
    g::CorrelParamRec.NomeOut = "changed";
    CaricaFilePCR(CorrelParamFile);
    EXPECT_EQ(g::CorrelParamRec.NomeOut.trimmed(), "correlated");
    // Written beside it and renamed: no other file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"DEFAULT.PCR"});
}

TEST_F(ParamFileTest, AFileThatCannotBeWrittenAsksRetryAndCancelEndsTheProgram) {
    // A folder with the file's name makes every attempt to open it for writing fail, whatever the
    // user's rights.
    ASSERT_TRUE(QDir().mkpath(file()));
    // Two answers are queued. Retry leads to a second attempt and the same box, and Cancel then
    // ends the program, which the test sees as a ProgramEnded exception.
    fakeDialogs().expectMsgBox("Cannot open file \r" + file(), MsgResult::Retry);
    fakeDialogs().expectMsgBox("Cannot open file \r" + file(), MsgResult::Cancel);
    EXPECT_THROW(SalvaFilePCR(CorrelParamFile), platform::testing::ProgramEnded);
    EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::RetryCancel);
}

} // namespace
} // namespace correl
