/*
 * Drives a progress bar through named control properties, so callers need only a plain widget; a
 * null bar is ignored throughout. `PreparaBarra` sets the range and returns the value to zero
 * before a run.
 */
#include "archive/exchange/progress_bar.h"

#include "platform/control_registry.h"

#include <QWidget>

namespace archive {

void PreparaBarra(QWidget* barra, double massimo, const ColoriBarra* colori) {
    if (!barra)
        return;
    platform::SetControlProperty(barra, QStringLiteral("ValueMin"), 0.0);
    platform::SetControlProperty(barra, QStringLiteral("ValueMax"), massimo);
    platform::SetControlProperty(barra, QStringLiteral("Value"), 0.0);
    // Property names count from 1: element 0 goes to "Color1". Without `colori` the bar's colours
    // stay untouched.
    if (colori)
        for (size_t i = 0; i < colori->size(); ++i)
            platform::SetControlProperty(barra, QStringLiteral("Color%1").arg(i + 1), (*colori)[i]);
}

void ValoreBarra(QWidget* barra, double valore) {
    if (barra)
        platform::SetControlProperty(barra, QStringLiteral("Value"), valore);
}

void DidascaliaBarra(QWidget* barra, const QString& testo) {
    if (barra)
        platform::SetControlProperty(barra, QStringLiteral("Caption"), testo);
}

} // namespace archive
