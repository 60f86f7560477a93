// The insertion-loss set-up on the real main window, offscreen: the dialog's edge cases, the
// indicator, the two checks with their marks and answers, and the dB view of the unit combo.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/panel_files.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "shell/tests/main_window_fixture.h"
#include "sweep/checks/ins_loss_checks.h"
#include "sweep/insloss/frm_insertion_loss.h"
#include "sweep/insloss/ins_loss_setup.h"
#include "sweep/install_calls.h"
#include "sweep/main_window_controls.h"

#include <QApplication>
#include <QDir>
#include <QTableWidgetItem>
#include <QTest>
#include <QTimer>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace sweep_mw = sweep::mw;

class InsLossSetupTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        QDir(dir.path()).mkpath("Panels");
        // The position in this list is the unit's number: 0 is dBm and 1 is dBuV, which the dB
        // view test relies on.
        core::g::TabNomiUnita = {"dBm   ", "dBuV  ", "dBuA  ", "dBpW  ",
                                 "dBuV/m", "dBuA/m", "dBpT"};
        fakeDialogs().clear();
        // The window connects the sweep's controls as it is built, as in the program.
        sweep::InstallCalls();
    }
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }
    core::ParComuniRec& par = core::g::ParComuniRec;
    /// The panel file as saved, loaded into the record.
    core::ParComuniRec salvato() {
        // The loader writes into the global record, so the current one is copied first and put
        // back after. Without that, checking the file would change the state the test goes on
        // with. ora has to be a copy, as par is a reference.
        const core::ParComuniRec ora = par;
        core::CaricaFileEAM(core::g::DirBase + "Panels/Untitled.EAM");
        const core::ParComuniRec letto = par;
        par = ora;
        return letto;
    }
    void digita(XPText* box, const QString& testo) {
        // Typing goes through key events, so the box's own handling of the characters runs, as for
        // the decimal comma. Selecting all first makes the text replace the old value.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, testo);
    }
};

TEST_F(InsLossSetupTest, DialogEdgeCasesAsTable) {
    // The first pair of values is the state before the window opens, the second what the record
    // holds after the action. cancelAbilitato also decides whether the panel file is compared.
    struct Caso {
        const char* nome;
        int16_t attivo;
        float tolleranza;
        std::function<void(sweep::FrmInsertionLoss&)> azione;
        int16_t attivoAtteso;
        float tolleranzaAttesa;
        bool cancelAbilitato;
    };
    // Moving the focus to OK makes the tolerance box lose it, which is what stores the value. OK
    // is not pressed, so the window stays open for the checks.
    const auto lascia = [](sweep::FrmInsertionLoss& f) { f.CMBOKExport()->setFocus(); };
    const std::vector<Caso> casi = {
        {"open with the function on: box enabled, no message", 1, 2,
         [](sweep::FrmInsertionLoss& f) { EXPECT_TRUE(f.TBDifMaxInsLos()->isEnabled()); }, 1, 2,
         false},
        {"ticked by hand: the generator message", 0, 2,
         [](sweep::FrmInsertionLoss& f) {
             fakeDialogs().expectMsgBox("Set the RF Generator to 90 dB", MsgResult::OK);
             QTest::mouseClick(f.ChkInsertionLoss(), Qt::LeftButton, {}, QPoint(5, 10));
             EXPECT_TRUE(f.TBDifMaxInsLos()->isEnabled());
         },
         1, 2, true},
        {"a decimal comma", 1, 2,
         [&](sweep::FrmInsertionLoss& f) {
             digita(f.TBDifMaxInsLos(), "3,5");
             // Checked before the focus leaves: the comma has already become a point during
             // typing.
             EXPECT_EQ(f.TBDifMaxInsLos()->text(), "3.5");
             lascia(f);
         },
         1, 3.5f, true},
        {"250 stores 100", 1, 2,
         [&](sweep::FrmInsertionLoss& f) {
             digita(f.TBDifMaxInsLos(), "250");
             lascia(f);
             EXPECT_EQ(f.TBDifMaxInsLos()->text(), "100");
         },
         1, 100, true},
        {"letters store 0", 1, 2,
         [&](sweep::FrmInsertionLoss& f) {
             digita(f.TBDifMaxInsLos(), "abc");
             lascia(f);
         },
         1, 0, true},
        {"Default: off and 2 dB", 1, 7,
         [](sweep::FrmInsertionLoss& f) {
             QTest::mouseClick(f.CMBDefaultExport(), Qt::LeftButton);
             EXPECT_FALSE(f.ChkInsertionLoss()->isChecked());
             EXPECT_EQ(f.TBDifMaxInsLos()->text(), "2");
         },
         0, 2, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        par.InsertionLoss = c.attivo;
        par.InsertionLossDefault = c.tolleranza;
        sweep::FrmInsertionLoss finestra(form.get());
        finestra.show();
        // Qt gives the keyboard focus to a widget of the active window; without this call the
        // focus change in lascia might store nothing.
        QApplication::setActiveWindow(&finestra);
        c.azione(finestra);
        EXPECT_EQ(par.InsertionLoss, c.attivoAtteso);
        // The loop sets InsertionLoss alone, so this checks that the window carries it over to
        // ModoInsertionLoss, the field that switches the scan-table checks on.
        EXPECT_EQ(par.ModoInsertionLoss, c.attivoAtteso);
        EXPECT_FLOAT_EQ(par.InsertionLossDefault, c.tolleranzaAttesa);
        EXPECT_EQ(finestra.CMBCancel()->isEnabled(), c.cancelAbilitato);
        if (c.cancelAbilitato) {
            EXPECT_EQ(salvato().InsertionLoss, c.attivoAtteso);
            EXPECT_FLOAT_EQ(salvato().InsertionLossDefault, c.tolleranzaAttesa);
        }
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(InsLossSetupTest, CancelAndTheCloseBoxPutTheOpeningValuesBack) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        par.InsertionLoss = 1;
        par.InsertionLossDefault = 4;
        sweep::FrmInsertionLoss finestra(form.get());
        finestra.show();
        // Default changes both values, 1 to 0 and 4 to 2, so that there is something to put back.
        QTest::mouseClick(finestra.CMBDefaultExport(), Qt::LeftButton);
        EXPECT_EQ(par.InsertionLoss, 0);
        // Putting the tick back runs the box's handler, as ticking it does.
        fakeDialogs().expectMsgBox("Set the RF Generator", MsgResult::OK);
        if (closeBox)
            finestra.close();
        else
            QTest::mouseClick(finestra.CMBCancel(), Qt::LeftButton);
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_EQ(par.InsertionLoss, 1);
        EXPECT_FLOAT_EQ(par.InsertionLossDefault, 4);
        EXPECT_EQ(salvato().InsertionLoss, 1);
        EXPECT_FLOAT_EQ(salvato().InsertionLossDefault, 4);
    }
}

TEST_F(InsLossSetupTest, EnterStoresTheToleranceAndClosesTheWindow) {
    par.InsertionLoss = 1;
    par.InsertionLossDefault = 2;
    sweep::FrmInsertionLoss finestra(form.get());
    finestra.show();
    digita(finestra.TBDifMaxInsLos(), "6.25");
    QTest::keyClick(finestra.TBDifMaxInsLos(), Qt::Key_Return);
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_FLOAT_EQ(par.InsertionLossDefault, 6.25f);
    EXPECT_FLOAT_EQ(salvato().InsertionLossDefault, 6.25f);
}

TEST_F(InsLossSetupTest, MenuOpensTheSetUpAndTheIndicatorFollows) {
    par.InsertionLoss = 0;
    par.InsertionLossDefault = 2.5f;
    // The operator ticks the box in the window the menu opened, then presses OK.
    QTimer operatore;
    QObject::connect(&operatore, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<sweep::FrmInsertionLoss*>(w); f && f->isVisible()) {
                fakeDialogs().expectMsgBox("Set the RF Generator", MsgResult::OK);
                f->ChkInsertionLoss()->click();
                f->CMBOKExport()->click();
            }
    });
    operatore.start(5);
    // Qt ignores trigger() on a disabled action.
    sweep_mw::MNUInsertionLoss()->setEnabled(true);
    sweep_mw::MNUInsertionLoss()->trigger();
    EXPECT_EQ(par.InsertionLoss, 1);
    platform::PictureBox* pict = sweep_mw::PictInsLosSweep();
    EXPECT_FALSE(pict->isHidden());
    EXPECT_EQ(pict->toolTip(), "Insertion Loss (Tolerance: 2.5 dB)");
    // Its title shows whole inside the panel: no letter of it at either edge.
    const QImage pannello = pict->Image().convertToFormat(QImage::Format_RGB32);
    // The range starts inside out, so that the first dark pixel sets both ends. If there is none,
    // destra stays -1 and the ASSERT below stops the test.
    int sinistra = pannello.width();
    int destra = -1;
    for (int y = 0; y < pannello.height(); ++y)
        for (int x = 0; x < pannello.width(); ++x)
            if (qGray(pannello.pixel(x, y)) < 60) {
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
            }
    ASSERT_GE(destra, 0) << "no title";
    EXPECT_GE(sinistra, 3);
    // Together the two limits leave three free columns at each side: in a panel 100 wide the title
    // has to lie between 3 and 96.
    EXPECT_LE(destra, pannello.width() - 4);

    par.InsertionLoss = 0;
    sweep::InizializzaInsLoss();
    EXPECT_TRUE(pict->isHidden());
    EXPECT_EQ(par.ModoInsertionLoss, 0);
}

// Adds the scan-table grid to the set-up fixture, for the checks that mark its cells in bold. Grid
// line i + 1 shows RigheScanTab[i]; column 1 is the start, 2 the stop and 5 the hold time.
class InsLossChecksTest : public InsLossSetupTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        grid = scantab::mw::GridScanTab();
        grid->SetRows(11);
        grid->SetCols(13);
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 12; ++c)
                grid->SetTextMatrix(r, c, "x");
        // The current cell is set away from the rows under test, so cellaTenuta can tell whether a
        // check left it elsewhere.
        grid->SetRow(7);
        grid->SetCol(3);
        par.ModoInsertionLoss = 1;
    }
    void riga(int i, double start, double stop, float hold = 100) {
        auto& r = core::g::ScanTabRec.RigheScanTab[size_t(i)];
        r.FreqStartRiga = start;
        r.FreqStopRiga = stop;
        r.HoldTimeRiga = hold;
    }
    bool marcata(int line, int col) const {
        // line and col count the headings, as the grid's text calls do, while item() starts at the
        // first data cell: marcata(2, 2) reads item(1, 1). A cell with no item counts as unmarked.
        const QTableWidgetItem* item = grid->item(line - 1, col - 1);
        return item && item->font().bold();
    }
    void cellaTenuta() const {
        EXPECT_EQ(grid->Row(), 7);
        EXPECT_EQ(grid->Col(), 3);
    }
    FlexGrid* grid = nullptr;
};

TEST_F(InsLossChecksTest, FrequencyWindowMarksAndAsks) {
    int16_t ok = 0;
    riga(0, 0.15, 1.605);
    sweep::ControllaFreqInsLoss(ok);
    EXPECT_EQ(ok, core::True);

    // This row is out at its stop and the next at its start, so just cells (2, 2) and (3, 1) are
    // to be marked. Row 0 still passes.
    riga(1, 0.15, 30);
    riga(2, 0.1, 1);
    fakeDialogs().expectMsgBox("WARNING: INSERTION LOSS Function Active\r       Would you like "
                               "to proceed anyway ?",
                               MsgResult::No);
    sweep::ControllaFreqInsLoss(ok);
    EXPECT_EQ(ok, core::False);
    EXPECT_FALSE(marcata(1, 1) || marcata(1, 2) || marcata(2, 1));
    EXPECT_TRUE(marcata(2, 2));
    EXPECT_TRUE(marcata(3, 1));
    EXPECT_FALSE(marcata(3, 2));
    cellaTenuta();

    fakeDialogs().expectMsgBox("WARNING: INSERTION LOSS", MsgResult::Yes);
    // Marked rows do not pass by themselves the second time: the question comes again, and Yes
    // gives True with the same frequencies.
    sweep::ControllaFreqInsLoss(ok);
    EXPECT_EQ(ok, core::True);
    EXPECT_TRUE(marcata(2, 2)); // the marks stay
}

TEST_F(InsLossChecksTest, BandAHoldTimeIsSetToFiftyOnOK) {
    // The first two rows end at 0.15 and count as Band A; the third ends at 0.16 and is left
    // alone, even with its 10 ms. Of the two, the first is under 50 ms, so it alone is marked.
    riga(0, 0.009, 0.15, 20);
    riga(1, 0.01, 0.15, 100);
    riga(2, 0.009, 0.16, 10);
    int16_t ok = 0;
    const char* testo =
        "Hold time for Band A cannot be shorter than 50 ms\r                  Press OK to set it "
        "to 50 ms";
    fakeDialogs().expectMsgBox(testo, MsgResult::Cancel);
    sweep::ControllaFFTInsLoss(ok);
    EXPECT_EQ(ok, core::False);
    EXPECT_TRUE(marcata(1, 5));
    EXPECT_FALSE(marcata(2, 5) || marcata(3, 5));
    cellaTenuta();

    fakeDialogs().expectMsgBox(testo, MsgResult::OK);
    sweep::ControllaFFTInsLoss(ok);
    EXPECT_EQ(ok, core::True);
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    EXPECT_EQ(righe[0].HoldTimeRiga, 50);
    // OK writes 50 to both Band A rows, so the second goes from 100 down to 50 although it was not
    // marked.
    EXPECT_EQ(righe[1].HoldTimeRiga, 50);
    EXPECT_EQ(righe[2].HoldTimeRiga, 10);
    EXPECT_EQ(grid->TextMatrix(1, 5), "50");
    EXPECT_EQ(grid->TextMatrix(2, 5), "50");
    // The mark goes once the value has been set, whereas the frequency check leaves its marks
    // after Yes.
    EXPECT_FALSE(marcata(1, 5));
    cellaTenuta();
}

TEST_F(InsLossChecksTest, FunctionOffPassesAtOnce) {
    par.ModoInsertionLoss = 0;
    // A stop of 30 is marked and asked about when the function is on; here no dialog is scripted.
    riga(0, 0.009, 30, 1);
    int16_t ok = 0;
    sweep::ControllaFreqInsLoss(ok);
    EXPECT_EQ(ok, core::True);
    ok = 0;
    sweep::ControllaFFTInsLoss(ok);
    EXPECT_EQ(ok, core::True);
    EXPECT_FALSE(marcata(1, 1) || marcata(1, 5));
}

TEST_F(InsLossSetupTest, DbViewOnAStoredInsertionLossMeasureAndBack) {
    XPCombo* combo = settings::mw::CBXUnitaDiMisura();
    QWidget* db = sweep_mw::LbUMInsLoss();
    ASSERT_TRUE(combo && db);
    constexpr int16_t dBuV = 1;
    combo->setBlocked(true);
    combo->setCurrentIndex(dBuV);
    combo->setBlocked(false);
    rxlink::ImpostaUnitaCorrente(dBuV);
    core::mainwin::SSTabMode()->setCurrentIndex(core::mainwin::TabSweepsArchive);

    par.ModoInsertionLoss = 1;
    // While the archive loads a measure the view waits for the load to finish.
    core::g::CaricamentoFinito = false;
    sweep::ControllaCBXUDiMInsLoss();
    EXPECT_TRUE(db->isHidden());
    EXPECT_EQ(par.UnitaMisura, dBuV);
    core::g::CaricamentoFinito = true;
    sweep::ControllaCBXUDiMInsLoss();
    // Unit 0 takes the place of dBuV, and the dB label appears at the height of the hidden combo.
    EXPECT_EQ(par.UnitaMisura, 0);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_FALSE(db->isHidden());
    EXPECT_EQ(db->y(), combo->y());
    sweep::ControllaCBXUDiMInsLoss(); // staying keeps the unit of before
    // The repeated call must not store the unit again: it is 0 by now, and the way back to dBuV
    // would be lost.
    EXPECT_EQ(sweep::UnitaPrimaInsLoss, dBuV);

    par.ModoInsertionLoss = 0;
    sweep::ControllaCBXUDiMInsLoss();
    EXPECT_EQ(par.UnitaMisura, dBuV);
    EXPECT_EQ(combo->currentIndex(), dBuV);
    EXPECT_FALSE(combo->isHidden());
    EXPECT_TRUE(db->isHidden());
}

} // namespace
