#pragma once

#include "core/nul_text.h"
#include "core/record_io.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace core {

/// Bytes of a panel file whose 85 variable texts are empty.
constexpr int ParComuniFileSize = 5098;
/// Number of the variable texts that close the record.
constexpr int ParComuniVarTexts = 85;

/// The common parameters: a complete measurement set-up. A panel file, the settings half of a
/// measure header and the display copy are all this record, byte for byte. Reserved areas are
/// kept as read so that every load and save carries them unchanged.
struct ParComuniRec {
    // Analyzer.
    double FreqStartAn = 0; ///< MHz
    double FreqStopAn = 0;  ///< MHz
    int16_t DetectorAn = 0;
    float HoldTimeAn = 0; ///< ms
    std::array<float, 2> MarkerAn{};
    int16_t RBWAccoppiata = 0;
    int16_t MaxHoldAn = 0;
    int16_t HoldWhenDone = 0;
    int16_t IngressoAn = 0;
    QByteArray reserved38 = QByteArray(604, '\0');

    // Manual.
    double FreqMa = 0; ///< MHz
    float StepFreqMa = 0;
    int16_t VolumeMa = 0;
    int16_t DemodulatoreMa = 0;
    /// Hold time of older files; taken over at load when `HoldTimeMa` is 0.
    int16_t HoldTimeMaVecchio = 0;
    int16_t HoldTimeMaVecchioRx = 0;
    int16_t DetectorMa = 0;
    int16_t ModoMisuraMa = 0;
    int16_t IngressoMa = 0;
    int16_t LogDatiMa = 0;
    int16_t TempoLogDatiMa = 0;
    QByteArray reserved672 = QByteArray(194, '\0');
    float HoldTimeMa = 0;    ///< ms
    float MaxHoldTimeMa = 0; ///< ms
    QByteArray reserved874 = QByteArray(396, '\0');

    // Receiver front end and common selections.
    QString TestoBWIF = NulText(20);
    int16_t IndiceBWIF = 0;
    int16_t MinAtt = 0;
    int16_t Attenuatore = 0;
    int16_t Preselettore = 0;
    int16_t Preamplificatore = 0;
    /// N, L1, L2, L3.
    std::array<int16_t, 4> Linee{};
    std::array<int16_t, 10> LimitOn{};
    std::array<QString, 10> NomeLimit = NulTexts<10>(60);
    /// 0 vertical, 1 horizontal.
    std::array<int16_t, 2> Antenna{};
    QByteArray reserved1932 = QByteArray(198, '\0');
    QByteArray reserved2130 = QByteArray(404, '\0');
    /// 5 = mast-table.
    int16_t Accessorio = 0;
    /// -1 in the current layout; another value v marks an older file, whose dynamics is v + 4.
    int16_t MarcaConversione = 0;
    int16_t RefLevel = 0;
    int16_t UscitaRF = 0;
    double LivelloTG = 0;
    int16_t Tracking = 0;
    double FreqTG = 0;
    int16_t PulseLimiter = 0;
    std::array<QString, 7> NomeFattore = NulTexts<7>(60);
    std::array<int16_t, 7> FattoreOn{};
    int16_t SommaFattori = 0;
    int16_t UnitaMisura = 0;
    int16_t Dinamica = 0;
    QByteArray reserved3002 = QByteArray(200, '\0');
    QByteArray reserved3202 = QByteArray(404, '\0');

    // Display, archive and file options.
    int16_t NumeroPicchi = 0;
    int16_t ColonnaDetMultiMK = 0;
    int16_t AvvisoSovrascrittura = 0;
    int16_t OrdinaPerData = 0;
    int16_t CancellaImpExp = 0;
    int16_t UnitaTabella = 0;
    int16_t PassoScroll = 0;
    int16_t ControlloDimArchivio = 0;
    int16_t ModoZoom = 0;
    int16_t TempoTimerSweep = 0;
    int16_t TimerSweep = 0;
    int16_t TriggerSweep = 0;
    int16_t InsertionLoss = 0;

    // Positioner of the mast-table automation (with the fields marked below).
    int16_t ModelloMT = 0;
    int16_t LimiteTavola1 = 0;
    int16_t LimiteTavola2 = 0;
    int16_t MastAbilitato = 0;
    int16_t LimiteMast1 = 0;
    int16_t LimiteMast2 = 0;
    /// 0 table, 1 mast.
    std::array<int16_t, 2> IndirizzoGPIB{};
    int16_t Polarizzazione = 0;
    int16_t AutoScanMT = 0;
    int16_t PassoTavola = 0;
    int16_t PassoMast = 0;
    int16_t PrioritaMT = 0;
    int16_t NumFreqLimMT = 0;
    int16_t NumFrequenzeMT = 0;
    int16_t OpzioneMT = 0;
    QString NomeLimitMT = NulText(60);
    int16_t TavolaInversa = 0;
    int16_t SwingMaxTavola = 0;
    int16_t SwingPassoTavola = 0;
    int16_t SwingMaxMast = 0;
    int16_t SwingPassoMast = 0;
    std::array<int16_t, 6> DetectorPrescan{};
    /// Set to -32768 by the sweep run; never read.
    int16_t reserved3746 = 0;
    int16_t IndirizzoSingolo = 0;

    // Sub-ranges and reports.
    std::array<int16_t, 6> DetectorSR{};
    int16_t AutoSalvaReport = 0;
    int16_t NumPassiFTSR = 0;
    int16_t SimboliPicchi = 0;
    QByteArray reserved3768 = QByteArray(54, '\0');
    float InsertionLossDefault = 0; ///< dB
    float MargineMT = 0;            ///< dB
    float HoldTimeMT = 0;
    float FattoreIEC62493 = 0;
    float HoldTimeSR = 0;
    QByteArray reserved3842 = QByteArray(384, '\0');

    // Facts about a stored measure.
    QString ReleaseSWMisura = NulText(30);
    QString ReleaseFWMisura = NulText(30);
    QString TestoMisura1 = NulText(10);
    QString TestoMisura2 = NulText(10);
    int16_t ModoInsertionLoss = 0;
    QString TestoMisura3 = NulText(12);
    int16_t LinkMisura = 0;
    int16_t ModelloMisura = 0;
    int16_t SubRangeMisura = 0;
    int16_t AntennaZF27 = 0;
    int16_t FiltroZF27 = 0;
    int16_t SerialeWin32Misura = 0;
    int16_t MetodoZF27 = 0;
    int16_t LinkMa = 0;
    int16_t LinkAn = 0;
    int32_t PortaETHTavola = 0;
    std::array<int16_t, 4> IPTavola{};
    int32_t PortaETHMast = 0;
    std::array<int16_t, 4> IPMast{};

    // Newer receivers.
    int16_t BassoRumore = 0;
    int16_t GeneratoreImpulsi = 0;
    /// Checked at load and copied with the pulse-generator fields.
    int16_t reserved4366 = 0;
    int16_t BandaGenImp = 0;
    int16_t ParGenImp1 = 0;
    int16_t ParGenImp2 = 0;
    int16_t ParGenImp3 = 0;
    int16_t PreAmpTQ70 = 0;
    int16_t reserved4378 = 0;
    int16_t ParGenImp4 = 0;
    /// Read only by the display of stored results.
    std::array<int16_t, 4> reserved4382{};
    QByteArray reserved4390 = QByteArray(134, '\0');
    QByteArray reserved4524 = QByteArray(404, '\0');
    /// The 85 variable texts that close the record: empty in every file the program writes,
    /// kept as read so that a file holding some still round-trips.
    QStringList varTexts = QStringList(QList<QString>(ParComuniVarTexts));
};

/// Appends the record in its file layout at the writer's position.
void WriteParComuni(RecordWriter& out, const ParComuniRec& rec);
/// Reads one record from the reader's position; a short input leaves zeros and empty texts.
ParComuniRec ReadParComuni(RecordReader& in);

QByteArray ToBytes(const ParComuniRec& rec);
ParComuniRec ParComuniFromBytes(const QByteArray& bytes);
/// The record, and whether the bytes ended before its last variable text. Beyond the end of
/// short bytes the record holds zeros and empty texts, or the bytes of `beyondEnd`.
DecodedRecord<ParComuniRec> DecodeParComuni(const QByteArray& bytes);
DecodedRecord<ParComuniRec> DecodeParComuni(const QByteArray& bytes, const ParComuniRec& beyondEnd);

} // namespace core
