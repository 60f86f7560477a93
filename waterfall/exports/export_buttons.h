#pragma once

// The four buttons of the frame "Save": the marked trace and the level at the marker's
// frequency as text, PDF or RTF, the view as a BMP or JPEG picture, and the view on the
// clipboard. The temporaries a PDF, RTF or JPEG goes through are made in a private folder of
// their own, never beside the operator's target.

namespace waterfall {

class FrmWaterfall;

void CMBSaveTracWFClick(FrmWaterfall& w);
void CMBSaveFreqWFClick(FrmWaterfall& w);
void CMBSaveImageWFClick(FrmWaterfall& w);
void CMBSaveClipboardWFClick(FrmWaterfall& w);

void CollegaEsportazioniWF(FrmWaterfall& w);

} // namespace waterfall
