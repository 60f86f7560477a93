#pragma once

// How the common-parameter panel writes a stored value into a main-window control found by
// name: check boxes and options show "on" for any non-zero value, number boxes get the
// number's text with "." and the window colour back, combos select an entry by index or text.
// A missing control is skipped.

#include <QString>
#include <cstdint>

class QAction;

namespace settings::panel {

/// Item `indice` of an array, or the single control when `indice` is below 0.
void MostraCheck(const char* nome, int indice, int16_t valore);
/// Sets item `indice` of an option array on and its other items (0 to `numero` - 1) off.
void SelezionaOpzione(const char* nome, int indice, int numero);

/// The text of a number box, with "." as decimal separator.
void MostraNumero(const char* nome, const QString& testo);
/// The same, and the box gets its window colour back (its value counts as applied).
void MostraNumeroApplicato(const char* nome, const QString& testo);
/// As `MostraNumeroApplicato`, keeping the caret one character before where it stood.
void MostraNumeroConCursore(const char* nome, const QString& testo);
QString TestoDoppio(double x);
QString TestoSingolo(float x);
QString TestoIntero(int x);

/// Selects the combo entry equal to `testo` (else the one equal to it trimmed); an editable
/// combo takes a text it does not list, a list-only one then shows no entry.
void MostraTestoCombo(const char* nome, const QString& testo, int indice = -1);
QString TestoCombo(const char* nome, int indice = -1);
/// Selects entry `voce` when the combo has it.
void SelezionaVoceCombo(const char* nome, int voce);

/// The caption of a label (a Qt label or a control with a "Caption" property) or a button.
void MostraCaption(const char* nome, const QString& caption);

void SpuntaMenu(QAction* voce, bool spuntato);
void SpuntaMenu(const char* nome, int indice, bool spuntato);

} // namespace settings::panel
