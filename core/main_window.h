#pragma once

// The one way the layers below the shell reach the main window. Each lower layer declares the
// controls it reads or sets in a table of its own (link/main_window_controls.h,
// settings/main_window_controls.h, …) as `Control` and `ControlArray` handles; the shell's
// `MainForm` implements `MainWindow` and registers itself once it has built its controls. A
// handle asks the registered window for its control by name (and "Index" for an array); the
// layers below never search the window themselves. A test builds the real window and checks
// every declaration against it, so a control that the window lacks is a failing test, not a
// rule that quietly does nothing.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace core::mainwin {

/// The layer that declares (and uses) a control.
enum class Layer : uint8_t {
    Core,
    Link,
    Settings,
    Tables,
    Graph,
    Modes,
    ScanTab,
    Sweep,
    Archive,
    Click,
    Waterfall,
    Reports
};

struct Declaration {
    const char* name;
    /// 0 for a single control; for a control array, how many items the window carries.
    int count;
    const QMetaObject* type;
    Layer layer;
    /// The "Index" of an array's first item: the items are first .. first + count - 1.
    int first = 0;
};

/// Every declared control, in the order of declaration.
const std::vector<const Declaration*>& Declarations();

/// What the window that carries the controls implements (the real main window, or a test's
/// stand-in).
class MainWindow {
public:
    virtual ~MainWindow() = default;
    /// The window itself: dialogs and the error frame are shown over it.
    virtual QWidget* widget() = 0;
    /// Its control `name` of type `type`, item `index` of an array (-1 for a single control);
    /// null when it has none.
    virtual QObject* control(const char* name, int index, const QMetaObject& type) = 0;
};

/// Registers the window that carries the controls; null unregisters.
void Register(MainWindow* window);
/// Unregisters `window` only when it is the one registered (for a window's destructor).
void Unregister(MainWindow* window);
/// The registered window, or null.
QWidget* Window();

inline constexpr int16_t TabSweepsArchive = 0;
inline constexpr int16_t TabSweep = 1;
inline constexpr int16_t TabAnalyzer = 2;
inline constexpr int16_t TabManual = 3;
inline constexpr int16_t TabClick = 4;

/// The current tab of `SSTabMode`, -1 without a registered window.
int16_t CurrentTab();

/// The declared control (item `index` of an array, -1 for a single control) on the registered
/// window. Null without a window; a window that lacks the control is reported once per name.
QObject* Find(const Declaration& declaration, int index);

/// Records a declaration; the handles call it when they are built.
void Declare(const Declaration* declaration);

/// A single control of the main window.
template <class T> class Control {
public:
    Control(const char* name, Layer layer) : declaration_{name, 0, &T::staticMetaObject, layer} {
        Declare(&declaration_);
    }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    T* operator()() const { return qobject_cast<T*>(Find(declaration_, -1)); }
    const char* name() const { return declaration_.name; }

private:
    Declaration declaration_;
};

/// A control array of the main window: one name, each item with its "Index".
template <class T> class ControlArray {
public:
    ControlArray(const char* name, int count, Layer layer) : ControlArray(name, 0, count, layer) {}
    /// An array whose items carry the indexes first .. first + count - 1.
    ControlArray(const char* name, int first, int count, Layer layer)
        : declaration_{name, count, &T::staticMetaObject, layer, first} {
        Declare(&declaration_);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    /// Null for an index outside the array.
    T* operator()(int index) const {
        if (index < declaration_.first || index >= declaration_.first + declaration_.count)
            return nullptr;
        return qobject_cast<T*>(Find(declaration_, index));
    }
    int count() const { return declaration_.count; }
    const char* name() const { return declaration_.name; }

private:
    Declaration declaration_;
};

/// The mode tabs, whose current index every layer asks through `CurrentTab`.
inline const Control<QTabWidget> SSTabMode{"SSTabMode", Layer::Core};

} // namespace core::mainwin
