#pragma once

#include <QComboBox>

/// Stand-in for the XP combo box (class name exactly "XPCombo", hence the global namespace).
/// Change: every change of the selection or of the text that the program or the operator
/// makes, unless blocked. Click: after Change, only when the operator picks an entry (from the
/// list, with the arrow keys or the wheel), also the entry already shown; typing in an
/// editable combo raises Change only, also when the focus leaves it on a listed name.
/// Changing the list raises nothing: entries added to a list with no selection leave it with
/// none (ListIndex -1, where Qt would select the first), the selected entry keeps its
/// selection when others come or go, and removing it leaves no selection. An editable combo
/// keeps its text, but for a list emptied, which empties it as the original's Clear does.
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

protected:
    bool event(QEvent* e) override;

private:
    void noteValue();
    void listChangeBegins(bool selectionLost);
    void listChangeEnds();

    int lastIndex_ = -1;
    QString lastText_;
    bool blocked_ = false;
    // The list's changes in progress (they nest), whether the selection held before them is
    // gone, and the text shown before them.
    int listChanges_ = 0;
    bool selectionLost_ = false;
    QString textBefore_;
};
