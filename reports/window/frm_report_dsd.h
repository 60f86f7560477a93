#pragma once

// `FrmReportDSD` ("Report 2 detectors 2 limits", "Report 2 full detectors 2 limits"): the rows
// of the stored sweep that come within the margin of limit line 1 or 2, each line judged with
// a detector of its own; the two-detector layout shows the Peak level, the full-detector one
// each line's own level.

#include "reports/window/report_window.h"

namespace reports {

class FrmReportDSD : public FinestraReportBase {
    Q_OBJECT
public:
    explicit FrmReportDSD(QWidget* owner);

    XPFrame* FRMDetectors1L = nullptr;
    XPFrame* FRMDetectors2L = nullptr;
    std::array<XPOption*, 6> OptDetector1L{};
    std::array<XPOption*, 6> OptDetector2L{};

    // Public methods.
    /// The detectors of the first double-smart-detector row of the shown sweep's scan table.
    void SelezionaDetDSD();
    void ControllaDetFreqLevLimRepDSD();
    int32_t UBoundArrFreqLevLimRepDSD() const;
    void SalvaReportComTesto(int16_t tipo, bool conIntestazione) override;

    void AggiornaOpzioniDetReport1L();
    void AggiornaOpzioniDetReport2L();
    void CompilaRigheReportDSD();
    void DimensionaFrmReportDSD();
    void Ricostruisci() override;

    void OptDetectorClick(int16_t linea, int16_t indice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Attivazione();
    void abilitaOpzioni(bool abilita);
    int ultimaColonna() const;
    LayoutReport layout() const;
    FinestraReport parti();
};

/// The open `FrmReportDSD`, or null.
FrmReportDSD* FrmReportDSDAperta();

/// `MNUReport`(1) and (2): the layout `tipo` (0 two detectors, 1 full), then as `FrmReport`.
void MostraFrmReportDSD(int16_t tipo);

} // namespace reports
