#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

/// The button sets of the Windows message box; the first button is the default, except in
/// YesNoDefaultNo (vbYesNo + vbDefaultButton2), where Enter answers No.
enum class MsgButtons {
    OK,
    OKCancel,
    AbortRetryIgnore,
    YesNoCancel,
    YesNo,
    RetryCancel,
    YesNoDefaultNo
};

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

/// Return codes of the Windows message box (vbOK = 1 ... vbNo = 7).
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
    QString title;
    QString folder;      ///< start folder
    QString fileName;    ///< proposed name
    QStringList filters; ///< "Panels (*.EAM)" ...
};

/// The extensions a filter offers, in its order: "TXT" for "Text File (*.TXT)"; none for a
/// filter that takes every name ("*" or "*.*").
QStringList FilterExtensions(const QString& filter);
/// Whether one of the filters takes every name.
bool FiltersTakeAnyName(const QStringList& filters);
/// The extension of a file name: the text after the last "." of its last part; empty when it
/// has none.
QString NameExtension(const QString& path);
/// The filter a file dialog shows first for a proposed name: the first that offers its
/// extension, else the first.
int FilterForName(const QStringList& filters, const QString& fileName);
/// The name a save dialog gives as desktop dialogs do: one without extension gets the first
/// extension of the filter shown.
QString WithFilterExtension(const QString& path, const QString& filter);

/// Every modal question the program asks goes through here, so that tests can answer it
/// without a window blocking them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title, QWidget* parent = nullptr) = 0;
    /// Empty when the operator cancelled. Both show first the filter that fits the proposed
    /// name; a save name typed without extension comes back with that of the filter shown.
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request,
                                            QWidget* parent = nullptr) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request,
                                            QWidget* parent = nullptr) = 0;
    virtual std::optional<QString> BrowseFolder(const QString& title, const QString& folder,
                                                QWidget* parent = nullptr) = 0;
    /// The chosen colour, or empty when the operator cancelled.
    virtual std::optional<QColor> ChooseColor(const QString& title, const QColor& initial,
                                              QWidget* parent = nullptr) = 0;
};

/// The dialogs in use: the Qt ones in the program, a scripted fake in tests.
Dialogs& dialogs();
void setDialogs(Dialogs* dialogs);

} // namespace platform
