#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Button = std::pair<QMessageBox::StandardButton, MsgResult>;

std::vector<Button> buttonsOf(MsgButtons set) {
    using B = QMessageBox;
    using R = MsgResult;
    switch (set) {
    case MsgButtons::OK:
        return {{B::Ok, R::OK}};
    case MsgButtons::OKCancel:
        return {{B::Ok, R::OK}, {B::Cancel, R::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, R::Abort}, {B::Retry, R::Retry}, {B::Ignore, R::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, R::Yes}, {B::No, R::No}, {B::Cancel, R::Cancel}};
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return {{B::Yes, R::Yes}, {B::No, R::No}};
    case MsgButtons::RetryCancel:
        return {{B::Retry, R::Retry}, {B::Cancel, R::Cancel}};
    }
    return {{B::Ok, R::OK}};
}

QMessageBox::Icon iconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

/// A Windows message box can be dismissed with Esc or its close box only when it has Cancel
/// (which is then the answer) or is a lone OK; Qt would otherwise pick "No" or "Abort".
class WindowsMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool dismissable = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!dismissable && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!dismissable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

/// A short message makes a narrow box, whose title bar would cut the title: the box is kept
/// wide enough for the whole title beside the bar's buttons.
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    constexpr int TitleBarButtons = 140;
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + TitleBarButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

/// The window a dialog stands on: the caller's, else the active one, but never a tool window
/// (a notice that goes by itself, and would take the dialog on the stack with it): its owner.
QWidget* ownerOr(QWidget* parent) {
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    while (owner && owner->window()->windowType() == Qt::Tool) {
        QWidget* under = owner->window()->parentWidget();
        owner = under ? under->window() : nullptr;
    }
    return owner;
}

/// The program breaks lines with a carriage return, which a Qt label does not show as a break.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setNameFilters(request.filters);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters[FilterForName(request.filters, request.fileName)]);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (dialog.acceptMode() != QFileDialog::AcceptSave)
        return chosen;
    return WithFilterExtension(chosen, dialog.selectedNameFilter());
}

} // namespace

MsgResult QtDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                            const QString& title, QWidget* parent) {
    const auto set = buttonsOf(buttons);
    WindowsMessageBox box(ownerOr(parent));
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    // Plain text: a path holding "<" must not turn the message into markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(text));
    box.setIcon(iconOf(icon));
    for (const auto& [button, result] : set)
        box.addButton(button);
    box.setDefaultButton(buttons == MsgButtons::YesNoDefaultNo ? set.back().first
                                                               : set.front().first);
    FitTitle(box);

    std::optional<MsgResult> escapeAnswer;
    if (set.size() == 1)
        escapeAnswer = set.front().second;
    for (const auto& [button, result] : set) {
        if (result == MsgResult::Cancel) {
            box.setEscapeButton(button);
            escapeAnswer = result;
        }
    }
    box.dismissable = escapeAnswer.has_value();

    box.exec();
    const auto* clicked = box.clickedButton();
    for (const auto& [button, result] : set) {
        if (clicked && clicked == box.button(button))
            return result;
    }
    // Closed without a button (only possible where the box is dismissable).
    return escapeAnswer.value_or(set.front().second);
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(ownerOr(parent), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogRequest& request, QWidget* parent) {
    QFileDialog dialog(ownerOr(parent), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks its own overwrite question, which the operator can switch off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtDialogs::BrowseFolder(const QString& title, const QString& folder,
                                               QWidget* parent) {
    const QString chosen = QFileDialog::getExistingDirectory(ownerOr(parent), title, folder);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtDialogs::ChooseColor(const QString& title, const QColor& initial,
                                             QWidget* parent) {
    QColorDialog dialog(initial, ownerOr(parent));
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace platform
