#pragma once

// The main window shows a colour change at once: on the Sweeps Archive and Sweep tabs the
// static graph is drawn again here; on the Analyzer and Manual tabs the running mode redraws,
// so mostly a request flag is raised (redraw_requests.h). Only the screen set is refreshed,
// except the detector colours; the picture set shows when a picture is made.

#include <cstdint>

class QWidget;

namespace shell {

/// The colour field that one swatch or the grid-type choice changed.
enum class CampoColore {
    SfondoGrafico,
    EtichetteGrafico,
    Griglia,
    SottoGriglia,
    GrigliaTratteggiata,
    TipoGriglia,
    MaxHoldAn,
    DetRif,
    DetConfronto,
    Limit,
    SfondoMa,
    EtichetteMa,
    BarMeterMa,
};

/// Applies the whole colour scheme to the main window for the tab it shows.
void ImpostaColori(QWidget& mainForm);

/// Shows the change of element `indice` of `campo` (the set for two-set fields, the detector
/// or limit index otherwise) for the tab the main window shows.
void AggiornaColoreCambiato(QWidget& mainForm, CampoColore campo, int indice);

/// Fills and outlines the two marks of limit `k` (check box and combo) in its screen colour.
void ColoraBordoLim(QWidget& mainForm, int16_t k);

} // namespace shell
