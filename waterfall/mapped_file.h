#pragma once

// A file's bytes mapped read-only, read where they lie in the system's cache with nothing
// copied, and a read of them that ends as a failure where the file was cut short under the map
// by another program (a page beyond the file's new end would otherwise end the program).

#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace waterfall {

class FileMappato {
public:
    /// The first `lunghezza` bytes of the file at `path`, opened anew; null when it cannot be
    /// opened or mapped, or holds fewer bytes.
    static std::unique_ptr<FileMappato> Mappa(const QString& path, int64_t lunghezza);

    const char* Dati() const { return dati_; }
    int64_t Lunghezza() const { return lunghezza_; }
    /// The descriptor of the mapped file, for its status.
    int Descrittore() const { return file_.handle(); }

    /// Runs `leggi`, which reads the mapped bytes and keeps nothing it would have to give back;
    /// false when a page of them was gone (the file cut short) and the read stopped there.
    bool Leggi(const std::function<void()>& leggi) const;

private:
    QFile file_;
    const char* dati_ = nullptr;
    int64_t lunghezza_ = 0;
};

} // namespace waterfall
