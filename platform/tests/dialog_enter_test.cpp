// Enter in a dialog whose boxes commit on Enter: the box hears it, no default button takes it,
// the dialog stays; a focused button and Escape keep their ways.

#include "platform/dialog_enter.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DialogEnterTest : public ::testing::Test {
protected:
    void SetUp() override {
        box = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        other = new QPushButton(QStringLiteral("Other"), &dialog);
        ok->move(0, 40);
        other->move(100, 40);
        QObject::connect(box, &QLineEdit::returnPressed, [this] { ++committed; });
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        platform::EnterStaysInItsBox(dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Qt has made the first button the dialog's default.
        ASSERT_TRUE(ok->isDefault());
    }

    QDialog dialog;
    QLineEdit* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* other = nullptr;
    int committed = 0;
    int okClicks = 0;
    int otherClicks = 0;
};

TEST_F(DialogEnterTest, EnterInABoxCommitsTheBoxAloneAndTheDialogStays) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        box->setFocus();
        QTest::keyClick(box, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    EXPECT_EQ(committed, 2);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogEnterTest, AFocusedButtonStillTakesEnterAndEscapeStillCloses) {
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(okClicks, 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
