#include "waterfall/mapped_file.h"

#include <csetjmp>
#include <csignal>

namespace waterfall {

namespace {

/// The read under way: where its map lies and where a fault there goes back to. One thread
/// reads at a time (the windows' own).
struct LetturaInCorso {
    const char* inizio = nullptr;
    const char* fine = nullptr;
    sigjmp_buf ritorno;
    struct sigaction precedente {};
};
LetturaInCorso* inCorso = nullptr;

void bus(int, siginfo_t* info, void*) {
    LetturaInCorso* l = inCorso;
    const char* indirizzo = static_cast<const char*>(info->si_addr);
    if (l != nullptr && indirizzo >= l->inizio && indirizzo < l->fine)
        siglongjmp(l->ritorno, 1);
    // Not a page of the map: the disposition before the read is put back, and the faulting
    // access, run again on the return, reaches it.
    if (l != nullptr)
        ::sigaction(SIGBUS, &l->precedente, nullptr);
    else
        ::signal(SIGBUS, SIG_DFL);
}

} // namespace

std::unique_ptr<FileMappato> FileMappato::Mappa(const QString& path, int64_t lunghezza) {
    auto m = std::make_unique<FileMappato>();
    m->file_.setFileName(path);
    if (lunghezza <= 0 || !m->file_.open(QIODevice::ReadOnly) || m->file_.size() < lunghezza)
        return nullptr;
    uchar* dati = m->file_.map(0, lunghezza);
    if (dati == nullptr)
        return nullptr;
    m->dati_ = reinterpret_cast<const char*>(dati);
    m->lunghezza_ = lunghezza;
    return m;
}

bool FileMappato::Leggi(const std::function<void()>& leggi) const {
    LetturaInCorso lettura;
    lettura.inizio = dati_;
    lettura.fine = dati_ + lunghezza_;
    struct sigaction azione {};
    azione.sa_sigaction = bus;
    azione.sa_flags = SA_SIGINFO;
    sigemptyset(&azione.sa_mask);
    if (::sigaction(SIGBUS, &azione, &lettura.precedente) != 0)
        return false;
    inCorso = &lettura;
    // A fault on the map comes back here, with the signal's mask restored.
    const bool letto = sigsetjmp(lettura.ritorno, 1) == 0;
    if (letto)
        leggi();
    inCorso = nullptr;
    ::sigaction(SIGBUS, &lettura.precedente, nullptr);
    return letto;
}

} // namespace waterfall
