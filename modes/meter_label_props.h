#pragma once

// The few properties the bar meters set on their label controls (the label library's, or a
// plain label where the library is missing): caption, font size and visibility.

#include <QString>

class QWidget;

namespace modes {

void ImpostaCaption(QWidget* etichetta, const QString& testo);
QString CaptionDi(const QWidget* etichetta);
void ImpostaDimFont(QWidget* etichetta, int punti);
/// The control's own Visible, whatever its container shows.
bool Visibile(const QWidget* controllo);

} // namespace modes
