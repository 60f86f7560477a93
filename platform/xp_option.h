#pragma once

#include <QRadioButton>

/// Stand-in for the XP option button (class name exactly "XPOption", hence the global
/// namespace). Change: every change of the value (on or off), also when the program sets it,
/// unless blocked. Click: after Change, only when the operator chooses the option (mouse,
/// arrow keys, space, access key).
/// Style 0 is the XP look (transparent), 1 the classic look (on the button face).
class XPOption : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(int Style READ xpStyle WRITE setXpStyle)

public:
    explicit XPOption(QWidget* parent = nullptr);
    explicit XPOption(const QString& caption, QWidget* parent = nullptr);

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
