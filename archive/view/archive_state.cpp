#include "archive/view/archive_state.h"

namespace archive {

bool CondizioneLock() {
    return ModoLock == 1 && (ConfrontoCaricato != 0 || ContaSelArchivio == 1);
}

} // namespace archive
