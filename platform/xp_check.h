#pragma once

#include <QCheckBox>

/// Stand-in for the XP check box (class name exactly "XPCheck", hence the global namespace).
/// Change: every change of the value, also when the program sets it, unless blocked.
/// Click: after Change, only for the operator's action (mouse, space, access key).
/// Style 0 is the XP look (transparent), 1 the classic look (on the button face).
class XPCheck : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Style READ xpStyle WRITE setXpStyle)

public:
    explicit XPCheck(QWidget* parent = nullptr);
    explicit XPCheck(const QString& caption, QWidget* parent = nullptr);

    int xpStyle() const { return style_; }
    void setXpStyle(int style);

    /// While set, a change of value raises no Change.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool isBlocked() const { return blocked_; }

signals:
    void Change();
    void Click();

private:
    int style_ = 0;
    bool blocked_ = false;
};
