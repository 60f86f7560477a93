#pragma once

#include <QComboBox>

/// Stand-in for the XP combo box (class name exactly "XPCombo", hence the global namespace).
/// Change: every change of the selection or of the text, also when the program sets it or
/// fills the list, unless blocked. Click: after Change, only when the operator picks an entry
/// (from the list, with the arrow keys or the wheel), also the entry already shown; typing in
/// an editable combo raises Change only.
class XPCombo : public QComboBox {
    Q_OBJECT

public:
    explicit XPCombo(QWidget* parent = nullptr);

    /// While set, a change raises no Change.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool isBlocked() const { return blocked_; }

signals:
    void Change();
    void Click();

private:
    void noteValue();

    int lastIndex_ = -1;
    QString lastText_;
    bool blocked_ = false;
};
