#pragma once

// `FrmWaterfall`, the waterfall window: the spectrogram `PictWF2D` (and the 3-D picture beside
// it, shown instead when "3D" is chosen), the trace scroll bar, the view choice, the four
// sliders, the measure list with its name box, Import and Export, the marker and unit lists,
// the Save buttons and the Default, Display restore and Exit buttons. The window holds its
// controls; each concern is a file of free functions over it (window_life, level_window,
// control_lock, measure_list, list_handlers, the spectrogram's painting and navigation).
// Created when it is first shown and destroyed when it closes.

#include "core/par_stand_rec.h"
#include "platform/picture_box.h"
#include "platform/xp_controls.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

namespace waterfall {

class FrmWaterfall : public QWidget {
public:
    explicit FrmWaterfall(QWidget* owner);
    ~FrmWaterfall() override;

    platform::PictureBox* PictWF2D;
    platform::PictureBox* PictWF3D;
    /// Off-screen pictures: the spectrogram's shifted copy, and the exports' picture.
    platform::PictureBox* PictWF2DTMP;
    platform::PictureBox* PictTMPWF;
    platform::PictureBox* MarkerWF2D;
    platform::PictureBox* MarkerWF3D;
    QScrollBar* ScrollWF;

    XPFrame* FraWaterfall;
    XPOption* Opt_2d;
    XPOption* Opt_3d;
    XPCheck* ChkWFTime;

    XPFrame* FraColorCenter;
    QSlider* SliderRefLevelWF;
    XPFrame* FraDynamicsColorWF;
    QSlider* SliderDynamicsColorWF;
    XPFrame* FrmNumTracce;
    QSlider* SliderNTracce;
    XPFrame* FrmPuntiTraccia;
    QSlider* SliderPuntiTraccia;

    XPFrame* FraMeasureWF;
    XPFrame* FraMeasWF;
    XPCombo* CBXMeasWF;
    XPFrame* FrmNameMeasWF;
    XPText* TBNameMeasWF;
    XPButton* CMBImport;
    XPButton* CMBExport;

    XPCheck* CHKMarker;
    XPCombo* CBXMarker;
    XPCombo* CBXUnitaDiMisura;

    XPFrame* FRASaveRepWF;
    XPButton* CMBSaveTracWF;
    XPButton* CMBSaveFreqWF;
    XPButton* CMBSaveImageWF;
    XPButton* CMBSaveClipboardWF;

    XPFrame* FrmMovement;
    XPOption* opt_movXY;
    XPOption* opt_movXZ;
    XPOption* opt_rotXY;
    XPFrame* Frame3;
    XPOption* Option2;
    XPOption* Option1;
    XPButton* OKButton;
    XPFrame* FraPosition;
    QLabel* LBXAxis;
    QLabel* LBYAxis;
    QLabel* Label16;
    QLabel* Label17;

    XPButton* CMBDefaultWF;
    XPButton* CMBCancel;
    XPButton* CMBExitWF;

    QTimer* TimerSetFocusPict;
    QTimer* TimerFocusCBXMeasWF;
    QTimer* TimerProgressBar;
    QTimer* TimerClickCBXMK;

    /// `LbWaterfall2D`: the trace labels on the spectrogram's axis, index 0 first; further
    /// items are loaded as a drawing needs them and stay loaded.
    QList<QLabel*> LbWaterfall2D;
    QLabel* CaricaLbWaterfall2D(int indice);

    /// `FinestraWFPronta`: activated once; selections and slider moves act from then on.
    bool FinestraWFPronta = false;
    /// `CaricamentoUnitaWF`: the load fills the unit list.
    bool CaricamentoUnitaWF = false;
    /// The tag of `TimerSetFocusPict` ("0" 2-D, "1" 3-D) and of `TimerClickCBXMK`.
    QString TagFocusPict;
    QString TagClickCBXMK;
    /// The copy of the options record taken at the end of the load.
    core::ParStandRec CopiaParStandWF;

    /// `MouseWheel`: the wheel hook's call, with the key state, the signed rotation and the
    /// cursor's screen position.
    void MouseWheel(int32_t& tasti, int32_t& rotazione, int32_t& x, int32_t& y);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool attivata_ = false;
    bool chiusa_ = false;
};

/// The window while it exists, or null.
FrmWaterfall* FinestraWF();

} // namespace waterfall
