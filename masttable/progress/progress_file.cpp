/*
 * Saves the state of an unfinished mast and turntable test and reads it back to resume it. The
 * record has a fixed part (positions, list name, sector fields, reserved blocks) followed by one
 * or two counted frequency lists. The decoder checks sizes, list name and list entry before
 * handing anything out, and gives either a record or the reason for refusing it. File access sits
 * in retry loops around the two codecs, and the caller's record is replaced only after a complete
 * decode.
 */
#include "masttable/progress/progress_file.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "masttable/progress/retry_prompt.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

#include <QFile>

namespace masttable {

namespace {

/// The reserved blocks after the sector fields: 97 16-bit values, 101 32-bit integers, 101
/// singles, 101 doubles, then 101 empty variable texts (a 16-bit length 0 each).
constexpr int ByteRiservati = 97 * 2 + 101 * 4 + 101 * 4 + 101 * 8;
// Each empty text is just its 2-byte length, 202 bytes in all. With the 1810 of `ByteRiservati`
// the decoder skips 2012 bytes in one read.
constexpr int TestiRiservati = 101;
/// The longest record: both lists as long as their 16-bit counts allow, and their counts. A
/// longer file is read no further.
constexpr qint64 LunghezzaMassimaAvvMT = OffsetContoFatte + 2 * (2 + 32768 * 8);

QString NomeFileAvvMT(int16_t n) {
    return QStringLiteral("ADVMT.AD") + core::StrInt(n);
}

QString CartellaMisura() {
    return core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep();
}

// Writes from `da` up to but not including `a`, without a count; the caller writes that first.
void ScriviElenco(core::RecordWriter& w, const ElencoFreqMT& lista, int da, int a) {
    for (int i = da; i < a; ++i)
        w.f64(lista[size_t(i)]);
}

AvvMTDecodificato Rifiuto(const QString& motivo) {
    return {std::nullopt, motivo};
}

/// `conteggio` doubles from the reader, when that many bytes are left.
std::optional<ElencoFreqMT> LeggiElenco(core::RecordReader& r, qsizetype restanti, int conteggio) {
    // Checked before the list is allocated, so a damaged count cannot ask for more than the file
    // holds: a count of 3 needs 24 bytes left. Bytes beyond that are allowed, as the total list
    // may follow.
    if (conteggio < 0 || qsizetype(conteggio) * 8 > restanti)
        return std::nullopt;
    ElencoFreqMT lista(static_cast<size_t>(conteggio));
    for (double& f : lista)
        f = r.f64();
    return lista;
}

} // namespace

QByteArray CodificaAvvMT(const AvvMTRec& r, bool automatico) {
    core::RecordWriter w;
    // The order of these values is the file format; `DecodificaAvvMT` lists the same fields in the
    // same order.
    for (int16_t v :
         {r.TargetMast, r.TargetTable, r.PosMast, r.PosTable, r.StartMast, r.StartTable, r.StopMast,
          r.StopTable, r.PassoTune, r.IndiceLista, r.Riservato, r.DirTable, r.DirMast})
        w.i16(v);
    w.text(r.NomeLista, LunghezzaNomeListaMT);
    for (int16_t v : {r.InizioSecondoSettore, r.FinePrimoSettore, r.FaseSettore, r.PrimoPasso})
        w.i16(v);
    w.bytes(QByteArray(ByteRiservati, '\0'));
    for (int i = 0; i < TestiRiservati; ++i)
        w.varText(QString());
    // The last frequency taken up is the one under way: it is left out.
    const int ultimo = int(r.Fatte.size()) - 1;
    // With four entries the count is 3 and entries 0 to 2 are written. With one or none, -1 stands
    // for an empty list and no values follow.
    if (ultimo <= 0) {
        w.i16(-1);
    } else {
        w.i16(int16_t(ultimo));
        ScriviElenco(w, r.Fatte, 0, ultimo);
    }
    if (!automatico) {
        const ElencoFreqMT totale = r.Totale.empty() ? ElencoFreqVuoto() : r.Totale;
        // This count is the highest index, not the number of values: four entries give 3 followed
        // by four values. The finished list's count is the number itself, so the two are read
        // differently.
        w.i16(int16_t(int(totale.size()) - 1));
        ScriviElenco(w, totale, 0, int(totale.size()));
    }
    return w.data();
}

bool NomeListaMTValido(const QString& nome) {
    return !nome.contains(QLatin1Char(':')) && !platform::ChildPath(QString(), nome).isEmpty();
}

AvvMTDecodificato DecodificaAvvMT(const QByteArray& bytes) {
    // The added 2 covers the first count, so every read up to and including it stays within the
    // bytes.
    if (bytes.size() < OffsetContoFatte + 2)
        return Rifiuto(QStringLiteral("it ends before its lists"));
    core::RecordReader in(bytes);
    AvvMTRec r;
    for (int16_t* v : {&r.TargetMast, &r.TargetTable, &r.PosMast, &r.PosTable, &r.StartMast,
                       &r.StartTable, &r.StopMast, &r.StopTable, &r.PassoTune, &r.IndiceLista,
                       &r.Riservato, &r.DirTable, &r.DirMast})
        *v = in.i16();
    r.NomeLista = in.text(LunghezzaNomeListaMT);
    for (int16_t* v : {&r.InizioSecondoSettore, &r.FinePrimoSettore, &r.FaseSettore, &r.PrimoPasso})
        *v = in.i16();
    // The reserved blocks are skipped without a look at their content.
    in.bytes(ByteRiservati + 2 * TestiRiservati);
    // The stored name is padded to a fixed width, so it is trimmed for the check; the record keeps
    // it as read.
    if (!NomeListaMTValido(r.NomeLista.trimmed()))
        return Rifiuto(QStringLiteral("its list name is not a file name"));
    if (r.IndiceLista < 0 || r.IndiceLista >= core::FreqTabMTRec::NumVoci)
        return Rifiuto(QStringLiteral("its list entry is outside the list"));

    const int16_t n = in.i16();
    // Only -1 means an empty list; other negative counts are refused by `LeggiElenco`.
    if (n == -1) {
        r.Fatte = ElencoFreqVuoto();
    } else {
        const std::optional<ElencoFreqMT> fatte = LeggiElenco(in, bytes.size() - in.position(), n);
        if (!fatte)
            return Rifiuto(QStringLiteral("its count of finished frequencies does not fit"));
        r.Fatte = *fatte;
    }
    // Whether a total list exists is told by the bytes left, not by the present scan setting,
    // which may differ from the one the file was saved under.
    const qsizetype restanti = bytes.size() - in.position();
    if (restanti == 0) {
        // An automatic measuring step keeps no total list.
        r.Totale = ElencoFreqVuoto();
        return {r, QString()};
    }
    if (restanti < 2)
        return Rifiuto(QStringLiteral("it ends inside its total count"));
    const int16_t m = in.i16();
    // The count is the highest index, so one more value is read: 3 asks for four values, 32 bytes.
    // The 2 bytes of the count itself are already taken off what is left.
    const std::optional<ElencoFreqMT> totale =
        m < 0 ? std::nullopt : LeggiElenco(in, restanti - 2, m + 1);
    if (!totale)
        return Rifiuto(QStringLiteral("its total count does not fit"));
    r.Totale = *totale;
    return {r, QString()};
}

QString PercorsoAvvMT(int16_t n) {
    return CartellaMisura() + NomeFileAvvMT(n);
}

void SalvaAvvMastTable(const AvvMTRec& r, int16_t n) {
    // Encoded once before the loop, so each retry writes the same state.
    const QByteArray bytes = CodificaAvvMT(r, core::g::ParComuniRec.AutoScanMT != 0);
    for (;;) {
        const QString path = PercorsoAvvMT(n);
        if (core::ScriviFileIntero(path, bytes))
            return;
        ChiediRiprovaOChiudiMT(QStringLiteral("Cannot open file ") + QChar('\r') + path);
    }
}

EsitoAvvMT CaricaAvvMastTable(AvvMTRec& r, int16_t n) {
    for (;;) {
        // Looked up again on each try: a file that has disappeared while the retry question was
        // open is reported as absent.
        const QString path = platform::FindIgnoringCase(CartellaMisura(), NomeFileAvvMT(n));
        if (path.isEmpty())
            return EsitoAvvMT::Assente;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ChiediRiprovaOChiudiMT(QStringLiteral("Cannot open file ") + QChar('\r') + path);
            continue;
        }
        const AvvMTDecodificato letto = DecodificaAvvMT(file.read(LunghezzaMassimaAvvMT));
        if (!letto.Record) {
            qWarning("CaricaAvvMastTable: %s refused: %s", qPrintable(path),
                     qPrintable(letto.Motivo));
            platform::dialogs().MsgBox(
                QStringLiteral("The unfinished test cannot be resumed: ") + QChar('\r') + path +
                    QChar('\r') + QStringLiteral("is damaged (") + letto.Motivo +
                    QStringLiteral(")."),
                platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString());
            return EsitoAvvMT::Danneggiato;
        }
        r = *letto.Record;
        return EsitoAvvMT::Letto;
    }
}

bool ControllaEsistenzaFile() {
    // Looks only for file number 0 and only at its name; a damaged file counts as existing until
    // `CaricaAvvMastTable` reads it.
    return !platform::FindIgnoringCase(CartellaMisura(), NomeFileAvvMT(0)).isEmpty();
}

} // namespace masttable
