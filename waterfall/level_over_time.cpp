#include "waterfall/level_over_time.h"

#include "core/number_text.h"
#include "core/record_io.h"
#include "waterfall/mapped_file.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace waterfall {

namespace {

/// The time stamp (30 bytes) and the detector code (2) that follow a trace's levels.
constexpr int LunghezzaStamp = 32;
constexpr int LunghezzaTempo = 30;
/// Columns read from the map that are kept for the next ask.
constexpr size_t ColonneRecenti = 16;

/// A file as it stands on disk: any write, replacement or growth changes one of these.
struct IdentitaFile {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t lunghezza = 0;
    int64_t modificaNs = 0;
    int64_t cambioNs = 0;
    bool operator==(const IdentitaFile&) const = default;
};

int64_t ns(const timespec& t) {
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::optional<IdentitaFile> identitaDi(int descrittore) {
    struct stat s {};
    if (::fstat(descrittore, &s) != 0)
        return std::nullopt;
    return IdentitaFile{s.st_dev, s.st_ino, s.st_size, ns(s.st_mtim), ns(s.st_ctim)};
}

std::optional<IdentitaFile> identitaDi(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return identitaDi(file.handle());
}

/// Traces whose records lie whole within the first `byte` bytes of a file, at most `tracce`.
int32_t tracceIntere(int64_t byte, int32_t ultimoPunto, int32_t tracce) {
    const int64_t s = LunghezzaTracciaWF(ultimoPunto);
    if (tracce <= 0 || byte < LunghezzaHeaderWF + s)
        return 0;
    const int64_t intere =
        byte >= OffsetSecondaTracciaWF + 2 * s ? (byte - OffsetSecondaTracciaWF - s) / s + 1 : 1;
    return int32_t(std::min<int64_t>(intere, tracce));
}

/// What is kept of one file.
struct Tenuta {
    QString path;
    IdentitaFile identita;
    int32_t ultimoPunto = -1;
    int32_t tracce = 0;
    /// The 32 bytes behind each kept trace's levels.
    std::vector<char> stamp;
    /// Made from `stamp` at the first ask.
    QStringList tempi;
    std::vector<int16_t> detector;
    /// The file's bytes, where the levels are read.
    std::unique_ptr<FileMappato> mappa;

    struct Colonna {
        int32_t indice = 0;
        std::vector<int16_t> livelli;
    };
    /// Read from the map, the newest first.
    std::deque<Colonna> recenti;

    bool tiene(const QString& p, const IdentitaFile& i, int32_t n, int32_t intere) const {
        return path == p && identita == i && ultimoPunto == n && tracce >= intere && mappa;
    }
    int64_t byteLivelli() const { return 2 * (int64_t(ultimoPunto) + 1); }
};

Tenuta& tenuta() {
    static Tenuta t;
    return t;
}

/// A fresh store for `tracce` whole traces of N `ultimoPunto`; null for none.
std::unique_ptr<Tenuta> nuovaTenuta(const QString& path, const IdentitaFile& identita,
                                    int32_t ultimoPunto, int32_t tracce) {
    if (tracce <= 0)
        return nullptr;
    auto t = std::make_unique<Tenuta>();
    t->path = path;
    t->identita = identita;
    t->ultimoPunto = ultimoPunto;
    t->tracce = tracce;
    t->stamp.resize(size_t(tracce) * LunghezzaStamp);
    return t;
}

/// A store of the file at `path` as `identita` names it: mapped, and the stamps of its whole
/// traces read from the map, which maps its pages for the columns read later; null when the
/// file cannot be mapped, is another by then, or was cut short under the map.
std::unique_ptr<Tenuta> tieni(const QString& path, const IdentitaFile& identita,
                              int32_t ultimoPunto, int32_t intere) {
    std::unique_ptr<Tenuta> t = nuovaTenuta(path, identita, ultimoPunto, intere);
    if (!t)
        return nullptr;
    t->mappa = FileMappato::Mappa(path, identita.lunghezza);
    if (!t->mappa || identitaDi(t->mappa->Descrittore()) != identita)
        return nullptr;
    const char* dati = t->mappa->Dati();
    const bool letti = t->mappa->Leggi([&] {
        for (int32_t k = 0; k < t->tracce; ++k)
            std::memcpy(t->stamp.data() + int64_t(k) * LunghezzaStamp,
                        dati + OffsetTracciaWF(k, ultimoPunto) + t->byteLivelli(), LunghezzaStamp);
    });
    return letti ? std::move(t) : nullptr;
}

/// The texts and codes of the stamps, decoded as the file's reader decodes them.
void preparaTempi(Tenuta& t) {
    if (t.tempi.size() == t.tracce)
        return;
    t.tempi.clear();
    t.tempi.reserve(t.tracce);
    t.detector.resize(size_t(t.tracce));
    for (int32_t k = 0; k < t.tracce; ++k) {
        core::RecordReader c(
            QByteArray(t.stamp.data() + int64_t(k) * LunghezzaStamp, LunghezzaStamp));
        t.tempi << core::Trim(c.text(LunghezzaTempo));
        t.detector[size_t(k)] = c.i16();
    }
}

/// The stored values at point `indice` of every kept trace; empty when the file was cut short
/// under the map.
std::vector<int16_t> colonna(Tenuta& t, int32_t indice) {
    const auto trovata = std::find_if(t.recenti.begin(), t.recenti.end(),
                                      [indice](const auto& c) { return c.indice == indice; });
    if (trovata != t.recenti.end()) {
        std::rotate(t.recenti.begin(), trovata, trovata + 1);
        return t.recenti.front().livelli;
    }
    std::vector<int16_t> livelli(size_t(t.tracce));
    const char* dati = t.mappa->Dati() + 2 * int64_t(indice);
    const bool letta = t.mappa->Leggi([&] {
        for (int32_t k = 0; k < t.tracce; ++k)
            livelli[size_t(k)] =
                qFromLittleEndian<int16_t>(dati + OffsetTracciaWF(k, t.ultimoPunto));
    });
    if (!letta)
        return {};
    t.recenti.push_front({indice, livelli});
    if (t.recenti.size() > ColonneRecenti)
        t.recenti.pop_back();
    return livelli;
}

} // namespace

void LiberaLivelliTempoWF() {
    tenuta() = Tenuta{};
}

bool TrailerValidoTenendoLivelliWF(const QString& path, int32_t tracce, int32_t ultimoPunto) {
    if (!TrailerValidoWF(path))
        return false;
    // The pass has just brought the file's pages into the system's cache.
    if (const std::optional<IdentitaFile> identita = identitaDi(path)) {
        const int32_t intere = tracceIntere(identita->lunghezza, ultimoPunto, tracce);
        if (!tenuta().tiene(path, *identita, ultimoPunto, intere))
            if (std::unique_ptr<Tenuta> nuova = tieni(path, *identita, ultimoPunto, intere))
                tenuta() = std::move(*nuova);
    }
    return true;
}

SerieMemorizzataWF SerieTenutaWF(int descrittore, const QString& path, int32_t ultimoPunto,
                                 int32_t indice, int32_t tracce) {
    const std::optional<IdentitaFile> identita = identitaDi(descrittore);
    if (!identita || ultimoPunto < 0 || indice < 0 || indice > ultimoPunto)
        return {};
    const int32_t intere = tracceIntere(identita->lunghezza, ultimoPunto, tracce);
    Tenuta& t = tenuta();
    if (!t.tiene(path, *identita, ultimoPunto, intere)) {
        std::unique_ptr<Tenuta> nuova = tieni(path, *identita, ultimoPunto, intere);
        if (!nuova)
            return {};
        t = std::move(*nuova);
    }
    std::vector<int16_t> livelli = colonna(t, indice);
    if (livelli.empty()) {
        // Cut short under the map: the caller reads the bytes as they now stand.
        LiberaLivelliTempoWF();
        return {};
    }
    preparaTempi(t);
    const int32_t quante = std::min(tracce, t.tracce);
    SerieMemorizzataWF serie;
    livelli.resize(size_t(quante));
    serie.livelli = std::move(livelli);
    serie.tempi = quante == t.tracce ? t.tempi : t.tempi.mid(0, quante);
    serie.detector.assign(t.detector.begin(), t.detector.begin() + quante);
    return serie;
}

} // namespace waterfall
