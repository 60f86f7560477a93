#pragma once

// The files the measuring step keeps in the measure's Sub_Measure/ folder for sub-range n: the
// readings at every position (one `PuntoMTFile` each), the highest reading per point with its
// position (MEASMT.RS<n>, POSMEASMT.TM<n>) and the envelope of both steps (ENVMEASMT.RS<n>,
// POSENVMEASMT.TM<n>), seeded from the first step's <measure>.RS<n> and .TM<n>. Records are
// written whole at their index; a file replaced whole (the seeding, the merge) is replaced at
// once, never half written. A failed open, read or write asks "Cannot open file " with Retry
// (the operation again) and Cancel (the link closed, the program ended).

#include "masttable/measuring/sub_measure_records.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace masttable {

/// Deletes, in the measure's Sub_Measure/, every "*." + estensione + n whose name holds both
/// "MEM" and "MET", and MEASMT and POSMEASMT of that extension; errors are ignored.
void CancellaFileMTPrecedenti(const QString& cartellaMisura, int16_t n, const QString& estensione);

/// The `PuntoMTFile` names present in the measure's Sub_Measure/ for sub-range n.
QStringList DeterminaElencoFilePrec(const QString& cartellaMisura, int16_t n);

class FileSubMisuraMT {
public:
    /// `cartellaMisura`: the measure's folder below Sweep/ with its closing "/"; `titolo` the
    /// measure's name.
    FileSubMisuraMT(QString cartellaMisura, QString titolo, int16_t n);
    ~FileSubMisuraMT();

    /// The envelope starts from the first step: ENVMEASMT and POSENVMEASMT replaced by copies
    /// of the measure's result and position files.
    void SeminaInviluppo();
    /// A restart from the beginning: the readings and maxima of the sub-range and its progress
    /// file go; the envelope stays.
    void CancellaPerRipartenza();
    /// MEASMT and POSMEASMT opened (created, never cut); on a fresh test their first records
    /// are set empty, one per point of the first step.
    void Apri(bool ripresa);
    /// The readings at (h, a) stored at the point of `f`: in the position's own file (created
    /// with empty records when it is not one of `PuntiNoti`) and into the maxima.
    void AggiornaPunto(double f, double start, double step, const LivelliMT& lettura,
                       int16_t altezza, int16_t angolo, int16_t prioritaMast);
    /// The envelope takes every level the second step measured higher, with its position; a
    /// detector neither step measured becomes -21999. Then every file is closed.
    void UnisciInviluppo();

    /// The position files that exist (`DeterminaElencoFilePrec` on a resumption).
    QStringList PuntiNoti;

private:
    QString Sub(const QString& nome) const;
    QString Percorso(const QString& relativo) const;
    /// The message of every failure, naming the file last set out to open.
    void Errore();
    bool ApriRecord(QFile& file, const QString& nome);
    /// The file's records of `byteRecord` bytes, as many as the range holds at most.
    QByteArray LeggiTutto(const QString& relativo, int byteRecord);
    void ScriviTutto(const QString& relativo, const QByteArray& bytes);
    void ScriviRecord(QFile& file, qint64 offset, const QByteArray& bytes);
    QByteArray LeggiRecord(QFile& file, qint64 offset, int lunghezza);
    /// Sets the file's first records empty: `n` of `vuoto` from offset 0.
    void RiempiVuoti(QFile& file, qint64 n, const QByteArray& vuoto);
    /// The range's points: the prescan's result file's records, no more than the scan-table
    /// row holds.
    qint64 Punti();

    QString cartella_;
    QString titolo_;
    QString n_;
    QString ultimoFile_;
    QFile misura_;
    QFile posMisura_;
};

} // namespace masttable
