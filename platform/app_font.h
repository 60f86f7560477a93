#pragma once

// The fonts of the windows. The original's windows were drawn at 8 points in faces this
// system lacks; their metric twins from fonts-liberation keep the texts the widths the
// windows' geometry was made for.

#include <QFont>
#include <QString>

class QApplication;

namespace platform {

/// The face of every window where none is named: Liberation Sans (Arial's metric twin), 8 points.
QFont ApplicationFont();

/// The stand-in for a face a window names: Arial, MS Sans Serif and Small Fonts take the
/// application's face, Times New Roman Liberation Serif, Courier New Liberation Mono; any
/// other face is kept. The size stays.
QFont NamedFont(const QString& face, qreal points);

/// Makes ApplicationFont the default of every widget; once, before the first window.
void InstallApplicationFont(QApplication& application);

} // namespace platform
