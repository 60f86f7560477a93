#include "platform/xp_combo.h"

#include "platform/accessible_name.h"

XPCombo::XPCombo(QWidget* parent) : QComboBox(parent) {
    // An editable combo reports a new selection through both signals: one Change for both.
    connect(this, &QComboBox::currentIndexChanged, this, &XPCombo::noteValue);
    connect(this, &QComboBox::currentTextChanged, this, &XPCombo::noteValue);
    connect(this, &QComboBox::editTextChanged, this, &XPCombo::noteValue);
    // Qt emits activated only for the operator's choice, after the selection has changed.
    connect(this, &QComboBox::activated, this, &XPCombo::Click);
    connect(this, &QObject::objectNameChanged, this,
            [this] { platform::RefreshAccessibleName(this); });
}

void XPCombo::noteValue() {
    const int index = currentIndex();
    const QString text = currentText();
    if (index == lastIndex_ && text == lastText_)
        return;
    lastIndex_ = index;
    lastText_ = text;
    if (!blocked_)
        emit Change();
}
