#include "core/main_window.h"

#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QtGlobal>

namespace core::mainwin {

namespace {

std::vector<const Declaration*>& declarations() {
    static std::vector<const Declaration*> list;
    return list;
}

QPointer<QWidget>& registered() {
    static QPointer<QWidget> window;
    return window;
}

/// Names already reported missing, so that a rule run at every tick warns only once.
QSet<QString>& reported() {
    static QSet<QString> names;
    return names;
}

QObject* findItem(QWidget* window, const Declaration& declaration, int index) {
    const QString name = QString::fromLatin1(declaration.name);
    for (QObject* c : window->findChildren<QObject*>(name)) {
        if (!c->inherits(declaration.type->className()))
            continue;
        if (index < 0)
            return c;
        const QVariant v = c->property("Index");
        if (v.isValid() && v.toInt() == index)
            return c;
    }
    return nullptr;
}

} // namespace

const std::vector<const Declaration*>& Declarations() {
    return declarations();
}

void Declare(const Declaration* declaration) {
    declarations().push_back(declaration);
}

void Register(QWidget* window) {
    registered() = window;
    reported().clear();
}

void Unregister(QWidget* window) {
    if (registered() == window)
        registered() = nullptr;
}

QWidget* Window() {
    return registered();
}

int16_t CurrentTab() {
    QTabWidget* tabs = SSTabMode();
    return tabs ? static_cast<int16_t>(tabs->currentIndex()) : int16_t{-1};
}

QObject* Find(const Declaration& declaration, int index) {
    QWidget* window = registered();
    if (window == nullptr)
        return nullptr;
    QObject* found = findItem(window, declaration, index);
    if (found == nullptr) {
        QString key = QString::fromLatin1(declaration.name);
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
