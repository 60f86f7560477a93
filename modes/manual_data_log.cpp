/*
 * Appends Manual readings to a text log, with a heading row first whenever one is pending.
 * SalvaFileLogDataManual joins heading and reading into a single record, and Accoda writes it
 * whole or restores the file. ScriviIntestLogMa links the two entry points: a new loop time raises
 * it, because the heading quotes that time, and a successful write clears it.
 */
#include "modes/manual_data_log.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/win1252.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/data_log_check.h"
#include "shell/main_visibility.h"

#include <QFile>

namespace modes {

namespace {

constexpr float kTempoLoopMinS = 1;
constexpr float kTempoLoopMaxS = 32700;
// The file is opened without text mode, so these two bytes reach it unchanged on every platform.
const QByteArray kFineRiga = QByteArrayLiteral("\r\n");

QByteArray Riga(const QString& testo) {
    return platform::ToAnsi(testo) + kFineRiga;
}

/// Appends the whole record or, when that fails, leaves the file with the bytes it held.
bool Accoda(const QString& percorso, const QByteArray& record) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("Manual data log %s cannot be opened (%s): the record is not written",
                 qPrintable(percorso), qPrintable(file.errorString()));
        return false;
    }
    // The length to return to on failure: if 500 bytes were there and part of the record got
    // written, the file is cut back to 500.
    const qint64 prima = file.size();
    if (file.write(record) != record.size() || !file.flush()) {
        // Copied before the resize, which may change the file's error text.
        const QString motivo = file.errorString();
        file.resize(prima);
        qWarning("Manual data log %s cannot be written (%s): the record is not written",
                 qPrintable(percorso), qPrintable(motivo));
        return false;
    }
    return true;
}

} // namespace

QString TestoDataOraLog(const QDateTime& adesso) {
    return adesso.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString RigaIntestazioneLog(int larghezzaDataOra, const QString& colonne, const QString& frequenza,
                            bool logATempo, int16_t tempoLoopS) {
    // The padding stands in for the date and the space after it: 19 characters of date give 20
    // blanks, so the headings start in the same column as the values.
    QString riga = QString(larghezzaDataOra + 1, QLatin1Char(' ')) + colonne +
                   QStringLiteral("\tFreq.: ") + frequenza + QStringLiteral(" MHz");
    if (logATempo)
        riga += QStringLiteral("\tloop Time: ") + core::StrInt(tempoLoopS) + QStringLiteral(" s");
    return riga;
}

void SalvaFileLogDataManual() {
    const auto& par = core::g::ParComuniRec;
    const QString dataOra = TestoDataOraLog(QDateTime::currentDateTime());
    const bool intestazione = shell::ScriviIntestLogMa != core::False;
    QByteArray record;
    if (intestazione)
        record += Riga(RigaIntestazioneLog(int(dataOra.size()), shell::LoggedHeadingMa,
                                           shell::UltimaFreqLogMa, par.LogDatiMa == 1,
                                           par.TempoLogDatiMa));
    record += Riga(dataOra + QLatin1Char(' ') + shell::RigaLogMa);
    // The flag drops only after a successful write, so a heading that failed goes out again with
    // the next record.
    if (Accoda(core::g::DirBase + ManualLogFile, record) && intestazione)
        shell::ScriviIntestLogMa = core::False;
}

void VariazioneTimeLoopDataLogMa() {
    auto& par = core::g::ParComuniRec;
    const int16_t prima = par.TempoLogDatiMa;
    XPText* box = settings::mw::TBTimeLoopDataLog();
    auto t = static_cast<float>(settings::BoxNumber(box));
    // An entry of 0 becomes 1 and 40000 becomes 32700, which still fits the 16-bit field.
    t = core::MaxVar(core::MinVar(t, kTempoLoopMaxS), kTempoLoopMinS);
    par.TempoLogDatiMa = core::CIntOr(t, int16_t(kTempoLoopMaxS));
    if (box != nullptr)
        box->setText(core::NormalizzaSepDec(core::StrInt(par.TempoLogDatiMa)));
    settings::ControllaTimeLoopDataLogManual(par.HoldTimeMa);
    // Compared after the check above, so a change made there would count as well.
    if (par.TempoLogDatiMa != prima)
        shell::ScriviIntestLogMa = core::True;
    settings::MarkApplied(box);
    settings::SalvaPannelloLavoro();
}

} // namespace modes
