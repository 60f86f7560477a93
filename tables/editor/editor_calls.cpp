#include "tables/editor/editor_calls.h"

namespace tables {

// Returns the one shared call table, built at the first call.
EditorCalls& editorCalls() {
    static EditorCalls calls;
    return calls;
}

} // namespace tables
