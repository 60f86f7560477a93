// The program's message box as the operator meets it: Enter answers its default button, which
// is the first of the set unless the set says otherwise. Its save dialog as a desktop one: a
// name typed without extension gets that of the filter shown.

#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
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

/// The file dialog the code under test shows, or a failure.
QFileDialog* ShownFileDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        ADD_FAILURE() << "no file dialog";
    return dialog;
}

/// The operator types `name` into the save dialog, with the filter `filter` shown when they
/// press Save, or the one the dialog shows first.
std::optional<QString> SaveTyped(const QString& folder, const QString& proposal,
                                 const QString& name, int filter = -1) {
    const QStringList filters = {"Text File (*.TXT)", "Text File (*.PDF)", "(*.BMP *.JPG)"};
    QString shownFirst;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = ShownFileDialog();
        if (!dialog)
            return;
        shownFirst = dialog->selectedNameFilter();
        if (filter >= 0)
            dialog->selectNameFilter(filters[filter]);
        auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
    });
    platform::QtDialogs dialogs;
    platform::FileDialogRequest request{"Save As ", folder, proposal, filters};
    const auto chosen = dialogs.SaveFile(request);
    EXPECT_EQ(shownFirst, filters[platform::FilterForName(filters, proposal)]);
    return chosen;
}

TEST(QtDialogs, ASaveNameWithoutExtensionGetsThatOfTheFilterShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString f = dir.path() + "/";
    EXPECT_EQ(SaveTyped(dir.path(), "WF_Trac_135", "WF_Trac_135"), f + "WF_Trac_135.TXT");
    EXPECT_EQ(SaveTyped(dir.path(), "WF_Trac_135", "WF_Trac_135", 1), f + "WF_Trac_135.PDF");
    // The proposal's type is the filter shown first; its first extension is the one given.
    EXPECT_EQ(SaveTyped(dir.path(), "Image.JPG", "Plot"), f + "Plot.BMP");
    EXPECT_EQ(SaveTyped(dir.path(), "Image", "Plot.jpg"), f + "Plot.jpg");
    EXPECT_EQ(SaveTyped(dir.path(), "Image", "Plot.PNG"), f + "Plot.PNG");
}

TEST(QtDialogs, ADialogStandsOnTheMainWindowNotOnANoticeThatGoesMeanwhile) {
    // A notice over the main window, active, that closes itself for good while the dialog is
    // open: the dialog, which the caller keeps on its stack, must not go with it.
    QWidget main;
    main.show();
    auto* notice = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
    notice->activateWindow();
    QApplication::setActiveWindow(notice);
    ASSERT_EQ(QApplication::activeWindow(), notice);
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = ShownFileDialog();
        if (!dialog)
            return;
        owner = dialog->parentWidget();
        notice->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    platform::QtDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(dialogs.OpenFile({"Load Files As ", dir.path(), {}, {"(*.CKR)"}}), std::nullopt);
    EXPECT_EQ(owner, &main);
}

} // namespace
