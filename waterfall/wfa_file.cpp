/*
 * Turns the header and the trace records of a waterfall file into bytes and back, without touching
 * a file. The bytes carry no field marks, so each writer and its reader must name the same fields
 * in the same order and widths. TracciaToBytes puts the levels in front of what InfoToBytes gives;
 * the way back for a whole record is split, since InfoFromBytes takes the settings part alone.
 */
#include "waterfall/wfa_file.h"

#include "core/record_io.h"

namespace waterfall {

namespace {

constexpr int RiservatoHeader = 500;
constexpr int LunghezzaTempo = 30;
constexpr int LunghezzaAttenuatore = 10;
constexpr int LunghezzaNomeFattore = 60;

QByteArray byteDi(uint8_t valore) {
    return QByteArray(1, char(valore));
}

/// The byte read, 0 past the end of the input.
uint8_t primoByte(const QByteArray& b) {
    return b.isEmpty() ? 0 : uint8_t(b.front());
}

} // namespace

QByteArray HeaderToBytes(const HeaderWFARec& h) {
    core::RecordWriter out;
    out.i32(h.UltimoPunto);
    out.i32(h.NumTracce);
    out.f64(h.FreqStart);
    out.f64(h.FreqStop);
    out.f32(h.PassoFreq);
    out.i16(h.RBWAccoppiata);
    out.text(h.TestoRBW, 20);
    out.text(h.TestoFW, 30);
    out.text(h.TestoSW, 30);
    out.text(h.TestoIdentRx, 30);
    out.text(h.TestoModelloRx, 30);
    // LivMin has to land on OffsetLivMinWF: 30 bytes of numbers, 20 of TestoRBW and four texts of
    // 30 make 170.
    out.i16(h.LivMin);
    out.i16(h.LivMax);
    // The two limits end at 174, so 500 zeros fill the header up to 674.
    out.bytes(QByteArray(RiservatoHeader, '\0'));
    return out.data();
}

HeaderWFARec HeaderFromBytes(const QByteArray& bytes) {
    core::RecordReader in(bytes.left(LunghezzaHeaderWF));
    HeaderWFARec h;
    h.UltimoPunto = in.i32();
    h.NumTracce = in.i32();
    h.FreqStart = in.f64();
    h.FreqStop = in.f64();
    h.PassoFreq = in.f32();
    h.RBWAccoppiata = in.i16();
    h.TestoRBW = in.text(20);
    h.TestoFW = in.text(30);
    h.TestoSW = in.text(30);
    h.TestoIdentRx = in.text(30);
    h.TestoModelloRx = in.text(30);
    h.LivMin = in.i16();
    h.LivMax = in.i16();
    return h;
}

QByteArray InfoToBytes(const InfoTracciaWFRec& r) {
    core::RecordWriter out;
    out.text(r.TempoTraccia, LunghezzaTempo);
    out.i16(r.Detector);
    out.f32(r.HoldTime);
    out.i16(r.UscitaRF);
    out.i16(r.Tracking);
    out.f64(r.LivelloTG);
    out.f64(r.FreqTG);
    out.i16(r.Preselettore);
    out.i16(r.Preamplificatore);
    out.i16(r.PulseLimiter);
    out.text(r.Attenuatore, LunghezzaAttenuatore);
    out.i16(r.MinAtt);
    out.i16(r.Accessorio);
    out.i16(r.Linea);
    // Name and flag alternate, 62 bytes a factor and 434 for the seven; writing the two arrays one
    // after the other would break the layout.
    for (size_t i = 0; i < r.NomeFattore.size(); ++i) {
        out.text(r.NomeFattore[i], LunghezzaNomeFattore);
        out.i16(r.FattoreOn[i]);
    }
    out.i16(r.MastTable);
    out.i16(r.Polarizzazione);
    out.i16(r.PosizioneMast);
    out.i16(r.PosizioneTavola);
    out.bytes(byteDi(r.ByteZF27));
    out.bytes(byteDi(r.ByteTQ70));
    // Padded or cut to exactly 98 bytes, because any other length would shift every record that
    // follows: 522 + 98 = 620.
    out.bytes(r.Riservato.leftJustified(98, '\0', true));
    return out.data();
}

InfoTracciaWFRec InfoFromBytes(const QByteArray& bytes) {
    core::RecordReader in(bytes.left(LunghezzaInfoTracciaWF));
    InfoTracciaWFRec r;
    r.TempoTraccia = in.text(LunghezzaTempo);
    r.Detector = in.i16();
    r.HoldTime = in.f32();
    r.UscitaRF = in.i16();
    r.Tracking = in.i16();
    r.LivelloTG = in.f64();
    r.FreqTG = in.f64();
    r.Preselettore = in.i16();
    r.Preamplificatore = in.i16();
    r.PulseLimiter = in.i16();
    r.Attenuatore = in.text(LunghezzaAttenuatore);
    r.MinAtt = in.i16();
    r.Accessorio = in.i16();
    r.Linea = in.i16();
    for (size_t i = 0; i < r.NomeFattore.size(); ++i) {
        r.NomeFattore[i] = in.text(LunghezzaNomeFattore);
        r.FattoreOn[i] = in.i16();
    }
    r.MastTable = in.i16();
    r.Polarizzazione = in.i16();
    r.PosizioneMast = in.i16();
    r.PosizioneTavola = in.i16();
    r.ByteZF27 = primoByte(in.bytes(1));
    r.ByteTQ70 = primoByte(in.bytes(1));
    r.Riservato = in.bytes(98);
    return r;
}

QByteArray TracciaToBytes(const int16_t* livelli, int32_t numeroPunti,
                          const InfoTracciaWFRec& info) {
    // `numeroPunti` is the count N + 1, not the last index, and `livelli` must hold that many
    // values. Ten points give 20 + 620 = 640 bytes.
    core::RecordWriter out;
    for (int32_t j = 0; j < numeroPunti; ++j)
        out.i16(livelli[j]);
    out.bytes(InfoToBytes(info));
    return out.data();
}

} // namespace waterfall
