#pragma once

#include <QListWidget>

/// Stand-in for the XP list (class name exactly "XPList", hence the global namespace).
/// Change: every change of the current entry that the program or the operator makes, unless
/// blocked. Click: after Change, only for the operator: a mouse press on an entry, or a key
/// that moves to another entry.
/// Changing the list raises nothing: entries added leave the current entry as it was (none in
/// a new list), removing the current entry or emptying the list leaves none, and the focus
/// coming to a list with no current entry picks none (where Qt would pick the first).
class XPList : public QListWidget {
    Q_OBJECT

public:
    explicit XPList(QWidget* parent = nullptr);

    /// While set, a change raises no Change.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool isBlocked() const { return blocked_; }

    /// Empties the list, leaving no current entry and raising nothing.
    void clear();

signals:
    void Change();
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void noteRow();
    void listChangeEnds();
    void clearCurrent();

    bool blocked_ = false;
    // The list's changes in progress, and whether the current entry went with them.
    int listChanges_ = 0;
    bool currentLost_ = false;
};
