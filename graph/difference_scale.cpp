#include "graph/difference_scale.h"

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "core/scan_tab_rec.h"
#include "graph/reference_level.h"
#include "graph/sweep_points.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace graph {

namespace {

/// The grid's top stands this far above the difference, on this step.
constexpr int32_t PassoCima = 500;
constexpr int BytesLivello = 2;
/// A result record: six detectors' levels; a piece of one at the end is no record.
constexpr int BytesRecord = 12;
/// The sub-range files' mark of a detector without a final value.
constexpr int16_t LivelloSenzaFinale = -21999;

} // namespace

int16_t RefLevInizioDifferenza(std::optional<int32_t> massimo, int16_t dinamicaDb,
                               float offsetScala) {
    if (!massimo)
        return RefLevInsLossDb;
    const double cima = std::ceil(double(*massimo) / PassoCima) * PassoCima + PassoCima;
    const auto livello = int16_t(std::lround((cima - double(offsetScala)) / 100));
    return LimitaLivello(livello, LimitiRefLevel(dinamicaDb, true));
}

std::optional<int32_t> MassimoDifferenzaMisura() {
    const QString titolo = core::DetNomeFileSenzaExt(core::g::ParStandRec.NomeMisura.trimmed());
    const QString base = core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep() +
                         titolo + QStringLiteral(".RS");
    std::optional<int32_t> massimo;
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        QFile file(base + QString::number(r));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const qsizetype fine = bytes.size() / BytesRecord * BytesRecord;
        for (qsizetype i = 0; i < fine; i += BytesLivello) {
            const auto livello = qFromLittleEndian<int16_t>(bytes.constData() + i);
            if (livello != LivelloAssente && livello != LivelloSenzaFinale)
                massimo = std::max(massimo.value_or(livello), int32_t(livello));
        }
    }
    return massimo;
}

} // namespace graph
