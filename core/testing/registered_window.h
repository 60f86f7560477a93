#pragma once

// A bare stand-in for the main window: the controls a test gives it as its children, found by
// name and "Index" as the real window finds its own. The test registers it when it wants the
// layers below to reach it.

#include "core/main_window.h"
#include "platform/named_children.h"

#include <QWidget>

namespace core::testing {

class RegisteredWindow : public QWidget, public core::mainwin::MainWindow {
public:
    using QWidget::QWidget;
    ~RegisteredWindow() override { core::mainwin::Unregister(this); }

    QWidget* widget() override { return this; }
    QObject* control(const char* name, int index, const QMetaObject& type) override {
        return platform::FindNamedChild(*this, name, index, &type);
    }
};

} // namespace core::testing
