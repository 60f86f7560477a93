#include "correl/correl_param_rec.h"

#include "core/record_io.h"

namespace correl {

QByteArray ToBytes(const CorrelParamRec& rec) {
    core::RecordWriter out;
    out.text(rec.Cartella, CorrelParamRec::LunghezzaCartella);
    for (const QString& nome : rec.NomeFile)
        out.text(nome, CorrelParamRec::LunghezzaNome);
    out.text(rec.NomeOut, CorrelParamRec::LunghezzaNome);
    out.text(rec.Riserva1, CorrelParamRec::LunghezzaRiserva);
    out.text(rec.Riserva2, CorrelParamRec::LunghezzaRiserva);
    out.i16(rec.OpzioneAltezza);
    out.i16(rec.OpzioneDistanza);
    out.f32(rec.AltezzaEUT);
    out.f32(rec.AltezzaSetto);
    return out.data();
}

namespace {

/// The fields of either layout in their order; only the name length differs.
template <class Rec> Rec leggiCampi(core::RecordReader& in) {
    Rec rec;
    rec.Cartella = in.text(CorrelParamRec::LunghezzaCartella);
    for (QString& nome : rec.NomeFile)
        nome = in.text(Rec::LunghezzaNome);
    rec.NomeOut = in.text(Rec::LunghezzaNome);
    rec.Riserva1 = in.text(CorrelParamRec::LunghezzaRiserva);
    rec.Riserva2 = in.text(CorrelParamRec::LunghezzaRiserva);
    rec.OpzioneAltezza = in.i16();
    rec.OpzioneDistanza = in.i16();
    rec.AltezzaEUT = in.f32();
    rec.AltezzaSetto = in.f32();
    return rec;
}

} // namespace

CorrelParamRec CorrelParamFromBytes(const QByteArray& bytes, const CorrelParamRec& beyondEnd) {
    core::RecordReader in(bytes.left(CorrelParamRec::Size), ToBytes(beyondEnd));
    return leggiCampi<CorrelParamRec>(in);
}

CorrelParamOldRec CorrelParamOldFromBytes(const QByteArray& bytes) {
    core::RecordReader in(bytes.left(CorrelParamOldRec::Size));
    return leggiCampi<CorrelParamOldRec>(in);
}

CorrelParamRec ConvertiCorrelParamOld(const CorrelParamOldRec& old) {
    // A fixed text takes a shorter one padded with blanks.
    const auto fisso = [](const QString& testo, int lunghezza) {
        return testo.left(lunghezza).leftJustified(lunghezza, QChar(' '));
    };
    CorrelParamRec rec;
    rec.Cartella = fisso(old.Cartella, CorrelParamRec::LunghezzaCartella);
    for (std::size_t a = 0; a < rec.NomeFile.size(); ++a)
        rec.NomeFile[a] = fisso(old.NomeFile[a], CorrelParamRec::LunghezzaNome);
    rec.NomeOut = fisso(old.NomeOut, CorrelParamRec::LunghezzaNome);
    rec.Riserva1 = fisso(old.Riserva1, CorrelParamRec::LunghezzaRiserva);
    rec.Riserva2 = fisso(old.Riserva2, CorrelParamRec::LunghezzaRiserva);
    rec.OpzioneAltezza = old.OpzioneAltezza;
    rec.OpzioneDistanza = old.OpzioneDistanza;
    rec.AltezzaEUT = old.AltezzaEUT;
    rec.AltezzaSetto = old.AltezzaSetto;
    return rec;
}

void ImpostaDefaultPCR(CorrelParamRec& rec, const QString& cartellaCorrente) {
    rec.Cartella = cartellaCorrente;
    for (QString& nome : rec.NomeFile)
        nome.clear();
    rec.NomeOut = QStringLiteral("correlated");
    rec.OpzioneAltezza = 0;
    rec.OpzioneDistanza = 0;
    rec.AltezzaEUT = 0.8f;
    rec.AltezzaSetto = 1.0f;
}

int16_t OpzioneValida(int16_t indice, int16_t ultimo) {
    return indice >= 0 && indice <= ultimo ? indice : int16_t(0);
}

ParametriModello ParametriDaRecord(const CorrelParamRec& rec) {
    return {rec.OpzioneAltezza, rec.OpzioneDistanza, rec.AltezzaEUT, rec.AltezzaSetto};
}

} // namespace correl
