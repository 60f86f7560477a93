/*
 * Converts the two frequency lists to and from fixed-size bytes, one field at a time, so that
 * padding in the structs never reaches the data. The ToBytes and FromBytes functions wrap the
 * stream versions, and each reader must take the fields in the order its writer puts them.
 */
#include "core/freq_tab_rec.h"

#include "core/record_io.h"

namespace core {

void WriteFreqTabMTRec(RecordWriter& out, const FreqTabMTRec& rec) {
    for (const FreqTabMTEntry& e : rec.Voci) {
        // 8 + 2 + 2 + 2 bytes give the 14 of FreqTabMTEntry::Size; a new field changes that
        // constant and the reader too.
        out.f64(e.Frequenza);
        out.i16(e.Livello);
        out.i16(e.AltezzaMast);
        out.i16(e.AngoloTavola);
    }
}

FreqTabMTRec ReadFreqTabMTRec(RecordReader& in) {
    FreqTabMTRec rec;
    for (FreqTabMTEntry& e : rec.Voci) {
        e.Frequenza = in.f64();
        e.Livello = in.i16();
        e.AltezzaMast = in.i16();
        e.AngoloTavola = in.i16();
    }
    return rec;
}

void WriteFreqTabRec(RecordWriter& out, const FreqTabRec& rec) {
    for (const FreqTabEntry& e : rec.Voci) {
        out.f64(e.Frequenza);
        out.i16(e.Livello);
    }
}

FreqTabRec ReadFreqTabRec(RecordReader& in) {
    FreqTabRec rec;
    for (FreqTabEntry& e : rec.Voci) {
        e.Frequenza = in.f64();
        e.Livello = in.i16();
    }
    return rec;
}

QByteArray ToBytes(const FreqTabMTRec& rec) {
    RecordWriter out;
    WriteFreqTabMTRec(out, rec);
    return out.data();
}

FreqTabMTRec FreqTabMTRecFromBytes(const QByteArray& bytes) {
    RecordReader in(bytes.left(FreqTabMTRec::Size));
    return ReadFreqTabMTRec(in);
}

QByteArray ToBytes(const FreqTabRec& rec) {
    RecordWriter out;
    WriteFreqTabRec(out, rec);
    return out.data();
}

FreqTabRec FreqTabRecFromBytes(const QByteArray& bytes) {
    RecordReader in(bytes.left(FreqTabRec::Size));
    return ReadFreqTabRec(in);
}

} // namespace core
