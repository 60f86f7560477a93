#pragma once

// `FrmWFTime`, the level-versus-time window the waterfall window owns: the level at the
// marker's frequency over every trace of the file against the traces' time of day, a time
// marker on one trace, and its time and level readouts.

#include "platform/picture_box.h"
#include "platform/xp_controls.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace waterfall {

class FrmWaterfall;

/// `VistaTempoWF`: the value of "Time".
inline int16_t VistaTempoWF = 0;
/// `MarkerTempoAttivoWF`: the time marker may move.
inline int16_t MarkerTempoAttivoWF = 0;
/// `FreqGraficoWFTime`: the frequency the plot was drawn for by a marker placement, MHz.
inline float FreqGraficoWFTime = -1;

/// The plot's data and scale after the last drawing.
struct GraficoWFTimeRec {
    std::vector<float> LivelliWFTime;
    QStringList OrariWFTime;
    std::vector<int32_t> CentesimiWFTime;
    int32_t DurataWFTime = 0;
    int32_t LivMinScalaWFTime = 0;
    int32_t LivMaxScalaWFTime = 0;
    /// Seconds of the clock in use.
    double ProssimoRefreshWFTime = 0;
};

inline GraficoWFTimeRec GraficoWFTime;

class FrmWFTime : public QWidget {
public:
    explicit FrmWFTime(FrmWaterfall& owner);

    platform::PictureBox* PictWFTime;
    platform::PictureBox* MarkerWFTime;
    XPFrame* FraTimeWFTime;
    QWidget* LBTimeWFTime;
    XPFrame* FraLevelWFTime;
    QWidget* LBLevelWFTime;
    XPButton* CMBExitWF;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FrmWaterfall& owner_;
};

/// The window while it is open, or null.
FrmWFTime* FinestraWFTime();
/// The window, created and shown when it is not open.
FrmWFTime& MostraFrmWFTime(FrmWaterfall& owner);
/// Closes the window when it is open.
void ChiudiFrmWFTime();

/// `DisegnaGraficoWFTime`: the series at `FreqMarkerWF` read and the whole plot drawn.
void DisegnaGraficoWFTime(FrmWFTime& t);
/// `PosizionaMarkerWFTime`: trace `traccia`, or with -1 the trace under x (plot units).
void PosizionaMarkerWFTime(FrmWFTime& t, float& x, int32_t traccia);
/// `ChkWFTime`'s change.
void ChkWFTimeChange(FrmWaterfall& w);

} // namespace waterfall
