// Tools ▸ Limits and Factors on the real main window: once the editor has closed, the limit and
// factor rows show the stored choices again over the refilled lists, so a table deleted in the
// editor stays selected nowhere, and no row raises the operator's Click.

#include "app/install_calls.h"
#include "core/globals.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "settings/upper_calls.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/lim_fac_rec.h"
#include "tables/main_window_controls.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

namespace mw = settings::mw;

/// The real window over a program folder with the limits L1 and L2 and the factors F1 and F2.
class ToolsEditorLists : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        for (const char* f : {"Limits/L1.VSL", "Limits/L2.VSL", "Factors/F1.VSC", "Factors/F2.VSC"})
            crea(f);
        app::InstallCalls();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainFormTest::SetUp());
        settings::upperCalls().AggiornaFrmGridSR = [this](int16_t i) { righeSR.push_back(i); };
        for (int i = 0; i < mw::ComboLimit.count(); ++i)
            clickLimiti.push_back(std::make_unique<QSignalSpy>(mw::ComboLimit(i), &XPCombo::Click));
        for (int i = 0; i < mw::ComboFact.count(); ++i)
            clickFattori.push_back(std::make_unique<QSignalSpy>(mw::ComboFact(i), &XPCombo::Click));
    }
    void TearDown() override {
        settings::upperCalls().AggiornaFrmGridSR = {};
        clickLimiti.clear();
        clickFattori.clear();
        MainFormTest::TearDown();
    }

    void crea(const QString& relativo) {
        const QString path = dir.path() + "/" + relativo;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tables::LimFacRec::Size, '\0'));
    }
    /// The menu item run with its modal editor, in which `file` is deleted before Exit.
    void comando(QAction* voce, const QString& file) {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* editor =
                dynamic_cast<tables::FrmTableLimFacFT*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            visto = true;
            EXPECT_TRUE(QFile::remove(dir.path() + "/" + file));
            QTest::mouseClick(editor->CMBExitFT, Qt::LeftButton);
        });
        // As the entry of the tab enables it.
        voce->setEnabled(true);
        voce->trigger();
        EXPECT_TRUE(visto);
    }
    /// The row as the operator left it, set without its handlers.
    static void riga(XPCombo* combo, XPCheck* check, const QString& testo, bool spuntato) {
        combo->setBlocked(true);
        combo->setCurrentIndex(combo->findText(testo));
        combo->setBlocked(false);
        combo->setToolTip(testo);
        check->setBlocked(true);
        check->setChecked(spuntato);
        check->setBlocked(false);
    }
    static int click(const std::vector<std::unique_ptr<QSignalSpy>>& spie) {
        int n = 0;
        for (const auto& s : spie)
            n += int(s->count());
        return n;
    }

    std::vector<int16_t> righeSR;
    std::vector<std::unique_ptr<QSignalSpy>> clickLimiti;
    std::vector<std::unique_ptr<QSignalSpy>> clickFattori;
};

TEST_F(ToolsEditorLists, AfterTheLimitEditorTheRowsShowTheStoredLimits) {
    auto& par = core::g::ParComuniRec;
    par.NomeLimit[0] = "L1";
    par.LimitOn[0] = 1;
    par.NomeLimit[1] = "L2    ";
    par.LimitOn[1] = 1;
    for (int i = 2; i < 5; ++i) {
        par.NomeLimit[size_t(i)] = "NONE";
        par.LimitOn[size_t(i)] = 0;
    }
    riga(mw::ComboLimit(0), mw::ChkLimit(0), "L1", true);
    riga(mw::ComboLimit(1), mw::ChkLimit(1), "NONE", false);

    comando(tables::mw::MNUMakeLimits(), "Limits/L1.VSL");
    // The deleted limit is listed no more and shown nowhere.
    EXPECT_EQ(mw::ComboLimit(0)->findText("L1"), -1);
    EXPECT_EQ(mw::ComboLimit(0)->currentText(), "");
    EXPECT_EQ(mw::ComboLimit(0)->toolTip(), "");
    EXPECT_EQ(par.NomeLimit[1], "L2");
    EXPECT_EQ(mw::ComboLimit(1)->currentText(), "L2");
    EXPECT_EQ(mw::ComboLimit(1)->toolTip(), "L2");
    EXPECT_TRUE(mw::ChkLimit(1)->isChecked());
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(mw::ComboLimit(i)->currentText(), "NONE") << i;
        EXPECT_FALSE(mw::ChkLimit(i)->isChecked()) << i;
    }
    EXPECT_EQ(righeSR, (std::vector<int16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(click(clickLimiti), 0);
}

TEST_F(ToolsEditorLists, AfterTheFactorEditorTheRowsShowTheStoredFactors) {
    {
        const QSignalBlocker quiet(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabSweep);
    }
    auto& par = core::g::ParComuniRec;
    par.NomeFattore[0] = "F1";
    par.FattoreOn[0] = 1;
    par.NomeFattore[1] = "F2  ";
    par.FattoreOn[1] = 1;
    par.NomeFattore[2] = "NONE";
    par.FattoreOn[2] = 0;
    riga(mw::ComboFact(0), mw::ChkFact(0), "F1", true);
    riga(mw::ComboFact(1), mw::ChkFact(1), "NONE", false);

    comando(tables::mw::MNUMakeFactors(), "Factors/F1.VSC");
    EXPECT_EQ(mw::ComboFact(0)->findText("F1"), -1);
    EXPECT_EQ(mw::ComboFact(0)->currentText(), "");
    EXPECT_EQ(mw::ComboFact(0)->toolTip(), "");
    EXPECT_EQ(par.NomeFattore[1], "F2");
    EXPECT_EQ(mw::ComboFact(1)->currentText(), "F2");
    EXPECT_EQ(mw::ComboFact(1)->toolTip(), "F2");
    EXPECT_TRUE(mw::ChkFact(1)->isChecked());
    EXPECT_EQ(mw::ComboFact(2)->currentText(), "NONE");
    EXPECT_FALSE(mw::ChkFact(2)->isChecked());
    EXPECT_EQ(click(clickFattori), 0);
}

} // namespace
