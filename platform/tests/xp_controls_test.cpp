#include "platform/ole_color.h"
#include "platform/xp_controls.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

/// Records the two events of a control in the order they come.
template <typename Control> class EventLog {
public:
    explicit EventLog(Control* control) {
        QObject::connect(control, &Control::Change, [this] { events += "Change "; });
        QObject::connect(control, &Control::Click, [this] { events += "Click "; });
    }
    std::string take() { return std::exchange(events, std::string()); }

private:
    std::string events;
};

class XPControlsTest : public ::testing::Test {
protected:
    QWidget window;
    void SetUp() override {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    template <typename Control> Control* add(const QString& name) {
        auto* control = new Control(&window);
        control->setObjectName(name);
        control->setGeometry(10, 10, 200, 60);
        control->show();
        return control;
    }
};

} // namespace

TEST_F(XPControlsTest, CheckRaisesClickOnlyForTheOperator) {
    auto* check = add<XPCheck>("ChKCoupled");
    check->setText("Coupled");
    check->adjustSize(); // a click must land on the caption or the box
    EventLog log(check);

    check->setChecked(true);
    EXPECT_EQ(log.take(), "Change ");
    check->setBlocked(true);
    check->setChecked(false);
    EXPECT_EQ(log.take(), "");
    check->setBlocked(false);

    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(log.take(), "Change Click ");
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(log.take(), "Change Click ");

    // The operator's Click is not blocked: only the first event is.
    check->setBlocked(true);
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_EQ(log.take(), "Click ");
}

TEST_F(XPControlsTest, OptionRaisesChangeForBothAndClickForTheChosen) {
    auto* off = add<XPOption>("OptPreAmp0");
    auto* on = add<XPOption>("OptPreAmp1");
    off->setText("OFF");
    on->setText("ON");
    off->adjustSize();
    on->adjustSize();
    on->move(10, 80);
    EventLog offLog(off);
    EventLog onLog(on);

    off->setChecked(true);
    EXPECT_EQ(offLog.take(), "Change ");
    EXPECT_EQ(onLog.take(), "");

    QTest::mouseClick(on, Qt::LeftButton, {}, on->rect().center());
    EXPECT_TRUE(on->isChecked());
    EXPECT_EQ(onLog.take(), "Change Click ");
    EXPECT_EQ(offLog.take(), "Change ");
}

TEST_F(XPControlsTest, TextRaisesClickOnlyWhenTyped) {
    auto* text = add<XPText>("TBFreqMa");
    EventLog log(text);

    text->setText("100");
    EXPECT_EQ(log.take(), "Change ");
    text->setBlocked(true);
    text->setText("200");
    EXPECT_EQ(log.take(), "");
    text->setBlocked(false);

    text->setFocus();
    QTest::keyClicks(text, "5");
    EXPECT_EQ(text->text(), "2005");
    EXPECT_EQ(log.take(), "Change Click ");
    // A programmatic change right after typing is again only a Change.
    text->setText("1");
    EXPECT_EQ(log.take(), "Change ");
}

TEST_F(XPControlsTest, ComboRaisesClickOnlyForTheOperatorsChoice) {
    auto* combo = add<XPCombo>("CBXAttenuator");
    combo->addItems({"AUTO", "10", "20"});
    EventLog log(combo);
    log.take(); // filling the list selected the first entry

    combo->setCurrentIndex(2);
    EXPECT_EQ(log.take(), "Change ");
    combo->setBlocked(true);
    combo->setCurrentIndex(1);
    EXPECT_EQ(log.take(), "");
    combo->setBlocked(false);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(log.take(), "Change Click ");

    // An editable combo reports a new selection once, and typing as a change only.
    combo->setEditable(true);
    log.take();
    combo->setCurrentIndex(0);
    EXPECT_EQ(log.take(), "Change ");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "30");
    EXPECT_EQ(log.take(), "Change Change ");
}

TEST_F(XPControlsTest, ListRaisesClickForMouseAndKeys) {
    auto* list = add<XPList>("XPList1");
    list->addItems({"a", "b", "c"});
    EventLog log(list);

    list->setCurrentRow(0);
    EXPECT_EQ(log.take(), "Change ");
    list->setBlocked(true);
    list->setCurrentRow(1);
    EXPECT_EQ(log.take(), "");
    list->setBlocked(false);

    const QRect third = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(log.take(), "Change Click ");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(log.take(), "Change Click ");
}

TEST_F(XPControlsTest, ClassNamesAndPropertiesAreThoseOfTheControlPack) {
    auto* button = add<XPButton>("CMBOk");
    EXPECT_STREQ(button->metaObject()->className(), "XPButton");
    EXPECT_TRUE(button->setProperty("ColorScheme", 1));
    EXPECT_TRUE(button->setProperty("Style", 1));
    EXPECT_TRUE(button->setProperty("ColorBegin", int(0x80000014)));
    EXPECT_TRUE(button->setProperty("ColorEnd", 0x00FF0000));
    EXPECT_EQ(button->colorScheme(), 1);
    EXPECT_EQ(button->xpStyle(), 1);
    EXPECT_EQ(button->colorBegin(), int(0x80000014));
    EXPECT_EQ(button->colorEnd(), 0x00FF0000);

    const std::pair<QWidget*, const char*> styled[] = {
        {add<XPOption>("o"), "XPOption"},   {add<XPCheck>("c"), "XPCheck"},
        {add<XPText>("t"), "XPText"},       {add<XPFrame>("f"), "XPFrame"},
        {add<ProgBarXP>("p"), "ProgBarXP"},
    };
    for (const auto& [control, kind] : styled) {
        EXPECT_STREQ(control->metaObject()->className(), kind);
        EXPECT_TRUE(control->setProperty("Style", 3)) << kind;
        EXPECT_EQ(control->property("Style").toInt(), 3) << kind;
    }
    EXPECT_STREQ(add<XPCombo>("x")->metaObject()->className(), "XPCombo");
    EXPECT_STREQ(add<XPList>("l")->metaObject()->className(), "XPList");
}

TEST_F(XPControlsTest, ButtonPaintsItsGradient) {
    auto* button = add<XPButton>("CMBOk");
    button->setColorScheme(1);
    button->setColorBegin(0x0000FF); // red
    button->setColorEnd(0xFF0000);   // blue
    const QImage image = button->grab().toImage();
    const QColor top = image.pixelColor(image.width() / 2, 3);
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() - 4);
    EXPECT_GT(top.red(), top.blue());
    EXPECT_GT(bottom.blue(), bottom.red());
}

TEST_F(XPControlsTest, AccessibleNameIsTheCaptionOrTheControlName) {
    auto* button = add<XPButton>("CMBExitSR");
    EXPECT_EQ(button->accessibleName(), "CMBExitSR");
    button->setText("&OK");
    EXPECT_EQ(button->accessibleName(), "OK");
    auto* frame = add<XPFrame>("FrameLisn");
    frame->setTitle("LISN");
    EXPECT_EQ(frame->accessibleName(), "LISN");
    auto* text = add<XPText>("TBLevel");
    EXPECT_EQ(text->accessibleName(), "TBLevel");
    text->setObjectName("TBTGFreq");
    EXPECT_EQ(text->accessibleName(), "TBTGFreq");
}

TEST(OleColor, ConvertsPlainAndSystemColours) {
    EXPECT_EQ(platform::OleColorToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(platform::QColorToOle(QColor(0x11, 0x22, 0x33)), 0x00332211);
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x8000000F)), palette.color(QPalette::Button));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x80000014)), palette.color(QPalette::Light));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x80000005)), palette.color(QPalette::Base));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x80000012)), palette.color(QPalette::ButtonText));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x800000FF)), QColor(Qt::black));
}
