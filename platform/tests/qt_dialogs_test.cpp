// The program's message box as the operator meets it: Enter answers its default button, which
// is the first of the set unless the set says otherwise.

#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

/// The box's answer to Enter, and the caption of the button Enter chose.
struct Enter {
    MsgResult answer;
    QString defaultCaption;
};

Enter PressEnter(MsgButtons buttons) {
    Enter seen{MsgResult::OK, {}};
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        if (box->defaultButton())
            seen.defaultCaption = box->defaultButton()->text().remove('&');
        QTest::keyClick(box, Qt::Key_Return);
    });
    platform::QtDialogs dialogs;
    seen.answer = dialogs.MsgBox("Replace existing M?", buttons, MsgIcon::Question, "WIN CORREL");
    return seen;
}

TEST(QtDialogs, EnterAnswersNoWhenNoIsTheDefault) {
    const Enter seen = PressEnter(MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(seen.defaultCaption, "No");
    EXPECT_EQ(seen.answer, MsgResult::No);
}

TEST(QtDialogs, EnterAnswersTheFirstButtonOtherwise) {
    const Enter seen = PressEnter(MsgButtons::YesNo);
    EXPECT_EQ(seen.defaultCaption, "Yes");
    EXPECT_EQ(seen.answer, MsgResult::Yes);
}

} // namespace
