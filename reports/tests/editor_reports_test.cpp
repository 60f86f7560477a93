// The table editor's PDF and RTF exports on the real main window, every subsystem's calls
// installed as the program does: the report converter writes the documents, with the header
// text and the table's lines, and the report text beside them goes.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "reports/tests/report_tools.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/editor/frm_table_lim_fac_ft.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace reports::testing;
using platform::testing::fakeDialogs;

class EditorReports : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        core::InizializzaCostanti(core::g::DirBase);
        app::InstallCalls();
    }

    // The base must come first, since the lines below use form; a fatal failure there ends this
    // SetUp at once.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainFormTest::SetUp());
        fakeDialogs().clear();
        core::g::ParStandRec.SeparatoreTXT = 0;
        // Three rows of the frequency table. The tests look for 150.005, which stands in one row
        // only and would show a lost decimal.
        core::g::FreqTabMTRec.Voci[0] = {30, 4000, 100, 45};
        core::g::FreqTabMTRec.Voci[1] = {150.005, -150, 5, 0};
        core::g::FreqTabMTRec.Voci[2] = {1000, 50, 400, 1200};
        ScriviRighe(core::g::DirBase + "Header.TXT", {"Lab 3"});
        {
            // The blocker lives only inside these braces: the tab is switched without its change
            // signal reaching any handler, and later changes signal as usual.
            const QSignalBlocker senzaCambio(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(core::mainwin::TabSweep);
        }
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The frequency table.
        core::g::TipoTabellaEditor = 2;
        // The table type is set before the editor is built, so the window finds it from its
        // constructor on.
        editor = new tables::FrmTableLimFacFT;
        editor->show();
    }
    void TearDown() override {
        // The QPointer turns null if the window has already been deleted, and deleting null does
        // nothing. The editor goes before the base takes the main window down.
        delete editor.data();
        fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }

    QPointer<tables::FrmTableLimFacFT> editor;
};

/// No report text or picture is left beside the documents.
void NessunTemporaneo() {
    EXPECT_TRUE(QDir(core::g::DirBase).entryList({"*.TPT", "*.TPI"}, QDir::Files).isEmpty());
}

TEST_F(EditorReports, APdfIsWrittenWithTheHeaderAndTheTable) {
    const QString pdf = core::g::DirBase + "Table.PDF";
    // The answer has to be queued before the click, because the dialog is asked for while the
    // click is handled.
    fakeDialogs().expectSaveFile(pdf);
    QTest::mouseClick(editor->CMBSaveFTAsPDF, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ControllaPDF(pdf);
    const QStringList righe = RighePDF(pdf);
    // On the list, contains asks for a whole line equal to "Lab 3"; on the joined text below,
    // 150.005 may be any part of a table row.
    EXPECT_TRUE(righe.contains("Lab 3")) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.join('\n').contains("150.005")) << righe.join('\n').toStdString();
    NessunTemporaneo();
}

TEST_F(EditorReports, AnRtfIsWrittenWithTheHeaderAndTheTable) {
    const QString rtf = core::g::DirBase + "Table.RTF";
    fakeDialogs().expectSaveFile(rtf);
    QTest::mouseClick(editor->CMBSaveFTAsRTF, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(rtf));
    // The lines are joined first, so both checks find their text anywhere in the document.
    const QString testo = RigheRTF(rtf).join('\n');
    EXPECT_TRUE(testo.contains("Lab 3"));
    EXPECT_TRUE(testo.contains("150.005")) << testo.toStdString();
    NessunTemporaneo();
}

} // namespace
