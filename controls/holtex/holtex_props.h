#pragma once

#include "controls/common/ole_color.h"

#include <QFont>
#include <QString>
#include <cstdint>

namespace holtex {

/// Panel and frame of the label.
enum EnStyleEtichetta : int32_t {
    Round_Flat = 0,
    Round_Shaded = 1,
    Rect_Raised_Shaded = 2,
    Rect_Embedded_Shaded = 3,
    Round_Concentric = 4,
    Rect_Raised_Concentric = 5,
    Rect_Embedded_Concentric = 6,
    Rect_Raised = 7,
    Rect_Embedded = 8,
};

/// The persisted property set. Default-constructed it holds the defaults of a new instance (the
/// font, the host's ambient font, is filled in by the control).
struct HoltexProps {
    QFont Font;
    QString Caption = QStringLiteral("Caption Etichetta");
    int32_t ColoreCaption = controls::kButtonText;
    int32_t ColoreSfondo = controls::kButtonFace;
    int32_t ColoreEtichetta = controls::kButtonFace;
    int32_t ColorBegin = 0xC0C0C0;
    int32_t ColorEnd = 0xFFFFFF;
    int32_t ColoreBordo = 0x808080;
    int16_t RaggioEtichetta = 10; ///< corner ellipse width and height in pixels
    int16_t DimBordo = 1;         ///< border pen width, at least 1
    int32_t Style = Round_Concentric;
    int32_t TimerColore = 0; ///< colour-cycling interval in ms; 0 = off

    /// A control before its properties are initialised or read: everything zero.
    static HoltexProps Zero() {
        HoltexProps p;
        p.Caption.clear();
        p.ColoreCaption = p.ColoreSfondo = p.ColoreEtichetta = 0;
        p.ColorBegin = p.ColorEnd = p.ColoreBordo = 0;
        p.RaggioEtichetta = p.DimBordo = 0;
        p.Style = p.TimerColore = 0;
        return p;
    }
};

} // namespace holtex
