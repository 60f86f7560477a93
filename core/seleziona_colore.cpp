#include "core/seleziona_colore.h"

#include "platform/dialogs.h"
#include "platform/ole_color.h"

#include <QWidget>
#include <QWindow>

namespace core {

namespace {

/// Changes the stay-on-top state of a shown window in place. QWidget::setWindowFlags would
/// hide the window, which ends a modal dialog's loop; so the widget's flags are overridden and
/// the platform window is told directly.
void setTopmost(QWidget* window, bool topmost) {
    if (!window)
        return;
    QWidget* top = window->window();
    const Qt::WindowFlags flags = top->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (QWindow* handle = top->windowHandle()) {
        top->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        top->setWindowFlags(flags);
    }
}

} // namespace

int32_t SelezionaColore(QWidget* window, const QString& titolo, int32_t coloreIniziale) {
    setTopmost(window, false);
    int32_t result = coloreIniziale;
    if (const auto chosen = platform::dialogs().ChooseColor(
            titolo, platform::OleColorToQColor(coloreIniziale), window))
        result = platform::QColorToOle(*chosen);
    setTopmost(window, true);
    return result;
}

} // namespace core
