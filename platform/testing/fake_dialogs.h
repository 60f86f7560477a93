#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <deque>

namespace platform::testing {

enum class DialogKind { MsgBox, OpenFile, SaveFile, Folder, Color };

/// One dialog the code under test asked for, as it asked.
struct DialogCall {
    DialogKind kind;
    QString text; ///< message text; proposed file name; start folder
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    FileDialogRequest request; ///< file dialogs only
    QColor initialColor;       ///< colour dialog only
};

/// Scripted dialogs: a test queues the answers in the order the dialogs must come. A dialog
/// nobody expected, one of another kind, or a message whose text lacks the expected part fails
/// the test and gets the cancelling answer. Every dialog is logged in calls().
class FakeDialogs : public Dialogs {
public:
    void expectMsgBox(const QString& textContains, MsgResult answer);
    void expectOpenFile(std::optional<QString> answer);
    /// The name the operator types and the filter shown when they press Save (by default the
    /// one the dialog shows first); a name without extension gets that filter's, as in the
    /// program's dialog.
    void expectSaveFile(std::optional<QString> answer, std::optional<int> filter = {});
    void expectFolder(std::optional<QString> answer);
    void expectColor(std::optional<QColor> answer);

    const QList<DialogCall>& calls() const { return calls_; }
    /// Fails the test for every queued answer that no dialog took, then drops them.
    void verifyAllConsumed();
    /// Drops the queue and the log.
    void clear();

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

private:
    struct Expectation {
        DialogKind kind;
        QString textContains;
        MsgResult result = MsgResult::Cancel;
        std::optional<QString> path;
        std::optional<QColor> color;
        std::optional<int> filter;
    };
    /// Logs the call and takes the next expectation when it fits; empty (and a failure) when not.
    std::optional<Expectation> take(const DialogCall& call);

    std::deque<Expectation> expected_;
    QList<DialogCall> calls_;
};

/// The fake that the test run installs with setDialogs.
FakeDialogs& fakeDialogs();

} // namespace platform::testing
