#include "controls/holtex/holtex.h"

#include <cstring>

/// The library's one entry point: the control of the class named, or null for any other name.
extern "C" Q_DECL_EXPORT QWidget* CreateSpectraneControl(const char* className, QWidget* parent) {
    if (className && std::strcmp(className, "Holtex") == 0)
        return new Holtex(parent);
    return nullptr;
}
