#pragma once

// Small helpers the setting routines share for the main-window controls they find by name
// (item `indice` of a control array, or the single control when `indice` is below 0): the tab
// shown, a check box or option as a setting, enabling and showing a control, and the window
// colour an entry box gets back. A missing control is skipped.

#include "settings/main_window_access.h"

#include <cstdint>

class XPText;

namespace settings {

/// Item `indice` of a control array, or the single control when `indice` is below 0.
template <class T> T* TrovaControllo(const char* nome, int indice) {
    return indice >= 0 ? Controllo<T>(nome, indice) : Controllo<T>(nome);
}

/// The window colour an entry box gets back when its pending value has been applied.
inline constexpr int32_t ColoreFinestraBox = static_cast<int32_t>(0x80000005);

/// The Sweeps Archive tab is shown.
bool InArchivio();
/// The Analyzer or the Manual tab is shown.
bool InAnalyzerOManual();

bool CheckSpuntato(const char* nome, int indice = -1);
/// A check box or option as a 0/1 setting; 0 when it is missing.
int16_t ValoreCheck(const char* nome, int indice = -1);

void AbilitaControllo(const char* nome, bool abilita, int indice = -1);
void MostraVisibile(const char* nome, bool visibile, int indice = -1);

/// The entry box's typed value has gone to the receiver: the box gets its window colour back.
void MostraApplicato(XPText* box);
void MostraApplicato(const char* nomeBox);

} // namespace settings
