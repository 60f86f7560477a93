#pragma once

// The notice the exchange shows when a file, a name or the receiver fails it: an OK box with
// the exclamation icon, under the program's title unless the notice has its own.

#include <QString>

class QWidget;

namespace archive {

void AvvisoScambio(const QString& testo, QWidget* parent = nullptr);
void AvvisoScambio(const QString& testo, const QString& titolo);

} // namespace archive
