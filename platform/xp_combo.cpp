#include "platform/xp_combo.h"

#include <QAbstractItemModel>
#include <QChildEvent>
#include <QLineEdit>

XPCombo::XPCombo(QWidget* parent) : QComboBox(parent) {
    // An editable combo reports a new selection through both signals: one Change for both.
    connect(this, &QComboBox::currentIndexChanged, this, &XPCombo::noteValue);
    connect(this, &QComboBox::currentTextChanged, this, &XPCombo::noteValue);
    connect(this, &QComboBox::editTextChanged, this, &XPCombo::noteValue);
    // Qt emits activated only for the operator's choice, after the selection has changed.
    connect(this, &QComboBox::activated, this, &XPCombo::Click);

    // Connected after the combo's own handling of the list's signals, so the selection that Qt
    // moves while the list changes is seen inside the change and put back at its end.
    const QAbstractItemModel* list = model();
    connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this] { listChangeBegins(currentIndex() == -1); });
    connect(list, &QAbstractItemModel::rowsInserted, this, &XPCombo::listChangeEnds);
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                const int selected = currentIndex();
                listChangeBegins(selected == -1 || (selected >= first && selected <= last));
            });
    connect(list, &QAbstractItemModel::rowsRemoved, this, &XPCombo::listChangeEnds);
    connect(list, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { listChangeBegins(true); });
    connect(list, &QAbstractItemModel::modelReset, this, &XPCombo::listChangeEnds);
}

bool XPCombo::event(QEvent* e) {
    // Qt picks the listed entry a typed text names when the focus leaves the box and reports it
    // as the operator's choice; the original keeps the text typed and raises nothing. The box
    // is polished before anyone can type into it, after the combo has made its connections.
    if (e->type() == QEvent::ChildPolished && lineEdit() != nullptr &&
        static_cast<QChildEvent*>(e)->child() == lineEdit())
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    return QComboBox::event(e);
}

void XPCombo::noteValue() {
    if (listChanges_ > 0)
        return;
    const int index = currentIndex();
    const QString text = currentText();
    if (index == lastIndex_ && text == lastText_)
        return;
    lastIndex_ = index;
    lastText_ = text;
    if (!blocked_)
        emit Change();
}

void XPCombo::listChangeBegins(bool selectionLost) {
    if (listChanges_++ == 0) {
        selectionLost_ = false;
        textBefore_ = currentText();
    }
    selectionLost_ = selectionLost_ || selectionLost;
}

void XPCombo::listChangeEnds() {
    if (listChanges_ > 1) {
        --listChanges_;
        return;
    }
    // Still counted as the list's change, so that putting the selection back raises nothing.
    if (selectionLost_ && currentIndex() != -1)
        setCurrentIndex(-1);
    if (isEditable()) {
        const QString text = count() == 0 ? QString() : textBefore_;
        if (currentText() != text)
            setEditText(text);
    }
    listChanges_ = 0;
    lastIndex_ = currentIndex();
    lastText_ = currentText();
}
