// The Click Details grid on the real main window, offscreen: its headings show whole, the ones
// that wrap in their columns ("Delta Level" over "dB") with their last line.

#include "app/install_calls.h"
#include "click/click_file.h"
#include "click/click_state.h"
#include "click/main_window_controls.h"
#include "click/tests/click_fixtures.h"
#include "core/startup.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/window_checks.h"
#include "shell/main_controls.h"
#include "shell/main_layout.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace click;
using namespace click::testing;
using platform::testing::fakeDialogs;

class DetailsGridTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        core::InizializzaCostanti(core::g::DirBase);
        app::InstallCalls();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainFormTest::SetUp());
        AzzeraFileClick();
        AzzeraStatoClick();
        CompilaNomiSogliaClick();
        fakeDialogs().clear();
        // The Click tab on show, without entering its mode: that would fetch from a receiver.
        shell::AttivazioneFatta = core::True;
        {
            const QSignalBlocker senzaCambio(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(core::mainwin::TabClick);
        }
        form->SSTabMode()->setEnabled(true);
        form->resize(1280, 1000);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QDir(core::g::DirBase).mkdir("Click");
    }
    void TearDown() override {
        fakeDialogs().verifyAllConsumed();
        AzzeraFileClick();
        AzzeraStatoClick();
        MainFormTest::TearDown();
        shell::AttivazioneFatta = core::False;
    }
    /// The report opened from Click/ and the pointer over the first line of the worst line
    /// search that lists clicks.
    void mostraDettagli(const QByteArray& report) {
        const QString path = core::g::DirBase + "Click/Report.CKR";
        ASSERT_TRUE(scriviFile(path, report));
        fakeDialogs().expectOpenFile(path);
        mw::CMBOpenClickReport()->click();
        FlexGrid* g = mw::MSFLGWorstLineSearch();
        for (int riga = 1; riga < g->Rows() && !mw::MSFLClickDetails()->isVisible(); ++riga) {
            QTest::mouseMove(g->viewport(), g->CellRect(riga, 1).center());
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(DetailsGridTest, TheHeadingsShowWholeWithAndWithoutTheTimeColumn) {
    // The current form shows the click times ("Delta Level" designed 900 twips wide); the old
    // one has none (1000 twips).
    struct Caso {
        const char* forma;
        int lunghezza;
        int colonne;
    };
    for (const Caso& c : {Caso{"current", 20161, 5}, Caso{"old", 7801, 4}}) {
        SCOPED_TRACE(c.forma);
        ASSERT_NO_FATAL_FAILURE(mostraDettagli(FileCompleto(c.lunghezza)));
        const FlexGrid* dettagli = mw::MSFLClickDetails();
        ASSERT_TRUE(dettagli->isVisible());
        ASSERT_EQ(dettagli->Cols(), c.colonne);
        ASSERT_EQ(dettagli->TextMatrix(1, 3), "Delta Level\rdB");
        // Line 1 of the grid is row 0 of its table.
        EXPECT_EQ(window_checks::CutCells(*dettagli, 0).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(window_checks::CutCaptions(*form).join(QLatin1Char('\n')).toStdString(), "");
    }
}

} // namespace
