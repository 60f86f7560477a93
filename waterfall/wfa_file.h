#pragma once

// The waterfall file `WFAFile`, "Waterfall/" + name + ".WFA": the header `HeaderWFARec` at 0,
// trace record 0 at 674, 326 bytes that no reader looks at, trace record k >= 1 at
// 1000 + k * S, and once the recording has ended a 4-byte checksum trailer at the end.
// Little-endian, texts of fixed width in Windows-1252 padded with blanks. A record is the
// N + 1 levels of a trace (hundredths of dBm, whatever unit the Analyzer showed) followed by
// the 620 bytes of its settings. Everything here is a function of values.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace waterfall {

inline constexpr int LunghezzaHeaderWF = 674;
inline constexpr int64_t OffsetSecondaTracciaWF = 1000;
inline constexpr int LunghezzaInfoTracciaWF = 620;
inline constexpr int LunghezzaTrailerWF = 4;
/// An empty point, in the Analyzer's trace and in the file.
inline constexpr int16_t PuntoVuotoWF = -32000;
/// At most this many points a trace: the most any receiver streams. A header that claims more
/// is not a waterfall file.
inline constexpr int64_t MaxPuntiTracciaWF = 1'000'000;

/// S, the length of one trace record of N + 1 points.
constexpr int64_t LunghezzaTracciaWF(int64_t ultimoPunto) {
    return 2 * (ultimoPunto + 1) + LunghezzaInfoTracciaWF;
}

/// Where trace record k begins.
constexpr int64_t OffsetTracciaWF(int64_t k, int64_t ultimoPunto) {
    return k == 0 ? LunghezzaHeaderWF
                  : OffsetSecondaTracciaWF + k * LunghezzaTracciaWF(ultimoPunto);
}

/// Where the records of a file of `tracce` traces end: 674 + S for one trace, 1000 + T * S
/// from two on.
constexpr int64_t FineTracceWF(int64_t tracce, int64_t ultimoPunto) {
    if (tracce <= 0)
        return LunghezzaHeaderWF;
    return tracce == 1 ? LunghezzaHeaderWF + LunghezzaTracciaWF(ultimoPunto)
                       : OffsetSecondaTracciaWF + tracce * LunghezzaTracciaWF(ultimoPunto);
}

struct HeaderWFARec {
    int32_t UltimoPunto = 0; ///< N
    int32_t NumTracce = 0;
    double FreqStart = 0; ///< MHz
    double FreqStop = 0;  ///< MHz
    float PassoFreq = 0;  ///< MHz between points
    int16_t RBWAccoppiata = 0;
    QString TestoRBW;       ///< 20
    QString TestoFW;        ///< 30, "Rel. FW " + the firmware release
    QString TestoSW;        ///< 30, "Rel. SW " + the program's version
    QString TestoIdentRx;   ///< 30
    QString TestoModelloRx; ///< 30
    int16_t LivMin = 0;     ///< hundredths of dBm, of all traces written
    int16_t LivMax = 0;
};

/// The settings part of a trace record, from the time stamp on (the record's `TracciaWFARec`
/// after its levels). In the file each factor's name (60) is followed by its flag.
struct InfoTracciaWFRec {
    QString TempoTraccia; ///< 30, `DetStDAndT`
    int16_t Detector = 0;
    float HoldTime = 0; ///< ms
    int16_t UscitaRF = 0;
    int16_t Tracking = 0;
    double LivelloTG = 0; ///< dB
    double FreqTG = 0;    ///< MHz
    int16_t Preselettore = 0;
    int16_t Preamplificatore = 0;
    int16_t PulseLimiter = 0;
    QString Attenuatore; ///< 10, the caption of `ListaAttRx`
    int16_t MinAtt = 0;  ///< dB
    int16_t Accessorio = 0;
    int16_t Linea = 0;
    std::array<int16_t, 7> FattoreOn{};
    std::array<QString, 7> NomeFattore; ///< 60 each
    /// -1 while the mast-table window was open, else 0.
    int16_t MastTable = 0;
    int16_t Polarizzazione = 0;
    int16_t PosizioneMast = 0;
    int16_t PosizioneTavola = 0;
    uint8_t ByteZF27 = 0;
    uint8_t ByteTQ70 = 0;
    QByteArray Riservato = QByteArray(98, '\0');
};

/// The 674 bytes of a header (the 500 reserved bytes zero).
QByteArray HeaderToBytes(const HeaderWFARec& header);
/// The header from the first 674 bytes; a short input reads as far as it goes, zeros beyond.
HeaderWFARec HeaderFromBytes(const QByteArray& bytes);

/// The 620 settings bytes of a record.
QByteArray InfoToBytes(const InfoTracciaWFRec& info);
InfoTracciaWFRec InfoFromBytes(const QByteArray& bytes);

/// A whole trace record: the levels, then the settings.
QByteArray TracciaToBytes(const int16_t* livelli, int32_t numeroPunti,
                          const InfoTracciaWFRec& info);

/// Offsets of the header fields the writer rewrites after every trace.
inline constexpr int OffsetNumTracceWF = 4;
inline constexpr int OffsetLivMinWF = 170;

} // namespace waterfall
