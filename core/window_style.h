#pragma once

#include <cstdint>

class QWidget;

namespace core {

/// Applies the window style `SchemaAspetto` of the options record to every themed control of a
/// window, by control kind: buttons take the scheme, style and gradient; options, checks, text
/// boxes and frames the style; progress bars their own style code; label controls the label
/// style and colours (four labels by name keep colours of their own).
void ImpostaAspettoForm(QWidget* window);

/// The caption colour (an OLE colour) of a label control: a Holtex's `ColoreCaption`, or the
/// text colour of the plain label that stands in when the label library is missing.
void ImpostaColoreCaption(QWidget* etichetta, int32_t oleColor);

} // namespace core
