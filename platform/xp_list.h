#pragma once

#include <QListWidget>

/// Stand-in for the XP list (class name exactly "XPList", hence the global namespace).
/// Change: every change of the current entry, also when the program sets it, unless blocked.
/// Click: after Change, only for the operator: a mouse press on an entry, or a key that moves
/// to another entry.
class XPList : public QListWidget {
    Q_OBJECT

public:
    explicit XPList(QWidget* parent = nullptr);

    /// While set, a change raises no Change.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool isBlocked() const { return blocked_; }

signals:
    void Change();
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool blocked_ = false;
};
