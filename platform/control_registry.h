#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
class QWidget;

// The display controls are libraries of their own, created by ProgID as the windows embed them.
// A control library exports one factory, CreateSpectraneControl(className, parent); the registry
// maps a ProgID to its library and class, loads the library once and keeps it loaded.
namespace platform {

/// Name of the factory every control library exports.
inline constexpr char kControlFactorySymbol[] = "CreateSpectraneControl";

/// The control of a ProgID ("Pro_Dravin.Dravin", "Pro_Holtex.Holtex"), or null with a warning
/// when the ProgID is unknown or its library or class cannot be found.
QWidget* CreateControl(const QString& progId, QWidget* parent = nullptr);

/// Folders searched for the control libraries, in order: $SPECTRANE_CONTROLS_DIR, the
/// executable's folder, the executable's folder/../controls, and the folder the build put them in.
QStringList ControlSearchFolders();

/// Sets a property of a control by name through the control's own conversions: false when the
/// control has no such property or the value overflows it (nothing is stored then). An object
/// that is not one of the display controls gets a plain QObject property write.
bool SetControlProperty(QObject* control, const QString& name, const QVariant& value);

/// Sets and reads a property by dispatch identifier. The identifiers overlap between the two
/// control classes, so the control's own class decides which property an identifier means.
bool SetPropertyById(QObject* control, int dispId, const QVariant& value);
QVariant GetPropertyById(QObject* control, int dispId);

} // namespace platform
