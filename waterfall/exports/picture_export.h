#pragma once

// The export picture of the waterfall window: the view shown (spectrogram, 3-D view or the
// level-versus-time plot) with a band below it for the marked trace's settings and the test
// comment, drawn in the picture colours, written as a bitmap or put on the clipboard.

#include "platform/atomic_file.h"

#include <QString>

namespace platform {
class PictureBox;
}

namespace waterfall {

class FrmWaterfall;

/// `CreaImmagineWF`: an empty name sends the picture to the clipboard. What writing the bitmap
/// file came to, nothing told: the caller names the file the operator chose. `rapporto` is
/// height / width as saved.
platform::WriteResult CreaImmagineWF(FrmWaterfall& w, platform::PictureBox& p, const QString& nome,
                                     float& rapporto, bool copia3D, bool annota, bool graficoTempo,
                                     bool compatta);

/// Which picture an export takes.
enum class VistaEsportataWF { Spettrogramma, Vista3D, Tempo };

/// The view an export composes: the plot while the level-versus-time view is on (when
/// `conTempo`), else the view chosen.
VistaEsportataWF VistaDaEsportareWF(const FrmWaterfall& w, bool conTempo);

/// Raises the picture colours and draws the view for a composition (`perFile`: image and
/// reports, else the clipboard); returns its picture.
platform::PictureBox& PreparaVistaEsportataWF(FrmWaterfall& w, VistaEsportataWF v, bool perFile);
/// Lowers the picture colours and draws the view in the screen colours again.
void RipristinaVistaEsportataWF(FrmWaterfall& w, VistaEsportataWF v);

} // namespace waterfall
