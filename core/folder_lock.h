#pragma once

// A folder that a running copy of the program holds: a flock on it for as long as the holder
// lives, which the system lets go when the copy ends, by a kill too. Two copies of the program
// may run in one program folder; what a start sweeps of another copy's folders (temporaries,
// folders of passage) it leaves while that copy holds them.

#include <QString>

namespace core {

class CartellaTenuta {
public:
    CartellaTenuta() = default;
    /// Takes the lock of `cartella` (no link followed), without waiting.
    explicit CartellaTenuta(const QString& cartella);
    ~CartellaTenuta();
    CartellaTenuta(CartellaTenuta&& altra) noexcept;
    CartellaTenuta& operator=(CartellaTenuta&& altra) noexcept;
    CartellaTenuta(const CartellaTenuta&) = delete;
    CartellaTenuta& operator=(const CartellaTenuta&) = delete;

    bool tenuta() const { return fd_ >= 0; }
    /// errno when the lock could not be taken.
    int errore() const { return errore_; }

private:
    int fd_ = -1;
    int errore_ = 0;
};

/// A live copy of the program holds `cartella`.
bool TenutaDaUnaCopia(const QString& cartella);

} // namespace core
