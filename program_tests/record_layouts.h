#pragma once

// The offsets of the record files' fields, as published: the options file (Untitled.EPN), a
// panel (Untitled.EAM, the general settings), a scan table (.EST) and a limit line (.VSL); and
// the records a first start writes; the result and position records of a measure.

#include "program_tests/record_bytes.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace program_tests {

/// A result file's record (.RS0 and the sub-measure files): six detectors' levels in hundredths
/// of dBm, -20000 where there is none; a position file's record (.TM0): mast and turntable.
inline constexpr int LevelRecordSize = 12;
inline constexpr int16_t NoLevel = -20000;
inline constexpr int PositionRecordSize = 4;
/// The levels of point `k` of a result file.
std::array<int16_t, 6> Levels(const QByteArray& results, int k);

/// The options-and-colours record, 2,096 bytes.
namespace epn {
inline constexpr int Size = 2096;
inline constexpr int ColoreInizioPulsanti = 0;
inline constexpr int ColoreFinePulsanti = 4;
inline constexpr int StilePulsanti = 8;
inline constexpr int ColoreInizioEtichette = 10;
inline constexpr int ColoreFineEtichette = 14;
inline constexpr int StileEtichette = 18;
inline constexpr int OpzioneEtichette = 20;
inline constexpr int TabModoCorrente = 232;
inline constexpr int LinkTypeRx = 234;
inline constexpr int PortaCOM = 236;
inline constexpr int NomeScanTab = 238;
inline constexpr int NomePannello = 438;
inline constexpr int NomeMisura = 638;
inline constexpr int NomeLength = 200;
inline constexpr int QualitaJPG = 838;
inline constexpr int BandaScanTab = 842;
inline constexpr int SeparatoreTXT = 844;
inline constexpr int DetectorReport = 846;
inline constexpr int MargineReport = 848;
inline constexpr int Detector1ReportDSD = 852;
inline constexpr int Detector2ReportDSD = 854;
inline constexpr int CentroWF = 1054;
inline constexpr int SpanWF = 1058;
inline constexpr int ColoreSfondoMa = 1458;
inline constexpr int ColoreEtichetteMa = 1462;
inline constexpr int ColoreBarMeterMa = 1466;
inline constexpr int ColoreMaxHoldAn = 1470;        // 2 colours: screen, bitmap
inline constexpr int ColoreSfondoGrafico = 1478;    // 2
inline constexpr int ColoreEtichetteGrafico = 1486; // 2
inline constexpr int TipoGriglia = 1494;
inline constexpr int ColoreGriglia = 1496;             // 2
inline constexpr int ColoreSottoGriglia = 1504;        // 2
inline constexpr int ColoreGrigliaTratteggiata = 1512; // 2
inline constexpr int ColoreDetRif = 1520;              // 12
inline constexpr int ColoreDetConfronto = 1568;        // 12
inline constexpr int ColoreLimit = 1616;               // 20
inline constexpr int NomeMisuraWF = 1696;
inline constexpr int NomeWFAperto = 1896;
/// The areas no field names: {offset, length}.
inline constexpr int Reserved[][2] = {{22, 42}, {64, 168}, {856, 198}, {1062, 396}};
} // namespace epn

/// The general settings record, 5,098 bytes: a panel file, and the second half of a measure's
/// header.
namespace eam {
inline constexpr int Size = 5098;
inline constexpr int FreqStartAn = 0;
inline constexpr int FreqStopAn = 8;
inline constexpr int DetectorAn = 16;
inline constexpr int HoldTimeAn = 18;
inline constexpr int MarkerAn = 22; // 2 singles
inline constexpr int RBWAccoppiata = 30;
inline constexpr int MaxHoldAn = 32;
inline constexpr int HoldWhenDone = 34;
inline constexpr int IngressoAn = 36;
inline constexpr int FreqMa = 642;
inline constexpr int StepFreqMa = 650;
inline constexpr int VolumeMa = 654;
inline constexpr int DemodulatoreMa = 656;
inline constexpr int HoldTimeMaVecchio = 658;
inline constexpr int HoldTimeMaVecchioRx = 660;
inline constexpr int DetectorMa = 662;
inline constexpr int ModoMisuraMa = 664;
inline constexpr int IngressoMa = 666;
inline constexpr int LogDatiMa = 668;
inline constexpr int TempoLogDatiMa = 670;
inline constexpr int HoldTimeMa = 866;
inline constexpr int MaxHoldTimeMa = 870;
inline constexpr int TestoBWIF = 1270; // text 20
inline constexpr int IndiceBWIF = 1290;
inline constexpr int MinAtt = 1292;
inline constexpr int Attenuatore = 1294;
inline constexpr int Preselettore = 1296;
inline constexpr int Preamplificatore = 1298;
inline constexpr int Linee = 1300;     // 4
inline constexpr int LimitOn = 1308;   // 10
inline constexpr int NomeLimit = 1328; // 10 texts of 60
inline constexpr int Antenna = 1928;   // 2
inline constexpr int Accessorio = 2534;
inline constexpr int MarcaConversione = 2536;
inline constexpr int RefLevel = 2538;
inline constexpr int UscitaRF = 2540;
inline constexpr int LivelloTG = 2542;
inline constexpr int Tracking = 2550;
inline constexpr int FreqTG = 2552;
inline constexpr int PulseLimiter = 2560;
inline constexpr int NomeFattore = 2562; // 7 texts of 60
inline constexpr int FattoreOn = 2982;   // 7
inline constexpr int SommaFattori = 2996;
inline constexpr int UnitaMisura = 2998;
inline constexpr int Dinamica = 3000;
inline constexpr int NumeroPicchi = 3606;
inline constexpr int ColonnaDetMultiMK = 3608;
inline constexpr int AvvisoSovrascrittura = 3610;
inline constexpr int OrdinaPerData = 3612;
inline constexpr int CancellaImpExp = 3614;
inline constexpr int UnitaTabella = 3616;
inline constexpr int PassoScroll = 3618;
inline constexpr int ControlloDimArchivio = 3620;
inline constexpr int ModoZoom = 3622;
inline constexpr int TempoTimerSweep = 3624;
inline constexpr int TimerSweep = 3626;
inline constexpr int TriggerSweep = 3628;
inline constexpr int InsertionLoss = 3630;
inline constexpr int ModelloMT = 3632;
inline constexpr int LimiteTavola1 = 3634;
inline constexpr int LimiteTavola2 = 3636;
inline constexpr int MastAbilitato = 3638;
inline constexpr int LimiteMast1 = 3640;
inline constexpr int LimiteMast2 = 3642;
inline constexpr int IndirizzoGPIB = 3644; // 2
inline constexpr int Polarizzazione = 3648;
inline constexpr int AutoScanMT = 3650;
inline constexpr int PassoTavola = 3652;
inline constexpr int PassoMast = 3654;
inline constexpr int PrioritaMT = 3656;
inline constexpr int NumFreqLimMT = 3658;
inline constexpr int NumFrequenzeMT = 3660;
inline constexpr int OpzioneMT = 3662;
inline constexpr int NomeLimitMT = 3664; // text 60
inline constexpr int TavolaInversa = 3724;
inline constexpr int SwingMaxTavola = 3726;
inline constexpr int SwingPassoTavola = 3728;
inline constexpr int SwingMaxMast = 3730;
inline constexpr int SwingPassoMast = 3732;
inline constexpr int DetectorPrescan = 3734; // 6
inline constexpr int RiservatoRun = 3746;
inline constexpr int IndirizzoSingolo = 3748;
inline constexpr int DetectorSR = 3750; // 6
inline constexpr int AutoSalvaReport = 3762;
inline constexpr int NumPassiFTSR = 3764;
inline constexpr int SimboliPicchi = 3766;
inline constexpr int InsertionLossDefault = 3822;
inline constexpr int MargineMT = 3826;
inline constexpr int HoldTimeMT = 3830;
inline constexpr int FattoreIEC62493 = 3834;
inline constexpr int HoldTimeSR = 3838;
inline constexpr int ReleaseSWMisura = 4226; // text 30
inline constexpr int ReleaseFWMisura = 4256; // text 30
inline constexpr int TestoMisura1 = 4286;    // text 10
inline constexpr int TestoMisura2 = 4296;    // text 10
inline constexpr int ModoInsertionLoss = 4306;
inline constexpr int TestoMisura3 = 4308; // text 12
inline constexpr int LinkMisura = 4320;
inline constexpr int ModelloMisura = 4322;
inline constexpr int SubRangeMisura = 4324;
inline constexpr int AntennaZF27 = 4326;
inline constexpr int FiltroZF27 = 4328;
inline constexpr int SerialeWin32Misura = 4330;
inline constexpr int MetodoZF27 = 4332;
inline constexpr int LinkMa = 4334;
inline constexpr int LinkAn = 4336;
inline constexpr int PortaETHTavola = 4338;
inline constexpr int IPTavola = 4342; // 4
inline constexpr int PortaETHMast = 4350;
inline constexpr int IPMast = 4354; // 4
inline constexpr int BassoRumore = 4362;
inline constexpr int GeneratoreImpulsi = 4364;
inline constexpr int RiservaGenImp = 4366;
inline constexpr int BandaGenImp = 4368;
inline constexpr int ParGenImp1 = 4370;
inline constexpr int ParGenImp2 = 4372;
inline constexpr int ParGenImp3 = 4374;
inline constexpr int PreAmpTQ70 = 4376;
inline constexpr int ParGenImp4 = 4380;
/// The 85 variable texts, each a 16-bit length (always 0) and no bytes.
inline constexpr int TestiVariabili = 4928;
inline constexpr int Reserved[][2] = {
    {38, 604},  {672, 194},  {874, 396}, {1932, 198}, {2130, 404}, {3002, 200}, {3202, 404},
    {3768, 54}, {3842, 384}, {4378, 2},  {4382, 8},   {4390, 134}, {4524, 404}};
} // namespace eam

/// The scan table, 12,676 bytes: ten rows of 1,200 bytes, then the table-wide fields.
namespace est {
inline constexpr int Size = 12676;
inline constexpr int Righe = 10;
inline constexpr int RowSize = 1200;
/// The offset of a row field.
constexpr int Row(int row, int field) {
    return row * RowSize + field;
}
inline constexpr int PreselRiga = 0;
inline constexpr int PreampRiga = 2;
inline constexpr int FreqStartRiga = 4;
inline constexpr int FreqStopRiga = 12;
inline constexpr int StepDaTabella = 20;
inline constexpr int StepAuto = 22;
inline constexpr int FreqStepRiga = 24;
inline constexpr int NomeTabFreqRiga = 32; // text 60
inline constexpr int MinAttRiga = 92;
inline constexpr int HoldTimeRiga = 94;
inline constexpr int MargineRiga = 98;
inline constexpr int LineeRiga = 102; // 4
inline constexpr int SmartDetRiga = 110;
inline constexpr int DetectorRiga = 112; // 6: Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg
inline constexpr int LimitOnRiga = 326;
inline constexpr int NomeLimitRiga = 328; // text 60
inline constexpr int PromptOnRiga = 388;
inline constexpr int TestoPromptRiga = 390; // text 200
inline constexpr int IndiceRBWRiga = 590;
inline constexpr int NumPassiRiga = 592;
inline constexpr int PolarizzazioneRiga = 594; // 2
inline constexpr int HoldTimePeakRiga = 598;
inline constexpr int Limit2OnRiga = 602;
inline constexpr int NomeLimit2Riga = 604; // text 60
inline constexpr int StepAutoForzato = 664;
inline constexpr int LinkRiga = 672;
inline constexpr int RowReserved[][2] = {{124, 202}, {674, 126}, {800, 400}};
inline constexpr int ModoWorstLine = 12000;
inline constexpr int NumWorstLine = 12002;
inline constexpr int NomeTabScan = 12006; // text 60
inline constexpr int RigaGrigliaScanTab = 12066;
inline constexpr int RigheGrigliaScanTab = 12068;
inline constexpr int ValoreRunTab = 12070;
inline constexpr int Reserved[][2] = {{12074, 198}, {12272, 404}};
} // namespace est

/// A limit or factor line, 1,972 bytes: 202 frequencies (Hz, singles), 202 levels (1/100 dB).
namespace vsl {
inline constexpr int Size = 1972;
inline constexpr int Freq = 0;
inline constexpr int Liv = 808;
inline constexpr int Lineare = 1262;
inline constexpr int Unita = 1264;
} // namespace vsl

/// The options file of a first start: a zero record made new (the serial link on USB, the
/// default colour block and styles), its checked fields repaired at start-up, the working
/// panel's name and the current tab saved by the first mode entry. `NomeScanTab` and
/// `NomeMisura` are left zero here: the first start does not set them.
RecordBytes NewOptionsRecord();

/// The working panel of a first start: a zero record with the values a new panel takes, marked
/// as the current layout.
RecordBytes NewPanelRecord();

/// A limit line of the given points (MHz, dBµV) in dBµV, interpolated in log frequency.
RecordBytes LimitLine(std::initializer_list<std::pair<double, double>> points);

} // namespace program_tests
