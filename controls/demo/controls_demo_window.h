#pragma once

#include <QStringList>

class QWidget;

namespace controls_demo {

/// A window with every style of both display controls, each created by its ProgID as the
/// program's windows create them. `missing` receives the ProgIDs that could not be created.
QWidget* BuildDemoWindow(QStringList* missing = nullptr);

} // namespace controls_demo
