// The cell editor window as the grids use it: its size per page with the bottom edge on the
// opener's anchor, Enter storing the page and moving the grid on, the loss of the activation
// storing without moving, the smart-detector limit check, the archive's view that stores
// nothing, and the program's end.

#include "scantab/tests/scan_tab_form_fixture.h"

#include "core/scan_tab_rec.h"
#include "scantab/main_grid.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"

#include <QFileInfo>
#include <functional>

namespace {

using namespace scantab;
using namespace scantab::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using shell::twips::ToPixels;

// Each test opens the window on a cell with apri, works its controls with key, click and focus
// events, then reads back what the closing left: the row in core::g::ScanTabRec, the grid's
// current cell and the file Panels/Prova.EST. Rows are set up before apri, because the page is
// filled from the row when it opens. The controls are looked up in the window that
// FinestraScanTabForm returns, so c needs an opened window. Grid line n shows table row n - 1, so
// apri(1, ...) goes with riga(0).
class CellEditorWindowTest : public ScanTabFormTest {
protected:
    /// The window's outer rectangle in pixels.
    static QRect esterno() { return FinestraScanTabForm()->frameGeometry(); }
};

// The column alone chooses the page. The expected sizes are in twips and are converted only when
// compared, so they don't depend on the screen's resolution.
TEST_F(CellEditorWindowTest, EachPageSizesTheWindowWithItsBottomOnTheAnchor) {
    struct Case {
        int col;
        const char* pagina;
        const char* titolo;
        int larghezza;
        int altezza;
    };
    for (const Case& c : {Case{3, "FRMStep", "Step", 2600, 2950},
                          Case{10, "FRMMsgBoxIniziale", "Prompt start", 5105, 1255},
                          Case{11, "FRMAncillary", "Ancillary", 1400, 2050},
                          Case{12, "FRMLink", "Link", 1400, 1645}}) {
        ScanTabFormWindow& f = apri(2, c.col);
        EXPECT_EQ(f.windowTitle(), c.titolo);
        EXPECT_EQ(esterno().width(), ToPixels(c.larghezza)) << c.pagina;
        EXPECT_EQ(esterno().height(), ToPixels(c.altezza)) << c.pagina;
        // Top plus height is used because QRect::bottom() gives one pixel less.
        EXPECT_EQ(esterno().top() + esterno().height(), ToPixels(TopFrmCella)) << c.pagina;
        EXPECT_EQ(esterno().left(), ToPixels(LeftFrmCella)) << c.pagina;
        // Only the edited column's page shows.
        for (XPFrame* pagina : f.findChildren<XPFrame*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_EQ(pagina->isVisible(), pagina->objectName() == c.pagina)
                << c.pagina << " " << pagina->objectName().toStdString();
        // The page is closed before the next case opens its own. Losing the activation does not
        // move the grid, so no other page opens in between.
        disattiva();
        EXPECT_FALSE(f.isVisible());
    }
    // The Detector page sizes itself; its bottom edge lies on the anchor too.
    ScanTabFormWindow& f = apri(1, 4);
    // The width adds up to 5120 twips. The height has no fixed figure: it is the frame's own
    // bottom edge plus 500 twips, read from the window as it stands.
    EXPECT_EQ(esterno().width(), ToPixels(50 + 4920 + 150));
    EXPECT_EQ(esterno().top() + esterno().height(), ToPixels(TopFrmCella));
    const int fondoPagina = shell::twips::Top(f.FRMDetector) + shell::twips::Height(f.FRMDetector);
    EXPECT_EQ(esterno().height(), ToPixels(fondoPagina + 500));
}

TEST_F(CellEditorWindowTest, EnterStoresThePageSavesTheCompleteLineAndMovesOn) {
    apri(1, 10);
    auto* testo = c<XPText>("TBMsgBoxIniziale");
    // The blanks at both ends are typed on purpose: the row must hold the text without them.
    digita(testo, "  Connect the LISN ");
    // Nothing clicked this box; typing the text ticked it.
    EXPECT_TRUE(c<XPCheck>("CHKMsgBoxIniziale")->isChecked());
    invio(testo);

    EXPECT_FALSE(FinestraScanTabForm()->isVisible());
    EXPECT_EQ(riga(0).PromptOnRiga, 1);
    EXPECT_EQ(riga(0).TestoPromptRiga, "Connect the LISN");
    EXPECT_FALSE(griglia().TextMatrix(1, 10).isEmpty());
    // The next column is edited in the window too: the grid only takes it.
    EXPECT_EQ(griglia().Row(), 1);
    EXPECT_EQ(griglia().Col(), 11);
    // fileTabella returns an empty array when there is no file, so a table that was not saved
    // fails here too.
    EXPECT_EQ(fileTabella(), core::ToBytes(core::g::ScanTabRec));
}

// Enter closes column 11 and the same window comes back for column 12, so it must be visible after
// the key and show the other page at that page's height.
TEST_F(CellEditorWindowTest, ClosingTheAncillaryPageOpensTheLinkPageOfTheNextCell) {
    apri(2, 11);
    invio(c<XPCheck>("CHKLineSwitch", 1));
    ScanTabFormWindow* f = FinestraScanTabForm();
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(ColCellaScanTab, 12);
    EXPECT_EQ(f->windowTitle(), "Link");
    EXPECT_TRUE(f->FRMLink->isVisible());
    EXPECT_FALSE(f->FRMAncillary->isVisible());
    EXPECT_EQ(esterno().height(), ToPixels(1645));
}

// This test does without apri: the grid's own mouse handling has to open the window, so the grid
// is filled and its controls connected before the click.
TEST_F(CellEditorWindowTest, AClickOnTheGridOpensThePageAndEnterMovesTheGridOn) {
    riempi();
    CollegaControlliGriglie();
    QTest::mouseClick(griglia().viewport(), Qt::LeftButton, {}, griglia().CellRect(2, 3).center());
    ScanTabFormWindow* f = FinestraScanTabForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(ColCellaScanTab, 3);
    EXPECT_EQ(RigaCellaScanTab, 1);
    EXPECT_TRUE(f->FRMStep->isVisible());
    auto* step = c<XPText>("TBStep");
    digita(step, "50");
    invio(step);
    EXPECT_FALSE(f->isVisible());
    // The box takes kHz and the row keeps MHz: 50 / 1000 = 0.05.
    EXPECT_DOUBLE_EQ(riga(1).FreqStepRiga, 0.05) << "50 kHz";
    EXPECT_EQ(griglia().TextMatrix(2, 3), "50 kHz");
    EXPECT_EQ(griglia().Col(), 4);
    EXPECT_EQ(fileTabella(), core::ToBytes(core::g::ScanTabRec));
}

TEST_F(CellEditorWindowTest, TheFocusGoesToThePagesFirstControlThatTakesIt) {
    ScanTabFormWindow& f = apri(1, 3);
    // focusWidget() on the window gives its own focus child, which holds even when the window is
    // not the active one.
    EXPECT_EQ(f.focusWidget(), f.OPTStep[0]);
    disattiva();
    core::g::ParComuniRec.Accessorio = 1; // a two-line LISN: N is disabled on a row without it
    apri(1, 11);
    EXPECT_EQ(f.focusWidget(), f.CHKLineSwitch[1]);
    disattiva();
    // In the archive view the page is disabled, so none of its controls can take the focus and the
    // window keeps it. Enter must then work on the window itself.
    apri(1, 12, true);
    EXPECT_FALSE(f.FRMLink->isEnabled());
    EXPECT_EQ(f.focusWidget(), &f) << "nothing of a disabled page";
    invio(&f);
    EXPECT_FALSE(f.isVisible()) << "Enter on the window itself closes it";
}

TEST_F(CellEditorWindowTest, LosingTheActivationStoresThePageAndLeavesTheGridOnTheCell) {
    apri(3, 12);
    clic(c<XPCheck>("CHKLinkSweep", 1));
    disattiva();
    EXPECT_FALSE(FinestraScanTabForm()->isVisible());
    // The box at index 1 is stored as 2; a row without a link holds 0.
    EXPECT_EQ(riga(2).LinkRiga, 2);
    EXPECT_EQ(griglia().Row(), 3);
    EXPECT_EQ(griglia().Col(), 12);

    // While the grid handles a double click the window comes back instead of closing.
    apri(3, 12);
    EditorCellaAttivo = true;
    disattiva();
    EXPECT_TRUE(FinestraScanTabForm()->isVisible());
    // The flag is shared by the whole program. Left set, it would keep the window open in the
    // tests that follow.
    EditorCellaAttivo = false;
}

TEST_F(CellEditorWindowTest, AModalKeypadNeitherClosesNorRefillsThePage) {
    apri(1, 4);
    auto* margine = c<XPText>("TBMargin");
    auto* hold = c<XPText>("TBHoldTime");
    // This value is only in the box, not in the row, so filling the page again would overwrite it.
    // The last check relies on that.
    margine->setText("9");
    // A real keypad is a modal window: the editor loses the activation and gets it back.
    struct KeypadModale : ScriptedKeypad {
        // The two events come before the answer, in the order a modal window causes them: the
        // editor must survive both while it waits for the entry.
        core::KeypadEntry Show(int16_t layout, QWidget* parent) override {
            disattiva();
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(FinestraScanTabForm(), &attiva);
            return ScriptedKeypad::Show(layout, parent);
        }
    } keypad;
    keypad.answer = {false, 1234.5f};
    // The keypad is a local object and the program holds only a pointer to it. TearDown clears
    // that pointer.
    core::setKeypad(&keypad);
    QTest::mouseDClick(hold, Qt::LeftButton);
    ASSERT_EQ(keypad.layouts, std::vector<int16_t>{1});
    EXPECT_TRUE(FinestraScanTabForm()->isVisible());
    // 1234.5 becomes 1234, which is below the maximum of 30000 ms set by the fixture.
    EXPECT_EQ(hold->text(), "1234") << "the entry is checked: a whole number of ms";
    EXPECT_EQ(margine->text(), "9") << "the page was not filled again";
}

// The row asks for the smart detector but its limit is off and named NONE, so closing must be
// refused and both limit controls coloured.
TEST_F(CellEditorWindowTest, TheSmartDetectorNeedsATickedAndNamedLimit) {
    riga(0).SmartDetRiga = 1;
    riga(0).DetectorRiga = {1, 1, 0, 0, 0, 0};
    riga(0).MargineRiga = 3;
    apri(1, 4);
    auto* lista = c<XPCombo>("ComboBoxLimits");
    auto* spunta = c<XPCheck>("CHKLimits");
    // The margin is changed from 3 to 6 so that a page stored in spite of the refusal would show
    // in the row.
    digita(c<XPText>("TBMargin"), "6");

    // The expected box is queued before the key, because it is shown while Enter is handled. A box
    // that never comes fails in TearDown.
    fakeDialogs().expectMsgBox("Smart detector must have\ra Limit (enabled)", MsgResult::OK);
    invio(spunta);
    ASSERT_TRUE(FinestraScanTabForm()->isVisible());
    EXPECT_EQ(fakeDialogs().calls().back().icon, platform::MsgIcon::None);
    EXPECT_EQ(ColoreSfondo(*lista), ColoreRossoChiaro);
    EXPECT_EQ(ColoreSfondo(*spunta), ColoreRossoChiaro);
    EXPECT_EQ(riga(0).MargineRiga, 3.0f) << "a refused close stores nothing";

    // The next Enter checks again.
    fakeDialogs().expectMsgBox("Smart detector must have", MsgResult::OK);
    // Each expectation answers one box, so the second Enter needs its own. It is pressed on
    // another control: the check belongs to the closing, not to the limit list.
    invio(c<XPText>("TBMargin"));
    EXPECT_TRUE(FinestraScanTabForm()->isVisible());
}

TEST_F(CellEditorWindowTest, ChoosingTheLimitLetsTheSmartDetectorPageClose) {
    // limite both writes the file and adds the name to the program's list, so it comes before the
    // window is opened and findText can find the name.
    limite("EN55011", false);
    riga(0).SmartDetRiga = 1;
    riga(0).DetectorRiga = {1, 1, 0, 0, 0, 0};
    apri(1, 4);
    auto* lista = c<XPCombo>("ComboBoxLimits");
    fakeDialogs().expectMsgBox("Smart detector must have", MsgResult::OK);
    invio(lista);
    ASSERT_TRUE(FinestraScanTabForm()->isVisible());

    lista->setCurrentIndex(lista->findText("EN55011"));
    // Choosing a name ticks the limit box without a click, which meets both halves of the check.
    EXPECT_TRUE(c<XPCheck>("CHKLimits")->isChecked());
    invio(lista);
    EXPECT_FALSE(FinestraScanTabForm()->isVisible());
    EXPECT_EQ(riga(0).LimitOnRiga, 1);
    EXPECT_EQ(riga(0).NomeLimitRiga, "EN55011");

    // The missing-limit colours are gone the next time the page is filled.
    apri(1, 4);
    // The pointer from the first opening is still good, since the window is kept and shown again.
    EXPECT_EQ(ColoreSfondo(*lista), ColoreSfondoFinestra);
    EXPECT_EQ(ColoreSfondo(*c<XPCheck>("CHKLimits")), ColoreFacciaPulsante);
}

// With these detector flags the page also shows a second limit. The first is already on and named,
// so only the second can cause the refusal and only its list is coloured.
TEST_F(CellEditorWindowTest, TheDoubleSmartDetectorNeedsItsSecondLimitToo) {
    limite("EN55011", false);
    limite("EN55014", false);
    riga(0).SmartDetRiga = 1;
    riga(0).DetectorRiga = {1, 1, 0, 1, 0, 0};
    riga(0).LimitOnRiga = 1;
    riga(0).NomeLimitRiga = "EN55011";
    apri(1, 4);
    auto* seconda = c<XPCombo>("ComboBoxLimitsDSD");
    ASSERT_TRUE(c<XPFrame>("FRMCustomLimitsDSD")->isVisible());
    fakeDialogs().expectMsgBox("Smart detector must have", MsgResult::OK);
    invio(seconda);
    ASSERT_TRUE(FinestraScanTabForm()->isVisible());
    EXPECT_EQ(ColoreSfondo(*seconda), ColoreRossoChiaro);
    EXPECT_EQ(ColoreSfondo(*c<XPCombo>("ComboBoxLimits")), ColoreSfondoFinestra);

    seconda->setCurrentIndex(seconda->findText("EN55014"));
    invio(seconda);
    EXPECT_FALSE(FinestraScanTabForm()->isVisible());
    // The second limit is switched on by the choice alone, as the first one is.
    EXPECT_EQ(riga(0).Limit2OnRiga, 1);
    EXPECT_EQ(riga(0).NomeLimit2Riga, "EN55014");
}

TEST_F(CellEditorWindowTest, TheLastColumnOfAFullTableGoesBackToColumnOneOfTheLine) {
    // With the three rows of the fixture this makes ten used rows. The grid then has 11 lines,
    // counting the header.
    for (int r = 3; r < 10; ++r)
        usata(r, 100.0 + r, 101.0 + r);
    riempi();
    ASSERT_EQ(griglia().Rows(), 11);
    apri(4, 12);
    invio(c<XPCheck>("CHKLinkSweep", 0));
    EXPECT_FALSE(FinestraScanTabForm()->isVisible());
    EXPECT_EQ(griglia().Row(), 4);
    EXPECT_EQ(griglia().Col(), 1);
}

TEST_F(CellEditorWindowTest, TheArchiveViewShowsTheStoredRowAndStoresNothing) {
    core::g::ParComuniRec.Accessorio = 3; // Antenna
    // usata gives the row Peak, the first flag. It is cleared here, so a page that showed a
    // default instead of the stored row would have it ticked.
    riga(0).DetectorRiga = {0, 0, 1, 0, 0, 0};
    riga(0).PolarizzazioneRiga = {0, 0};
    riga(0).StepAuto = 1;
    // A copy by value, taken after the row is set up and before the first opening, so it can be
    // compared after all three pages have closed.
    const core::ScanTabRec prima = core::g::ScanTabRec;

    ScanTabFormWindow& f = apri(1, 4, true);
    EXPECT_FALSE(f.FRMDetector->isEnabled());
    EXPECT_FALSE(c<XPCheck>("OPTDetector", 0)->isChecked()) << "the stored Peak is shown";
    invio(&f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(archivio().Col(), 5) << "the archive grid still moves on";

    apri(1, 11, true);
    EXPECT_FALSE(f.FRMAncillary->isEnabled());
    EXPECT_TRUE(c<XPCheck>("CHKAntenna", 0)->isVisible());
    EXPECT_FALSE(c<XPCheck>("CHKAntenna", 0)->isChecked());
    invio(&f);

    // The Step page is closed with Enter as well, on a row with the automatic step on. The whole
    // record is then compared, so a change to any row would show.
    apri(1, 3, true);
    invio(&f);
    EXPECT_EQ(core::ToBytes(core::g::ScanTabRec), core::ToBytes(prima));
    EXPECT_FALSE(QFileInfo::exists(base() + "Panels/Prova.EST"))
        << "the stored measure's table is not written over the Sweep table's file";
}

TEST_F(CellEditorWindowTest, AtTheProgramEndTheWindowGoesWithoutStoringItsPage) {
    apri(1, 12);
    // The click leaves an unsaved change on the page. Without it the row would stay at 0 whether
    // or not the page was stored.
    clic(c<XPCheck>("CHKLinkSweep", 0));
    shell::RichiestaUscita = core::True;
    EXPECT_TRUE(FinestraScanTabForm()->close());
    // Cleared before the checks because the whole program shares it: later tests need their pages
    // stored on closing.
    shell::RichiestaUscita = 0;
    EXPECT_EQ(riga(0).LinkRiga, 0);
    EXPECT_FALSE(QFileInfo::exists(base() + "Panels/Prova.EST"));
}

} // namespace
