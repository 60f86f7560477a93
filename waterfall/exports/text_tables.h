#pragma once

// The two text tables of the waterfall: the level at one frequency over every trace (newest
// first, the detector's heading repeated where it changes) and one trace's points. The texts
// are built apart from writing them, so a test reads what a file would hold.

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace waterfall {

/// What both tables print above their rows.
struct TestataTabellaWF {
    QString Titolo;
    QString TestoSW;
    QString TestoFW;
    QString Unita;
    QString Separatore;
    float OffsetUnita = 0;
    bool SenzaSoglia = false;
};

/// The level-versus-time table's lines (no header file).
QStringList RigheTabellaTempoWF(const TestataTabellaWF& t, const std::vector<float>& livelli,
                                const QStringList& orari, const std::vector<int16_t>& detector,
                                float frequenza);

/// One trace's lines: `livelli` holds `punti` values from `inizio`, `passo` MHz apart from
/// `freqStart`; the rows stop at the first empty point.
QStringList RigheTabellaTracciaWF(const TestataTabellaWF& t, const QString& timeStamp,
                                  int16_t detector, const std::vector<int16_t>& livelli,
                                  size_t inizio, int32_t punti, double freqStart, float passo,
                                  double freqStop);

/// The file's bytes: the report header first when asked, then the lines, each ended by CR LF.
QByteArray BytesTabellaWF(const QStringList& righe, bool conHeader);

/// `SaveAsTextRepTemp` and `SaveAsTextSingTrac` over the loaded file, written whole; nothing
/// told: the caller names the file the operator chose.
platform::WriteResult SaveAsTextRepTemp(const QString& file, const std::vector<float>& livelli,
                                        const QStringList& orari,
                                        const std::vector<int16_t>& detector, float frequenza,
                                        bool conHeader, const QString& unita);
platform::WriteResult SaveAsTextSingTrac(const QString& file, const std::vector<int16_t>& livelli,
                                         bool conHeader, int32_t riga, const QString& unita);

/// The message of a target that cannot be written: "Cannot save file " CR path, and the cause.
void AvvisoNonSalvatoWF(const QString& percorso, const platform::WriteResult& esito);

} // namespace waterfall
