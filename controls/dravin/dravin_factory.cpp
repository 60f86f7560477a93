#include "controls/dravin/dravin.h"

#include <cstring>

/// The library's one entry point: the control of the class named, or null for any other name.
extern "C" Q_DECL_EXPORT QWidget* CreateSpectraneControl(const char* className, QWidget* parent) {
    if (className && std::strcmp(className, "Dravin") == 0)
        return new Dravin(parent);
    return nullptr;
}
