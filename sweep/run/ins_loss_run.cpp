/*
 * Carries the sweep run through a reference pass and then a measure pass while insertion loss is
 * on; with it off, each entry point returns at once and the run goes on as an ordinary one. The
 * caller holds the pass number that ties the calls together: at 0 the reference prompt shows, then
 * the step to 1 lets the L1/L2 check read the measure's files.
 */
#include "sweep/run/ins_loss_run.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "platform/dialogs.h"
#include "sweep/insloss/frm_rep_ins_loss.h"
#include "sweep/insloss/ins_loss_files.h"
#include "sweep/run/pass_files.h"

namespace sweep {

namespace {

bool InsLossAttivo() {
    return core::g::ParComuniRec.InsertionLoss == 1;
}

QString CartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

} // namespace

bool ContDifL1L2RefInsLoss(int16_t passoInsLoss, FilePassoSweep& file) {
    if (!InsLossAttivo() || passoInsLoss <= 0)
        return true;
    const QString misura = core::DetDirMeasSweep();
    const bool segnalata =
        ControllaRiferimentiMisura(CartellaSweep() + misura + QStringLiteral("Sub_Measure/"),
                                   core::g::ScanTabRec, core::g::ParComuniRec.InsertionLossDefault);
    if (!segnalata)
        return true;
    // The answer is a program-wide variable, so a 1 left by an earlier report must not count as
    // this one's.
    CancellaMisuraInsLoss = 0;
    MostraFrmRepInsLoss();
    if (CancellaMisuraInsLoss != 1)
        return true;
    // The run's files lie open until here, and Windows refuses to delete a folder holding open
    // files.
    file.ChiudiTutti();
    core::CancellaCartellaMisura(misura.chopped(1));
    return false;
}

void ControllaVisMsgBoxInsLoss(int16_t passoInsLoss) {
    if (!InsLossAttivo())
        return;
    platform::dialogs().MsgBox(passoInsLoss == 0 ? QStringLiteral("Reference setup")
                                                 : QStringLiteral("Measure setup"),
                               platform::MsgButtons::OK, platform::MsgIcon::Information, QString());
}

bool RipetiMisuraPerInsLoss(int16_t& passoInsLoss) {
    if (!InsLossAttivo() || passoInsLoss >= 1)
        return false;
    ++passoInsLoss;
    return true;
}

void GeneraFileDifMeasInsLos() {
    if (!InsLossAttivo())
        return;
    GeneraFileDifferenze(CartellaSweep() + core::DetDirMeasSweep(),
                         core::DetNomeFileSenzaExt(core::g::ParStandRec.NomeMisura.trimmed()));
}

} // namespace sweep
