#include "waterfall/level_over_time.h"

#include "core/number_text.h"
#include "core/record_io.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace waterfall {

namespace {

/// The time stamp (30 bytes) and the detector code (2) that follow a trace's levels.
constexpr int LunghezzaStamp = 32;
constexpr int LunghezzaTempo = 30;
/// Points a band holds when the matrix is not kept: one read of a trace's 128 bytes costs
/// about what a read of 2 does.
constexpr int32_t PuntiBanda = 64;
/// Columns taken out of the matrix that are kept for the next ask.
constexpr size_t ColonneRecenti = 16;
/// Bytes read at a time by the pass of an ask.
constexpr int64_t BloccoPassata = int64_t(1) << 20;

int64_t budgetProva = 0;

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

IdentitaFile daStat(const struct stat& s) {
    return {s.st_dev, s.st_ino, s.st_size, ns(s.st_mtim), ns(s.st_ctim)};
}

std::optional<IdentitaFile> identitaDi(int descrittore) {
    struct stat s {};
    if (::fstat(descrittore, &s) != 0)
        return std::nullopt;
    return daStat(s);
}

std::optional<IdentitaFile> identitaDi(const QString& path) {
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return std::nullopt;
    return daStat(s);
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

struct LiberaMemoria {
    void operator()(char* p) const { std::free(p); }
};
using MemoriaGrande = std::unique_ptr<char[], LiberaMemoria>;

/// `byte` bytes of fresh memory, in the system's large pages where it has them: a matrix of
/// hundreds of megabytes would cost as much again in small pages' faults as its filling.
MemoriaGrande memoriaGrande(int64_t byte) {
    constexpr size_t PaginaGrande = size_t(2) << 20;
    const size_t arrotondati = (size_t(byte) + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
    void* p = std::aligned_alloc(PaginaGrande, arrotondati);
#if defined(MADV_HUGEPAGE)
    if (p != nullptr)
        ::madvise(p, arrotondati, MADV_HUGEPAGE);
#endif
    return MemoriaGrande(static_cast<char*>(p));
}

/// What is kept of one file.
struct Tenuta {
    QString path;
    IdentitaFile identita;
    int32_t ultimoPunto = -1;
    int32_t tracce = 0;
    /// The stored levels of the kept traces, row by row as the file has them (little-endian);
    /// null above the budget.
    MemoriaGrande matrice;
    /// The 32 bytes behind each kept trace's levels.
    std::vector<char> stamp;
    /// Made from `stamp` at the first ask.
    QStringList tempi;
    std::vector<int16_t> detector;

    struct Colonna {
        int32_t indice = 0;
        std::vector<int16_t> livelli;
    };
    /// Taken out of the matrix, the newest first.
    std::deque<Colonna> recenti;

    /// Points primo .. primo + larghezza - 1 of every kept trace, trace by trace.
    struct Banda {
        int32_t primo = 0;
        int32_t larghezza = 0;
        std::vector<int16_t> livelli;
    };
    /// Read when the matrix is not kept, the newest first.
    std::deque<Banda> bande;

    int64_t puntiTraccia() const { return int64_t(ultimoPunto) + 1; }
};

Tenuta& tenuta() {
    static Tenuta t;
    return t;
}

/// A fresh store for `tracce` traces of N `ultimoPunto`: the matrix when it fits the budget
/// with the stamps, the stamps alone when they do; none when not even they fit.
std::unique_ptr<Tenuta> nuovaTenuta(const QString& path, const IdentitaFile& identita,
                                    int32_t ultimoPunto, int32_t tracce) {
    const int64_t budget = BudgetLivelliTempoInUsoWF();
    const int64_t byteStamp = int64_t(tracce) * LunghezzaStamp;
    if (tracce <= 0 || byteStamp > budget)
        return nullptr;
    auto t = std::make_unique<Tenuta>();
    t->path = path;
    t->identita = identita;
    t->ultimoPunto = ultimoPunto;
    t->tracce = tracce;
    t->stamp.resize(size_t(byteStamp));
    const int64_t byteMatrice = int64_t(tracce) * 2 * t->puntiTraccia();
    if (byteMatrice <= budget - byteStamp) {
        t->matrice = memoriaGrande(byteMatrice);
        if (!t->matrice)
            qWarning("Waterfall: no memory for the %lld bytes of the levels of %s; bands are read",
                     static_cast<long long>(byteMatrice), qPrintable(path));
    }
    return t;
}

/// Takes the bytes of a pass over the file, in order, into the store: each kept trace's
/// levels into its row of the matrix and its stamp.
void prendiBlocco(Tenuta& t, int64_t offset, const char* dati, int64_t lunghezza) {
    const int64_t s = LunghezzaTracciaWF(t.ultimoPunto);
    const int64_t byteLivelli = 2 * t.puntiTraccia();
    const int64_t fine = offset + lunghezza;
    const auto copia = [&](int64_t da, int64_t quanti, char* in) {
        const int64_t a = std::max(da, offset);
        const int64_t b = std::min(da + quanti, fine);
        if (a < b)
            std::memcpy(in + (a - da), dati + (a - offset), size_t(b - a));
    };
    int64_t k = offset < LunghezzaHeaderWF + s ? 0 : (offset - OffsetSecondaTracciaWF) / s;
    for (; k < t.tracce; ++k) {
        const int64_t record = OffsetTracciaWF(k, t.ultimoPunto);
        if (record >= fine)
            break;
        if (t.matrice)
            copia(record, byteLivelli, t.matrice.get() + k * byteLivelli);
        copia(record + byteLivelli, LunghezzaStamp, t.stamp.data() + k * LunghezzaStamp);
    }
}

/// `lunghezza` bytes at `offset` into `in`; false when fewer came.
bool leggiTutto(int descrittore, int64_t offset, char* in, int64_t lunghezza) {
    while (lunghezza > 0) {
        const ssize_t letti = ::pread(descrittore, in, size_t(lunghezza), off_t(offset));
        if (letti <= 0)
            return false;
        in += letti;
        offset += letti;
        lunghezza -= letti;
    }
    return true;
}

/// Fills `t` from the file open on `descrittore`: with the matrix, one pass over the records
/// in large reads; without it, one read of each trace's stamp.
bool riempiDaFile(Tenuta& t, int descrittore) {
    const int64_t inizio = OffsetTracciaWF(0, t.ultimoPunto);
    if (t.matrice) {
        const int64_t fine =
            OffsetTracciaWF(t.tracce - 1, t.ultimoPunto) + LunghezzaTracciaWF(t.ultimoPunto);
        std::vector<char> blocco(size_t(std::min(BloccoPassata, fine - inizio)));
        for (int64_t o = inizio; o < fine;) {
            const int64_t n = std::min<int64_t>(int64_t(blocco.size()), fine - o);
            if (!leggiTutto(descrittore, o, blocco.data(), n))
                return false;
            prendiBlocco(t, o, blocco.data(), n);
            o += n;
        }
        return true;
    }
    const int64_t byteLivelli = 2 * t.puntiTraccia();
    for (int32_t k = 0; k < t.tracce; ++k)
        if (!leggiTutto(descrittore, OffsetTracciaWF(k, t.ultimoPunto) + byteLivelli,
                        t.stamp.data() + int64_t(k) * LunghezzaStamp, LunghezzaStamp))
            return false;
    return true;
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

/// The band that holds point `indice`, read from the file when no kept one does; null when the
/// file no longer holds it whole.
const Tenuta::Banda* banda(Tenuta& t, int descrittore, int32_t indice) {
    const auto trovata = std::find_if(t.bande.begin(), t.bande.end(), [indice](const auto& b) {
        return indice >= b.primo && indice < b.primo + b.larghezza;
    });
    if (trovata != t.bande.end()) {
        std::rotate(t.bande.begin(), trovata, trovata + 1);
        return &t.bande.front();
    }
    Tenuta::Banda b;
    b.primo = indice / PuntiBanda * PuntiBanda;
    b.larghezza = int32_t(std::min<int64_t>(PuntiBanda, t.puntiTraccia() - b.primo));
    b.livelli.resize(size_t(t.tracce) * size_t(b.larghezza));
    std::vector<char> riga(size_t(2 * b.larghezza));
    for (int32_t k = 0; k < t.tracce; ++k) {
        if (!leggiTutto(descrittore, OffsetTracciaWF(k, t.ultimoPunto) + 2 * int64_t(b.primo),
                        riga.data(), int64_t(riga.size())))
            return nullptr;
        qFromLittleEndian<int16_t>(riga.data(), b.larghezza,
                                   b.livelli.data() + size_t(k) * size_t(b.larghezza));
    }
    // The bands together take at most an eighth of the budget.
    const int64_t perBanda = int64_t(b.livelli.size()) * 2;
    const size_t massimo = size_t(std::max<int64_t>(BudgetLivelliTempoInUsoWF() / 8 / perBanda, 1));
    t.bande.push_front(std::move(b));
    while (t.bande.size() > massimo)
        t.bande.pop_back();
    return &t.bande.front();
}

/// The stored values at point `indice` of every kept trace; empty when the file no longer holds
/// them whole.
std::vector<int16_t> colonna(Tenuta& t, int descrittore, int32_t indice) {
    const auto trovata = std::find_if(t.recenti.begin(), t.recenti.end(),
                                      [indice](const auto& c) { return c.indice == indice; });
    if (trovata != t.recenti.end()) {
        std::rotate(t.recenti.begin(), trovata, trovata + 1);
        return t.recenti.front().livelli;
    }
    std::vector<int16_t> livelli(size_t(t.tracce));
    if (t.matrice) {
        const char* p = t.matrice.get() + 2 * int64_t(indice);
        const int64_t passo = 2 * t.puntiTraccia();
        for (int32_t k = 0; k < t.tracce; ++k, p += passo)
            livelli[size_t(k)] = qFromLittleEndian<int16_t>(p);
    } else {
        const Tenuta::Banda* b = banda(t, descrittore, indice);
        if (b == nullptr)
            return {};
        const int16_t* p = b->livelli.data() + (indice - b->primo);
        for (int32_t k = 0; k < t.tracce; ++k, p += b->larghezza)
            livelli[size_t(k)] = *p;
    }
    t.recenti.push_front({indice, livelli});
    if (t.recenti.size() > ColonneRecenti)
        t.recenti.pop_back();
    return livelli;
}

} // namespace

int64_t BudgetLivelliTempoInUsoWF() {
    return budgetProva > 0 ? budgetProva : BudgetLivelliTempoWF;
}

void ImpostaBudgetLivelliTempoWF(int64_t byte) {
    budgetProva = std::max<int64_t>(byte, 0);
    LiberaLivelliTempoWF();
}

void LiberaLivelliTempoWF() {
    tenuta() = Tenuta{};
}

bool TrailerValidoTenendoLivelliWF(const QString& path, int32_t tracce, int32_t ultimoPunto) {
    const std::optional<int32_t> trailer = LeggiChecksumWF(path);
    if (!trailer)
        return false;
    const std::optional<IdentitaFile> prima = identitaDi(path);
    const Tenuta& t = tenuta();
    std::unique_ptr<Tenuta> nuova;
    if (prima) {
        // The trailer is summed by no pass: the records before it are what may be kept.
        const int32_t intere =
            tracceIntere(prima->lunghezza - LunghezzaTrailerWF, ultimoPunto, tracce);
        if (!(t.path == path && t.identita == *prima && t.ultimoPunto == ultimoPunto &&
              t.tracce >= intere))
            nuova = nuovaTenuta(path, *prima, ultimoPunto, intere);
    }
    OsservaBlocchiWF osserva;
    if (nuova)
        osserva = [&nuova](int64_t offset, const char* dati, int64_t lunghezza) {
            prendiBlocco(*nuova, offset, dati, lunghezza);
        };
    const bool valido = *trailer == CalcolaChecksumWF(path, int16_t(LunghezzaTrailerWF), osserva);
    if (valido && nuova && identitaDi(path) == prima)
        tenuta() = std::move(*nuova);
    return valido;
}

SerieMemorizzataWF SerieTenutaWF(int descrittore, const QString& path, int32_t ultimoPunto,
                                 int32_t indice, int32_t tracce) {
    const std::optional<IdentitaFile> identita = identitaDi(descrittore);
    if (!identita || ultimoPunto < 0 || indice < 0 || indice > ultimoPunto)
        return {};
    const int32_t intere = tracceIntere(identita->lunghezza, ultimoPunto, tracce);
    Tenuta& t = tenuta();
    if (!(t.path == path && t.identita == *identita && t.ultimoPunto == ultimoPunto &&
          t.tracce >= intere)) {
        std::unique_ptr<Tenuta> nuova = nuovaTenuta(path, *identita, ultimoPunto, intere);
        if (!nuova || !riempiDaFile(*nuova, descrittore) || identitaDi(descrittore) != identita)
            return {};
        t = std::move(*nuova);
    }
    std::vector<int16_t> livelli = colonna(t, descrittore, indice);
    if (livelli.empty())
        return {};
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
