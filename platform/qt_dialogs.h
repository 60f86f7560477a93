#pragma once

#include "platform/dialogs.h"

namespace platform {

/// The program's dialogs: Qt's message box, file, folder and colour dialogs, with the button
/// sets, icons and return codes of the Windows message box.
class QtDialogs : public Dialogs {
public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                     QWidget* parent = nullptr) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request,
                                    QWidget* parent = nullptr) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request,
                                    QWidget* parent = nullptr) override;
    std::optional<QString> BrowseFolder(const QString& title, const QString& folder,
                                        QWidget* parent = nullptr) override;
    std::optional<QColor> ChooseColor(const QString& title, const QColor& initial,
                                      QWidget* parent = nullptr) override;
};

} // namespace platform
