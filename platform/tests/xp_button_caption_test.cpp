// The XP button's caption breaks into lines at a CR, as the Windows button draws it, in both of
// its looks.

#include "platform/xp_button.h"

#include <QImage>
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

} // namespace
