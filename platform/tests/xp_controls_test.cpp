/*
 * Puts control-pack widgets into a real, exposed window and checks them from outside: by their Qt
 * properties, by the pixels a button paints and by the name a screen reader is given. The fixture
 * opens the window before the test body runs, and tests then add controls to it as children. The
 * colour conversion test at the end needs no window.
 */
#include "platform/ole_color.h"
#include "platform/xp_controls.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class XPControlsTest : public ::testing::Test {
protected:
    QWidget window;
    void SetUp() override {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The window is already visible, and Qt leaves a child added to a visible parent hidden until
    // show() is called. Controls share one rectangle, so several in a test overlap. The window
    // owns them, so tests delete none.
    template <typename Control> Control* add(const QString& name) {
        auto* control = new Control(&window);
        control->setObjectName(name);
        control->setGeometry(10, 10, 200, 60);
        control->show();
        return control;
    }
};

// setProperty returns true for a property declared on the class; an undeclared name becomes a
// dynamic property and returns false. Reading a value back would work in both cases, so the return
// value is what proves the declaration.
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
    // OLE colours hold red in the low byte, so 0x0000FF is red. At a height of 60 the samples
    // below are rows 3 and 56, inside the border and near the ends of the gradient but not pure
    // colours, hence the comparison of channels.
    button->setColorBegin(0x0000FF); // red
    button->setColorEnd(0xFF0000);   // blue
    const QImage image = button->grab().toImage();
    const QColor top = image.pixelColor(image.width() / 2, 3);
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() - 4);
    EXPECT_GT(top.red(), top.blue());
    EXPECT_GT(bottom.blue(), bottom.red());
}

TEST_F(XPControlsTest, AScreenReaderSaysWhatTheControlShowsNeverItsName) {
    const auto said = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    // A caption set through Qt's own setter, as any caller may, is followed.
    auto* button = add<XPButton>("CMBExitSR");
    EXPECT_EQ(said(button), QString());
    // QAbstractButton::setText is not virtual, so the cast calls Qt's version whatever the derived
    // class declares.
    static_cast<QAbstractButton*>(button)->setText("&OK");
    EXPECT_EQ(said(button), "OK");
    auto* option = add<XPOption>("OPTDetector");
    static_cast<QAbstractButton*>(option)->setText("Rms-Avg");
    EXPECT_EQ(said(option), "Rms-Avg");

    // A frame inside a frame says its own title, not the outer one's; a box in it says the
    // frame's title.
    auto* outer = add<XPFrame>("FRMGenerator");
    outer->setTitle("Generator");
    auto* frame = new XPFrame(QStringLiteral("Frequency MHz"), outer);
    frame->setObjectName("FRMFrequencygen");
    EXPECT_EQ(said(frame), "Frequency MHz");
    frame->setTitle("Level dB(uV)");
    EXPECT_EQ(said(frame), "Level dB(uV)");
    auto* box = new XPText(frame);
    box->setObjectName("TBTGFreq");
    EXPECT_EQ(said(box), "Level dB(uV)");

    // Outside a frame a box says the caption of the label that is its buddy.
    auto* text = add<XPText>("TBLevel");
    EXPECT_EQ(said(text), QString());
    auto* caption = new QLabel(QStringLiteral("Step (MHz)"), &window);
    caption->setBuddy(text);
    EXPECT_EQ(said(text), "Step (MHz)");
    // A name copied when the buddy was set would still say MHz here.
    caption->setText(QStringLiteral("Step (kHz)"));
    EXPECT_EQ(said(text), "Step (kHz)");
}

TEST(OleColor, ConvertsPlainAndSystemColours) {
    EXPECT_EQ(platform::OleColorToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(platform::QColorToOle(QColor(0x11, 0x22, 0x33)), 0x00332211);
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x8000000F)), palette.color(QPalette::Button));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x80000014)), palette.color(QPalette::Light));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x80000005)), palette.color(QPalette::Base));
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x80000012)), palette.color(QPalette::ButtonText));
    // An index the conversion has no system colour for gives black.
    EXPECT_EQ(platform::OleColorToQColor(int32_t(0x800000FF)), QColor(Qt::black));
}

} // namespace
