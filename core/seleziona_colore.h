#pragma once

// The colour picker of the colour windows.

#include <QString>
#include <cstdint>

class QWidget;

namespace core {

/// Shows the colour dialog titled titolo, starting from coloreIniziale (an OLE colour; a
/// system colour starts from its current value), and returns the chosen OLE colour 0x00BBGGRR,
/// or coloreIniziale unchanged when the operator cancels. The calling window leaves the
/// topmost z-order while the dialog is up, so that the dialog can show above it, and is made
/// topmost again afterwards, position and size unchanged.
int32_t SelezionaColore(QWidget* window, const QString& titolo, int32_t coloreIniziale);

} // namespace core
