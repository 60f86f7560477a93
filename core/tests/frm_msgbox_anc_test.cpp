/*
 * Drives the message window through the shared text g::TestoMsgBoxAnc, which each test fills
 * before it builds the window. The constructor copies the text to the label, show() fits the
 * window to it and centres it over the main window, and closing empties the text again. The
 * fixture lends a main window of known geometry and resets the globals before and after each test.
 */
#include "core/frm_msgbox_anc.h"
#include "core/globals.h"
#include "platform/xp_button.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace core {
namespace {

class FrmMSGBOXAncTest : public ::testing::Test {
protected:
    void SetUp() override {
        g::Reset();
        g::TestoMsgBoxAnc.clear();
        main_.setGeometry(100, 80, 900, 700);
        main_.show();
    }
    void TearDown() override {
        g::TestoMsgBoxAnc.clear();
        g::Reset();
    }

    QString caption(const FrmMSGBOXAnc& w) const {
        return w.LbMSGBOXAnc()->property("Caption").toString();
    }
    // Integer division drops the half pixel of an odd difference: 900 against 301 gives 599 / 2 =
    // 299. A box wider than the main window gives a negative offset and starts to the left of it.
    void expectCentredOverMain(const FrmMSGBOXAnc& w) const {
        const QRect m = main_.frameGeometry();
        const QRect f = w.frameGeometry();
        EXPECT_EQ(f.left(), m.left() + (m.width() - f.width()) / 2);
        EXPECT_EQ(f.top(), m.top() + (m.height() - f.height()) / 2);
    }

    // Outlives the windows built in the test bodies, which take its address.
    QWidget main_;
};

TEST_F(FrmMSGBOXAncTest, AShortMessageKeepsTheDesignAndIsCentredOverTheMainWindow) {
    g::TestoMsgBoxAnc = "Connect Line 2";
    FrmMSGBOXAnc w(&main_);
    EXPECT_EQ(g::FlagChiusuraForm, True);
    EXPECT_EQ(caption(w), "Connect Line 2");
    EXPECT_EQ(w.windowTitle(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_FALSE(w.windowIcon().isNull());
    // Read before show(), the step that may resize the window; a short text must leave these three
    // values as they were.
    const QRect label = w.LbMSGBOXAnc()->geometry();
    const QRect button = w.CMBOK()->geometry();
    const int width = w.width();

    w.show();

    EXPECT_EQ(w.width(), width);
    EXPECT_EQ(w.LbMSGBOXAnc()->geometry(), label);
    EXPECT_EQ(w.CMBOK()->geometry(), button);
    // The design itself centres the text and the button.
    EXPECT_EQ(label.left() + label.width() / 2, w.width() / 2);
    EXPECT_EQ(button.left(), (w.width() - button.width()) / 2);
    EXPECT_EQ(w.focusWidget(), w.CMBOK());
    expectCentredOverMain(w);
}

TEST_F(FrmMSGBOXAncTest, ALongMessageWidensTheWindowAndCentresLabelAndButton) {
    g::TestoMsgBoxAnc = "Switch antenna to " + QString(120, QLatin1Char('W'));
    FrmMSGBOXAnc w(&main_);
    const int designWidth = w.width();

    w.show();

    const QRect label = w.LbMSGBOXAnc()->geometry();
    const QRect button = w.CMBOK()->geometry();
    EXPECT_GT(w.width(), designWidth);
    EXPECT_GT(label.left(), 0);
    EXPECT_LT(label.right(), w.width());
    EXPECT_EQ(label.left(), (w.width() - label.width()) / 2);
    EXPECT_EQ(button.left(), (w.width() - button.width()) / 2);
    // Measured with the label's own font, so the check holds whatever font the machine supplies.
    EXPECT_GE(label.width(), w.LbMSGBOXAnc()->fontMetrics().horizontalAdvance(g::TestoMsgBoxAnc));
    expectCentredOverMain(w);
}

TEST_F(FrmMSGBOXAncTest, EveryWayOfClosingEmptiesTheText) {
    struct Way {
        const char* name;
        void (*close)(FrmMSGBOXAnc&);
    };
    const Way ways[] = {
        {"OK", [](FrmMSGBOXAnc& w) { QTest::mouseClick(w.CMBOK(), Qt::LeftButton); }},
        {"Enter", [](FrmMSGBOXAnc& w) { QTest::keyClick(w.CMBOK(), Qt::Key_Return); }},
        {"close box", [](FrmMSGBOXAnc& w) { w.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Set again on each turn, because the way before has emptied it and the final check would
        // otherwise prove nothing.
        g::TestoMsgBoxAnc = "Connect Line 1";
        FrmMSGBOXAnc w(&main_);
        w.show();
        way.close(w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(g::TestoMsgBoxAnc, "");
    }
}

TEST_F(FrmMSGBOXAncTest, OtherKeysOnTheButtonDoNothing) {
    g::TestoMsgBoxAnc = "Connect Line 1";
    FrmMSGBOXAnc w(&main_);
    w.show();

    // Escape belongs here because a QDialog closes on it by default.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_A, Qt::Key_Tab})
        QTest::keyClick(w.CMBOK(), key);

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(g::TestoMsgBoxAnc, "Connect Line 1");
}

} // namespace
} // namespace core
