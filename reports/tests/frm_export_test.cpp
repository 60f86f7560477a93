// The export settings window offscreen over an options file in a scratch folder: the typed
// qualities against the bytes of the options file, the separator, Default, and Cancel and the
// close box giving back the file byte for byte, also after the keypad.

#include "core/globals.h"
#include "core/keypad.h"
#include "core/par_stand_file.h"
#include "platform/xp_controls.h"
#include "program_tests/record_bytes.h"
#include "program_tests/record_layouts.h"
#include "reports/export/export_quality.h"
#include "reports/export/frm_export.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace reports {
namespace {

namespace epn = program_tests::epn;

TEST(QualitaDigitata, TypedQualitiesAreRoundedAndBroughtInto10To100) {
    // Halves go to the even number: 55.5 gives 56, 54.5 gives 54. The sign is dropped before the
    // limits, so -70 is 70. Text that starts with no number counts as too low and gives 10, while
    // a leading number is read and its tail ignored. 32767 still fits in 16 bits and is brought
    // down to 100; 40000 does not fit and gives no value.
    const struct {
        const char* testo;
        std::optional<int16_t> q;
    } casi[] = {
        {"55,5", 56},  {"54.5", 54}, {"5", 10},     {"-70", 70},    {"250", 100},
        {"abc", 10},   {"", 10},     {"40000", {}}, {"32767", 100}, {"77kb", 77},
        {"1,5,5", 10}, {"+45", 45},  {"100", 100},
    };
    for (const auto& c : casi)
        EXPECT_EQ(QualitaDigitata(QString::fromLatin1(c.testo)), c.q) << c.testo;
}

class FrmExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are globals shared by all tests, so each one starts from a reset.
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::NomeFileEPN = "Untitled.EPN";
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Panels"));
        // 80 and 2 both differ from what Default sets (100 and 0), so a button that did nothing
        // would show.
        core::g::ParStandRec.QualitaJPG = 80;
        core::g::ParStandRec.SeparatoreTXT = 2;
        // The file is written and its bytes are kept before the window exists, because opening the
        // window already takes the snapshot of it.
        core::SalvaFileEPN(opzioni());
        iniziale = leggi();
        finestra = std::make_unique<FRMExport>(nullptr);
        finestra->show();
        QTest::qWait(0);
    }
    void TearDown() override {
        // The window goes first, while the globals are still set. The keypad pointer is cleared
        // because a test's keypad lives on that test's stack and must not reach the next one.
        finestra.reset();
        core::setKeypad(nullptr);
        core::g::Reset();
    }

    QString opzioni() const { return dir.path() + "/Panels/Untitled.EPN"; }
    QString snapshot() const { return dir.path() + "/Panels/TMP.TMP"; }
    // An options file that cannot be opened reads as empty bytes.
    QByteArray leggi() const {
        QFile f(opzioni());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the file again at each call, so the checks see what is on disk and not what the window
    // holds in memory.
    program_tests::RecordBytes record() const { return program_tests::RecordBytes(leggi()); }
    XPButton* pulsante(const char* nome) const {
        return finestra->findChild<XPButton*>(QString::fromLatin1(nome));
    }
    /// The operator types the text into the quality box and presses Enter.
    void digita(const QString& testo) {
        XPText* box = finestra->TBQualita();
        box->setFocus();
        // With the old text selected, the first key replaces it; otherwise the digits would be
        // added to the stored value.
        box->selectAll();
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void scegliSeparatore(int i) {
        XPCombo* combo = finestra->CBXSeparatore();
        combo->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit combo->activated(i);
    }

    QTemporaryDir dir;
    QByteArray iniziale;
    std::unique_ptr<FRMExport> finestra;
};

TEST_F(FrmExportTest, OpeningShowsTheStoredValuesAndTakesTheSnapshot) {
    EXPECT_EQ(finestra->windowTitle(), "Export Settings");
    EXPECT_EQ(finestra->TBQualita()->text(), "80");
    EXPECT_EQ(finestra->SLDFactorQuality()->value(), 80);
    EXPECT_EQ(finestra->CBXSeparatore()->count(), 3);
    EXPECT_EQ(finestra->CBXSeparatore()->currentText(), ";");
    // Nothing differs from the opening yet, so there is nothing to cancel.
    EXPECT_FALSE(pulsante("CMBCancel")->isEnabled());
    QFile s(snapshot());
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), iniziale);
}

TEST_F(FrmExportTest, EachTypedQualityReachesTheOptionsFileAtOnce) {
    // The order of the rows matters: 40000 is refused and leaves the 70 of the row before it, in
    // the file, the box and the slider alike.
    const struct {
        const char* testo;
        int32_t salvata;
        const char* mostrata;
    } casi[] = {{"55,5", 56, "56"}, {"54,5", 54, "54"},  {"54.5", 54, "54"},  {"5", 10, "10"},
                {"-70", 70, "70"},  {"40000", 70, "70"}, {"250", 100, "100"}, {"xyz", 10, "10"}};
    for (const auto& c : casi) {
        digita(QString::fromLatin1(c.testo));
        EXPECT_EQ(record().i32At(epn::QualitaJPG), c.salvata) << c.testo;
        EXPECT_EQ(finestra->TBQualita()->text(), c.mostrata) << c.testo;
        EXPECT_EQ(finestra->SLDFactorQuality()->value(), c.salvata) << c.testo;
        // Enter commits the box alone: no button takes it.
        EXPECT_TRUE(finestra->isVisible()) << c.testo;
    }
    // Cancel afterwards still has the opening's snapshot to give back.
    EXPECT_TRUE(QFile::exists(snapshot()));
    // The last row left 10 against the opening's 80, so Cancel is enabled and has something to
    // undo.
    QTest::mouseClick(pulsante("CMBCancel"), Qt::LeftButton);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(leggi(), iniziale);
}

TEST_F(FrmExportTest, ACommaShowsAsAPointWhileTyping) {
    XPText* box = finestra->TBQualita();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "55,5");
    EXPECT_EQ(box->text(), "55.5");
    EXPECT_EQ(core::g::ParStandRec.QualitaJPG, 80) << "nothing is taken before Enter";
}

TEST_F(FrmExportTest, CancelIsOfferedOnlyWhileAValueDiffersAndGivesTheFileBack) {
    digita("60");
    EXPECT_TRUE(pulsante("CMBCancel")->isEnabled());
    // Typing the opening value again disables Cancel: it depends on comparing the values, not on
    // whether something was touched.
    digita("80");
    EXPECT_FALSE(pulsante("CMBCancel")->isEnabled());
    scegliSeparatore(1);
    EXPECT_EQ(record().i16At(epn::SeparatoreTXT), 1);
    EXPECT_TRUE(pulsante("CMBCancel")->isEnabled());
    // Now both settings differ. Cancel must restore the two of them, in the file and in the
    // globals, and remove the snapshot.
    digita("33");
    QTest::mouseClick(pulsante("CMBCancel"), Qt::LeftButton);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(leggi(), iniziale);
    EXPECT_EQ(core::g::ParStandRec.SeparatoreTXT, 2);
    EXPECT_EQ(core::g::ParStandRec.QualitaJPG, 80);
    EXPECT_FALSE(QFile::exists(snapshot()));
}

TEST_F(FrmExportTest, TheCloseBoxAfterTheKeypadGivesTheFileBackLikeCancel) {
    // A keypad that answers 42 at once and notes which layout was asked for. tipo starts at -1,
    // which tells a keypad never shown from one shown with the wrong layout.
    struct Tastierino : core::Keypad {
        core::KeypadEntry Show(int16_t layout, QWidget*) override {
            tipo = layout;
            return {false, 42.0f};
        }
        int16_t tipo = -1;
    } tastierino;
    core::setKeypad(&tastierino);
    QTest::mouseDClick(finestra->TBQualita(), Qt::LeftButton);
    EXPECT_EQ(tastierino.tipo, 4) << "a plain number";
    EXPECT_EQ(record().i32At(epn::QualitaJPG), 42);
    // The window comes back to the front after the keypad: the snapshot stays the opening's.
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(finestra.get(), &attiva);
    finestra->close();
    EXPECT_EQ(leggi(), iniziale);
    EXPECT_FALSE(QFile::exists(snapshot()));
}

TEST_F(FrmExportTest, DefaultGivesTopQualityAndTabAndOkKeepsThem) {
    QTest::mouseClick(pulsante("CMBDefaultExport"), Qt::LeftButton);
    // Default writes to the file at once, before OK. OK then closes the window, leaves these
    // values and removes the snapshot.
    EXPECT_EQ(record().i32At(epn::QualitaJPG), 100);
    EXPECT_EQ(record().i16At(epn::SeparatoreTXT), 0);
    EXPECT_EQ(finestra->CBXSeparatore()->currentText(), "TAB");
    QTest::mouseClick(pulsante("CMBOKExport"), Qt::LeftButton);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(record().i32At(epn::QualitaJPG), 100);
    EXPECT_EQ(record().i16At(epn::SeparatoreTXT), 0);
    EXPECT_FALSE(QFile::exists(snapshot()));
}

} // namespace
} // namespace reports
