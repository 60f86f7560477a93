#pragma once

// `FrmReport` ("Report 1 detector 2 limits"): the grid of the stored sweep shown in the Sweeps
// Archive, one row per report point with the level of one chosen detector against the enabled
// limit lines, and, while the two-step mast-table test waits, Continue, which hands it the
// frequencies of its second step.

#include "reports/window/report_window.h"

#include <optional>

namespace reports {

class FrmReport : public FinestraReportBase {
    Q_OBJECT
public:
    explicit FrmReport(QWidget* owner);

    XPFrame* FRMDetectors = nullptr;
    std::array<XPOption*, 6> OPTDetector{};
    QWidget* LBDetRepMastTable = nullptr;
    XPButton* CMBContinue = nullptr;

    /// The mast-table test's margin, typed into the margin box at the first activation.
    void PresetMargineMT(float margine) { margineMT_ = margine; }

    // Public methods.
    void ControllaDetFreqLevLimRep();
    int16_t UBoundArrFreqLevLimRep() const;
    void SalvaReportComTesto(int16_t tipo, bool conIntestazione) override;

    void AggiornaOpzioniDetReport();
    void ImpostaColonneReport();
    void CompilaRigheReport();
    void DimensionaFrmReport();
    void Ricostruisci() override;

    void OPTDetectorClick(int16_t indice);
    void CMBContinueClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool QueryUnload(int modo) override;

private:
    void Attivazione();
    void AbilitaOPTDetector(bool abilita);
    FinestraReport parti();

    std::optional<float> margineMT_;
};

/// The open `FrmReport`, or null.
FrmReport* FrmReportAperta();

/// `MNUReport`(0): the menus File, Options and Tools disabled, the selected measures redrawn,
/// `FrmReport` shown modeless over the main window.
void MostraFrmReport();
/// The mast-table test's opening: `FrmReport` modeless with the margin preset from the test's
/// margin (`MargineMT`) for the Enter handling of its first activation.
void MostraFrmReportMastTable(float margine);

} // namespace reports
