// Start: the checks, the run and the hand-over file; the window's unload, which saves the
// parameters at every end.

#include "controls/dravin/dravin_dispids.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "correl/correl_checks.h"
#include "correl/correl_param_rec.h"
#include "correl/correl_run.h"
#include "correl/form/correl_form.h"
#include "correl/param_file.h"
#include "correl/sweep_headers.h"
#include "platform/control_registry.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"

#include <QApplication>
#include <QFileInfo>

namespace correl {

namespace {

/// `BarPnl`, driven by dispatch identifier.
class BarraForm : public BarraAvanzamento {
public:
    // The widget is borrowed: its parent panel owns it, and it has to outlive this object, which
    // exists for one run.
    explicit BarraForm(QWidget* barra) : barra_(barra) {}
    void Visible(bool visibile) override { barra_->setVisible(visibile); }
    void ValueMin(float valore) override {
        platform::SetPropertyById(barra_, dravin::dispid::ValueMin, valore);
    }
    void ValueMax(float valore) override {
        platform::SetPropertyById(barra_, dravin::dispid::ValueMax, valore);
    }
    void Value(float valore) override {
        platform::SetPropertyById(barra_, dravin::dispid::Value, valore);
    }

private:
    QWidget* barra_;
};

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep");
}

void messaggio(const QString& testo, platform::MsgIcon icona) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, icona, core::g::TitoloProgramma);
}

} // namespace

// Runs the checks from the cheapest to the dearest: names present, headers readable, settings
// equal. The parameter record is not touched until all three pass. A refused run leaves the window
// open for another try.
void CorrelForm::ButtonStartClick() {
    std::array<QString, 3> nomi;
    for (int i = 0; i < 3; ++i) {
        nomi[size_t(i)] = core::Trim(cbxSweepsArchive_[size_t(i)]->currentText());
        if (nomi[size_t(i)].isEmpty()) {
            messaggio(QStringLiteral("One input file name is missing"),
                      platform::MsgIcon::Critical);
            return;
        }
    }
    if (!LeggiHeaderXYZ(nomi))
        return;
    const QString headerX = PercorsoHeader(core::g::DirBase, nomi[0]);
    // True means that the settings differ. Comparing Y and Z with X is enough, and afterwards the
    // row count of the X table can stand for all three.
    if (ConfrontaHeaderSweep(scanTab_[0], scanTab_[1], headerX,
                             PercorsoHeader(core::g::DirBase, nomi[1])) ||
        ConfrontaHeaderSweep(scanTab_[0], scanTab_[2], headerX,
                             PercorsoHeader(core::g::DirBase, nomi[2]))) {
        messaggio(QStringLiteral("Sweeps must have same settings"), platform::MsgIcon::None);
        return;
    }

    // Inputs and Start are locked before the run, so the settings cannot be edited and no second
    // run can be started meanwhile.
    AbDisabFrame(false);
    LeggiControlliPCR();
    buttonStart_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool eseguita = CorrelazioneEseguita();
    QApplication::restoreOverrideCursor();
    if (eseguita) {
        // Set before `close()`, so that the handling of the close can tell it from one by the
        // operator. The frames stay disabled, as the window is going away.
        chiusuraDaProgramma_ = true;
        close();
        return;
    }
    buttonStart_->setEnabled(true);
    AbDisabFrame(true);
}

// Fills `scanTab_` and `parComuni_` for the three axes in X, Y, Z order and stops with a message
// at the first header that fails. Entries after it keep their former content.
bool CorrelForm::LeggiHeaderXYZ(const std::array<QString, 3>& nomi) {
    for (int i = 0; i < 3; ++i) {
        const QString path = PercorsoHeader(core::g::DirBase, nomi[size_t(i)]);
        const StatoHeader stato =
            LeggiHeaderSweep(path, scanTab_[size_t(i)], parComuni_[size_t(i)]);
        if (stato == StatoHeader::Letto)
            continue;
        // A run over a missing or cut header would write an empty or partial measure, one over
        // a table without a range no measure at all, and the hand-over would name it still.
        messaggio(QStringLiteral("The header file of ") + nomi[size_t(i)] +
                      (stato == StatoHeader::SenzaRighe
                           ? QStringLiteral(" has no frequency range")
                           : QStringLiteral(" is missing or incomplete")),
                  platform::MsgIcon::Critical);
        return false;
    }
    return true;
}

// Does the run on the parameter record, which `LeggiControlliPCR` must have filled. False means
// that a check or the question about an existing measure stopped it before files were deleted or
// written.
bool CorrelForm::CorrelazioneEseguita() {
    if (!ControllaDatiCorrel())
        return false;
    CorrelParamRec& rec = g::CorrelParamRec;
    // A folder that differs only in letter case is the measure the question names.
    const QString esistente = platform::FindIgnoringCase(cartellaSweep(), rec.NomeOut);
    // Takes the spelling found on disk: with a folder "TEST1", an entered "test1" becomes "TEST1".
    // This comes before the question and the deletion, so both use the real name.
    if (!esistente.isEmpty() && QFileInfo(esistente).isDir())
        rec.NomeOut = QFileInfo(esistente).fileName();
    if (!ControllaOutEsistente(platform::ChildPath(cartellaSweep(), rec.NomeOut), rec.NomeOut))
        return false;
    // `Scarica` reads the controls into the record again, so without this line the old spelling
    // would be saved.
    nameFileTxt_->setText(rec.NomeOut);

    // The former output is removed after the question has been answered and before the new one is
    // written, so the two do not mix.
    CancellaFileOut(cartellaSweep(), rec.NomeOut);
    BarraForm barra(barPnl_);
    EseguiCorrelazione(core::g::DirBase + QStringLiteral("Sweep/"), rec.NomeFile[0],
                       rec.NomeFile[1], rec.NomeFile[2], rec.NomeOut, scanTab_[0].RigheScanTab,
                       barra);
    // Written last, so the hand-over names the measure once the run has returned.
    ScriviGtemOutFile(GtemOutFile, rec.NomeOut);
    return true;
}

// Disabling a frame disables the controls in it. Start and Exit sit directly on the panel and are
// not affected, which is why the caller handles Start itself.
void CorrelForm::AbDisabFrame(bool abilita) {
    for (QWidget* frame : {static_cast<QWidget*>(frameFile_), static_cast<QWidget*>(frameAntenna_),
                           static_cast<QWidget*>(frameDist_), static_cast<QWidget*>(frameCDist_)})
        frame->setEnabled(abilita);
}

void CorrelForm::Scarica() {
    if (scaricato_)
        return;
    // Set before the work, so a repeated or nested call saves nothing a second time.
    scaricato_ = true;
    LeggiControlliPCR();
    SalvaFilePCR(CorrelParamFile);
}

} // namespace correl
