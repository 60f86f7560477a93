#pragma once

// The texts a trace's settings become: the panel's 25 captions, the ancillary and mast-table
// texts, the detector name. Free of any window; the panel and the picture block apply them.

#include "waterfall/wfa_file.h"

#include <QString>
#include <array>
#include <cstdint>

namespace waterfall {

/// What the loaded file's header gives the panel.
struct TestiFileWF {
    QString TestoFW;
    QString TestoSW;
    double FreqStart = 0;
    double FreqStop = 0;
    float Passo = 0;
    QString TestoRBW;
    int16_t RBWAccoppiata = 0;
};

/// One caption of `LBDatiTraccia`: whether it is set, its text and whether it shows.
struct RigaDatiTracciaWF {
    bool Imposta = false;
    QString Testo;
    bool Visibile = true;
};

inline constexpr int NumRigheDatiTracciaWF = 25;

/// The detector name of a code: 0 "Peak", 1 "Avg", 2 "Rms", any other "Peak".
QString NomeDetectorWF(int16_t codice);
/// `DetTestoPosMTWF`.
QString DetTestoPosMTWF(const InfoTracciaWFRec& info);
/// `DetTestoAncillareWF`, with the device name the current receiver family gives the code.
QString DetTestoAncillareWF(const InfoTracciaWFRec& info, const QString& nomeAncillare);
/// The panel's captions by index.
std::array<RigaDatiTracciaWF, NumRigheDatiTracciaWF>
RigheDatiTracciaWF(const TestiFileWF& file, const InfoTracciaWFRec& info,
                   const QString& testoAncillare);
/// The header fields of the loaded file.
TestiFileWF TestiFileCaricatoWF();

} // namespace waterfall
