// The Step page: a fixed step (typed, or the automatic step of the row's bandwidth) or the
// frequencies of a frequency table of Table/ with a number of steps around each of them.

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/path_names.h"
#include "core/text_entry.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form_window.h"

#include <QTimer>
#include <cmath>

namespace scantab {

namespace {

QString cartellaTabelle() {
    return core::g::DirBase + QStringLiteral("Table/");
}

/// The text with the caret put back one character before where it stood.
void scriviConCursore(XPText& box, const QString& testo) {
    int16_t posizione = int16_t(box.cursorPosition() - 1);
    box.setText(testo);
    core::RipristinaSelStartTB(box, posizione);
}

} // namespace

void ScanTabFormWindow::collegaPaginaStep() {
    connect(OPTStep[0], &XPOption::Click, this, [this] { AbilitaStepAuto(); });
    connect(OPTStep[1], &XPOption::Click, this, [this] { AbilitaFreqTab(); });
    connect(CBXFileStep, &XPCombo::Change, this, [this] { changeCBXFileStep(); });
    // A tick always changes the box: its Change covers the click as well.
    connect(CHKAutoStep, &XPCheck::Change, this, [this] { clickAutoStep(); });
    connect(TimerDisabFileStep, &QTimer::timeout, this, [this] { TimerDisabFileStepTimer(); });
    connect(TBStep, &XPText::DblClick, this, [this] { apriTastiera(*TBStep, 0); });
    connect(TBNumStepFT, &XPText::DblClick, this, [this] { apriTastiera(*TBNumStepFT, 4); });
    connect(TBNumStepFT, &XPText::Change, this, [this] {
        const QString testo = TBNumStepFT->text();
        if (testo.isEmpty())
            return;
        const double n = core::MinVar(std::fabs(core::Val(testo)), 49.0);
        const QString intero = core::StrInt(core::CIntOr(n, 49));
        if (intero != testo)
            TBNumStepFT->setText(intero);
        TBNumStepFT->setCursorPosition(int(TBNumStepFT->text().size()));
    });
}

void ScanTabFormWindow::compilaPaginaStep() {
    impostaPagina(*FRMStep);
    const core::ScanTabRangeRec& r = Riga();
    // Set before the mode, which shows or hides the step box by it.
    CHKAutoStep->setBlocked(true);
    CHKAutoStep->setChecked(r.StepAuto == 1);
    CHKAutoStep->setBlocked(false);
    if (r.StepDaTabella == 0 || r.StepDaTabella == 1)
        OPTStep[size_t(r.StepDaTabella)]->setChecked(true);
    if (r.StepDaTabella == 1)
        AbilitaFreqTab();
    else if (r.StepDaTabella == 0)
        AbilitaStepAuto();
    scriviConCursore(*TBStep, FormattaValoreStep(Riga().FreqStepRiga));
    FRMAutoStep->setTitle(QStringLiteral("Step ") + DetUnitaStep(Riga().FreqStepRiga));
    CompilaCBXFreqTab();
    TBNumStepFT->setText(core::StrInt(Riga().NumPassiRiga));
}

void ScanTabFormWindow::AbilitaStepAuto() {
    FrmFreqTab->setEnabled(false);
    CBXFileStep->setEnabled(false);
    TBNumStepFT->setEnabled(false);
    CHKAutoStep->setEnabled(true);
    if (!CHKAutoStep->isChecked()) {
        TBStep->setVisible(true);
        TBStep->setEnabled(true);
    } else {
        TBStep->setVisible(false);
    }
}

void ScanTabFormWindow::AbilitaFreqTab() {
    CompilaCBXFreqTab();
    if (NumFileStep > 1) {
        FrmFreqTab->setEnabled(true);
        CBXFileStep->setEnabled(true);
        TBNumStepFT->setEnabled(true);
        CHKAutoStep->setEnabled(false);
        TBStep->setEnabled(false);
        if (CBXFileStep->currentText() == QLatin1String("NONE"))
            CBXFileStep->setCurrentIndex(1);
        return;
    }
    SaltaAttivazione = true;
    FinestraModale = true;
    platform::dialogs().MsgBox(
        QStringLiteral("Frequency table ") + QChar('\r') + QStringLiteral("  not found"),
        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma, this);
    mostraStepInUnita();
    OPTStep[0]->setChecked(true);
    AbilitaStepAuto();
    FinestraModale = false;
}

void ScanTabFormWindow::CompilaCBXFreqTab() {
    // The fill shows the row's table; only the operator's changes run the list's rule.
    CBXFileStep->setBlocked(true);
    for (int i = CBXFileStep->count() - 1; i >= 0; --i)
        CBXFileStep->removeItem(i);
    ElencoFileStep = {QStringLiteral("NONE")};
    NumFileStep = 1;
    const QString cartella = cartellaTabelle();
    for (const QString& nome :
         platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.VSF")))) {
        ElencoFileStep << core::Trim(core::DetNomeFileSenzaExt(nome));
        ++NumFileStep;
    }
    core::OrdinaElencoFile(ElencoFileStep, cartella, QStringLiteral("VSF"), 1, false);
    CBXFileStep->addItems(ElencoFileStep);
    CBXFileStep->setEditText(NomeFisso(Riga().NomeTabFreqRiga));
    CBXFileStep->setBlocked(false);
}

void ScanTabFormWindow::changeCBXFileStep() {
    if (!core::ControllaTextInElenco(CBXFileStep->currentText(), ElencoFileStep)) {
        core::ScanTabRangeRec& r = Riga();
        const QString nome = NomeFisso(r.NomeTabFreqRiga);
        // The name is a file of the folder only when the listing has it, whatever its case.
        if (nome.isEmpty() ||
            platform::FindIgnoringCase(cartellaTabelle(), nome + QStringLiteral(".VSF")).isEmpty())
            r.NomeTabFreqRiga = QStringLiteral("NONE");
        // The rule's own correction of the text is not a change to check again.
        CBXFileStep->setBlocked(true);
        CBXFileStep->setEditText(NomeFisso(r.NomeTabFreqRiga));
        CBXFileStep->setBlocked(false);
    }
    if (CBXFileStep->currentText() == QLatin1String("NONE")) {
        OPTStep[0]->setChecked(true);
        Riga().StepDaTabella = 0;
        // The mode disables the list itself: it is applied once its change is over.
        TimerDisabFileStep->start();
    }
}

void ScanTabFormWindow::TimerDisabFileStepTimer() {
    TimerDisabFileStep->stop();
    if (Riga().StepDaTabella == 1)
        AbilitaFreqTab();
    else if (Riga().StepDaTabella == 0)
        AbilitaStepAuto();
}

void ScanTabFormWindow::clickAutoStep() {
    if (CHKAutoStep->isChecked()) {
        Riga().FreqStepRiga = DetStepAutoRBW(Riga().IndiceRBWRiga, RigaCellaScanTab);
        mostraStepInUnita();
        FRMAutoStep->setTitle(QStringLiteral("Step ") + DetUnitaStep(Riga().FreqStepRiga));
        TBStep->setVisible(false);
    } else {
        TBStep->setVisible(true);
        TBStep->setEnabled(true);
        FRMAutoStep->setTitle(QStringLiteral("Step ") + DetUnitaStep(Riga().FreqStepRiga));
    }
}

void ScanTabFormWindow::mostraStepInUnita() {
    scriviConCursore(*TBStep, FormattaValoreStep(Riga().FreqStepRiga));
}

void ScanTabFormWindow::ControllaTBStep() {
    int16_t posizione = int16_t(TBStep->cursorPosition());
    QString testo = TBStep->text();
    TBStep->setText(core::NormalizzaSepDec(testo));
    const float valore = core::CSng(core::Val(core::Trim(testo)));
    // A number beyond the Single range ends the check, as its conversion error did.
    if (!std::isfinite(valore))
        return;
    QString normale = core::CStrSng(valore);
    TBStep->setText(core::NormalizzaSepDec(normale));
    core::RipristinaSelStartTB(*TBStep, posizione);
}

} // namespace scantab
