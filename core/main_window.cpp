/*
 * Links the control handles of the lower layers to the one registered main window. Handles add
 * their declarations to a shared list when they are built; later each access goes through `Find`,
 * which asks the current window afresh, so no control pointer is kept here between calls.
 */
#include "core/main_window.h"

#include <QPointer>
#include <QSet>
#include <QtGlobal>

namespace core::mainwin {

namespace {

// A local static is built on first use, so handles that are global objects can declare themselves
// during static initialization, whatever order their source files are initialized in.
std::vector<const Declaration*>& declarations() {
    static std::vector<const Declaration*> list;
    return list;
}

struct Registration {
    MainWindow* window = nullptr;
    /// Goes null with the widget, so a window deleted without unregistering is never asked.
    QPointer<QWidget> widget;
};

Registration& registered() {
    static Registration registration;
    return registration;
}

/// Names already reported missing, so that a rule run at every tick warns only once.
QSet<QString>& reported() {
    static QSet<QString> names;
    return names;
}

MainWindow* registeredWindow() {
    Registration& r = registered();
    return r.widget.isNull() ? nullptr : r.window;
}

} // namespace

const std::vector<const Declaration*>& Declarations() {
    return declarations();
}

// Keeps the pointer, not a copy, so the declaration must stay at its address for as long as the
// list is read.
void Declare(const Declaration* declaration) {
    declarations().push_back(declaration);
}

void Register(MainWindow* window) {
    registered() = {window, window != nullptr ? window->widget() : nullptr};
    // A newly registered window gets its own warnings, even for names the previous one already
    // lacked.
    reported().clear();
}

void Unregister(MainWindow* window) {
    // If window B registers before window A is destroyed, A's late call leaves B in place.
    if (registered().window == window)
        registered() = {};
}

QWidget* Window() {
    MainWindow* window = registeredWindow();
    return window != nullptr ? window->widget() : nullptr;
}

int16_t CurrentTab() {
    QTabWidget* tabs = SSTabMode();
    return tabs ? static_cast<int16_t>(tabs->currentIndex()) : int16_t{-1};
}

QObject* Find(const Declaration& declaration, int index) {
    MainWindow* window = registeredWindow();
    if (window == nullptr)
        return nullptr;
    QObject* found = window->control(declaration.name, index, *declaration.type);
    if (found == nullptr) {
        QString key = QString::fromLatin1(declaration.name);
        // A single control is reported under its bare name, an array item as "Name(3)", so each
        // missing item warns separately.
        if (index >= 0)
            key += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
        if (!reported().contains(key)) {
            reported().insert(key);
            qWarning("main window: no control %s of type %s", qPrintable(key),
                     declaration.type->className());
        }
    }
    return found;
}

} // namespace core::mainwin
