// The aspect window on the real main window, driven by control names: styles and the colour
// buttons they show, colours reaching the main window's buttons, Cancel and the close box.

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "link/frm_remote_link.h"
#include "platform/ole_color.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "shell/colours/frm_aspect.h"
#include "shell/colours/option_windows.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/tests/file_bytes.h"
#include "shell/tests/main_window_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::testing::fakeDialogs;

using shell::testing::leggi;

// Opens the window before each test, so the tests start with it showing. `finestra` is a QPointer
// because Cancel or the close box makes the window delete itself during a test: the pointer then
// turns null by itself, which `chiusa` reads and which makes the delete in `TearDown` harmless.
class FrmAspectTest : public shell::testing::MainFormTest {
protected:
    // The options file is read into the global record before the main window is built, so both
    // start from the same values.
    void beforeWindow() override { core::CaricaFileEPN(opzioni()); }
    void SetUp() override {
        MainFormTest::SetUp();
        fakeDialogs().clear();
        finestra = shell::MostraFrmAspect(*form);
        ASSERT_TRUE(finestra);
    }
    void TearDown() override {
        // A scripted dialog that was not used up is reported here, before the window goes. The
        // window is deleted ahead of the main form it was opened on.
        fakeDialogs().verifyAllConsumed();
        delete finestra.data();
        MainFormTest::TearDown();
    }

    QString opzioni() const { return core::g::DirBase + "Panels/Untitled.EPN"; }
    // An index of -1 is for a control that stands alone; the others share a name and are told
    // apart by the index.
    template <class T = QWidget> T* c(const char* name, int index = -1) const {
        auto* w = shell::FindControl<T>(*finestra, name, index);
        EXPECT_NE(w, nullptr) << name << " " << index;
        return w;
    }
    void premi(const char* name, int index = -1) { c<XPButton>(name, index)->click(); }
    /// The operator picks entry `voce` of a style list.
    void scegliStile(const char* lista, int voce) {
        // Setting the index from code does not emit `activated`, which Qt keeps for a choice made
        // by the user, so the signal is sent by hand after the index has changed.
        auto* combo = c<XPCombo>(lista);
        combo->setCurrentIndex(voce);
        emit combo->activated(voce);
    }
    bool chiusa() {
        // A widget released with `deleteLater` goes when its deferred delete event is delivered.
        // Delivering it here empties the QPointer without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return finestra.isNull();
    }
    bool cancelAbilitato() const { return c("CMBCancel")->isEnabled(); }
    /// Shown state of the start button and caption of the end button of a group.
    QString pulsantiColore(const char* nome) const {
        // `isVisibleTo` leaves out whether the window itself is on screen. The result is
        // "start+End Color" when both buttons show and "Color" when the end button stands alone.
        return QString(c(nome, 0)->isVisibleTo(finestra) ? "start+" : "") +
               c<XPButton>(nome, 1)->text();
    }

    QPointer<shell::FrmAspect> finestra;
};

TEST_F(FrmAspectTest, StylesShowTheColourButtonsTheyUse) {
    EXPECT_EQ(c<XPCombo>("CBXStyleButton")->currentText(), "XP");
    EXPECT_EQ(c<XPCombo>("CBXStyleLabel")->currentText(), "Round Shaded");
    EXPECT_FALSE(cancelAbilitato());

    scegliStile("CBXStyleButton", 1);
    EXPECT_EQ(core::g::ParStandRec.StilePulsanti, 1);
    // Read from disk again: a pick is saved at once, not when the window closes.
    EXPECT_EQ(core::ParStandFromBytes(leggi(opzioni())).StilePulsanti, 1);
    EXPECT_EQ(pulsantiColore("CMBStartEndColorButton"), "Color");
    EXPECT_EQ(c<XPButton>("CMBExampleButton")->xpStyle(), 1);
    EXPECT_TRUE(cancelAbilitato());
    // Going back to style 0 turns Cancel off, so it follows a comparison of values and not the
    // mere fact that something was touched.
    scegliStile("CBXStyleButton", 0);
    EXPECT_EQ(pulsantiColore("CMBStartEndColorButton"), "start+End Color");
    EXPECT_FALSE(cancelAbilitato()) << "changed and changed back";

    // One fill colour for 0, 7 and 8; a gradient for the others.
    const QString atteso[] = {"Color",           "start+End Color", "start+End Color",
                              "start+End Color", "start+End Color", "start+End Color",
                              "start+End Color", "Color",           "Color"};
    for (int stile = 0; stile < 9; ++stile) {
        scegliStile("CBXStyleLabel", stile);
        EXPECT_EQ(core::g::ParStandRec.StileEtichette, stile);
        EXPECT_EQ(pulsantiColore("CMBStartEndColorLabel"), atteso[stile]) << stile;
    }
}

TEST_F(FrmAspectTest, ButtonColourReachesTheMainWindowAndDefaultPutsTheFactoryBack) {
    // The answer is queued before the click, because the picker opens and is answered inside it.
    fakeDialogs().expectColor(QColor(0, 128, 255));
    premi("CMBStartEndColorButton", 0);
    EXPECT_EQ(fakeDialogs().calls().last().title, "Start Color Button");
    // Red sits in the low byte and blue in the high one: 0 + 32768 + 16711680 = 16744448, or
    // 0xFF8000.
    const int32_t ole = 0 + 256 * 128 + 65536 * 255;
    EXPECT_EQ(core::g::ParStandRec.ColoreInizioPulsanti, ole);
    EXPECT_EQ(c<XPButton>("CMBExampleButton")->colorBegin(), ole);
    // Looked up on the main form, not on the aspect window, to see the colour arrive there.
    auto* exit = shell::FindControl<XPButton>(*form, "CMBExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->colorBegin(), ole);
    EXPECT_TRUE(cancelAbilitato());

    // The label cycling alone never counts as a change.
    core::g::ParStandRec.OpzioneEtichette = 5;
    premi("CMBDefaultButton");
    EXPECT_EQ(core::g::ParStandRec.ColoreInizioPulsanti,
              core::g::ColoriDefault.ColoreInizioPulsanti);
    EXPECT_EQ(exit->colorBegin(), core::g::ColoriDefault.ColoreInizioPulsanti);
    EXPECT_FALSE(cancelAbilitato());
    premi("CMBDefaultLabel");
    EXPECT_EQ(core::g::ParStandRec.OpzioneEtichette, core::g::ColoriDefault.OpzioneEtichette);
    EXPECT_EQ(c<XPCombo>("CBXStyleLabel")->currentText(), "Round Shaded");
}

TEST_F(FrmAspectTest, CancelAndCloseBoxPutTheOpeningBackByteForByte) {
    // The first round uses the window from `SetUp`. It is gone by the end of the round, so the
    // second opens a new one.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        if (!finestra)
            finestra = shell::MostraFrmAspect(*form);
        // The copy made at the opening is read while the window is still open, because closing
        // removes it.
        const QByteArray file = leggi(core::g::DirBase + "Panels/TMP.TMP");
        const QByteArray record = core::ToBytes(core::g::ParStandRec);
        scegliStile("CBXStyleLabel", 7);
        fakeDialogs().expectColor(QColor(1, 2, 3));
        premi("CMBStartEndColorLabel", 1);
        // Changed behind the window's back and saved, so putting back the label colours alone
        // would not pass the byte comparisons below.
        core::g::ParStandRec.TabModoCorrente = 3;
        core::SalvaFileEPN(opzioni());

        if (closeBox)
            finestra->close();
        else
            premi("CMBCancel");
        EXPECT_TRUE(chiusa());
        EXPECT_EQ(leggi(opzioni()), file);
        EXPECT_EQ(core::ToBytes(core::g::ParStandRec), record);
        EXPECT_FALSE(QFileInfo::exists(core::g::DirBase + "Panels/TMP.TMP"));
        EXPECT_TRUE(form->MNUOptions()->menuAction()->isEnabled());
        EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::False);
    }
}

} // namespace
