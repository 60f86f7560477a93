// The XP button's caption breaks into lines at a CR, as the Windows button draws it, in both of
// its looks, and a screen reader says it as shown.

#include "platform/accessible_name.h"
#include "platform/xp_button.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage drawn(XPButton& button, const QString& caption) {
    button.setText(caption);
    return button.grab().toImage();
}

TEST(XPButtonCaption, ACarriageReturnBreaksTheLineInBothLooks) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new XPButton(&window);
    button->setGeometry(10, 10, 120, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int scheme : {0, 1}) {
        SCOPED_TRACE(scheme);
        button->setColorScheme(scheme);
        const QImage twoLines = drawn(*button, "Tune Manual @\n15.05 MHz");
        ASSERT_NE(twoLines, drawn(*button, "Tune Manual @ 15.05 MHz"));
        EXPECT_EQ(drawn(*button, "Tune Manual @\r15.05 MHz"), twoLines);
        EXPECT_EQ(drawn(*button, "Tune Manual @\r\n15.05 MHz"), twoLines);
        // The caption keeps its CR: the handlers compare and rebuild it as they wrote it.
        EXPECT_EQ(button->text(), "Tune Manual @\r\n15.05 MHz");
    }
}

TEST(XPButtonCaption, AScreenReaderSaysTheCaptionAsShownAndCanPressTheButton) {
    QWidget window;
    auto* button = new XPButton(QStringLiteral("Edit\rFreqencies Table"), &window);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_EQ(reader->text(QAccessible::Name), "Edit\nFreqencies Table");
    // The name follows the caption; access keys are not said.
    button->setText(QStringLiteral("&Save\r\nas Text"));
    EXPECT_EQ(reader->text(QAccessible::Name), "Save\nas Text");

    const QSignalSpy clicks(button, &XPButton::Click);
    ASSERT_NE(reader->actionInterface(), nullptr);
    ASSERT_TRUE(reader->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
    button->setCheckable(true);
    button->setChecked(true);
    EXPECT_TRUE(reader->state().checked);
}

TEST(SpokenCaption, LineBreaksAsShownAccessKeysOut) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"Edit\rFreqencies Table", "Edit\nFreqencies Table"},
        {"Edit\r\nFreqencies Table", "Edit\nFreqencies Table"},
        {" &Detector ", "Detector"},
        {"Signal && Noise", "Signal & Noise"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SpokenCaption(QString::fromLatin1(c.caption)).toStdString(), c.spoken)
            << c.caption;
}

} // namespace
