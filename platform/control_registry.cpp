/*
 * Creates widgets from separately loaded libraries and reaches their properties without linking
 * against them. CreateControl looks the ProgID up in a fixed table, LoadFactory finds and loads
 * the library, and the factory it exports builds the widget from the class name. The property
 * functions find the widget's Put, PutById or GetById by signature through Qt's meta-object
 * system. Failures come back as null, false or an empty QVariant, with a warning in some cases.
 */
#include "platform/control_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>
#include <QtGlobal>

namespace platform {

namespace {

struct ControlClass {
    const char* progId;
    const char* library; // base name: libdravin.so on Linux
    const char* className;
};

constexpr ControlClass kControls[] = {
    {"Pro_Dravin.Dravin", "dravin", "Dravin"},
    {"Pro_Holtex.Holtex", "holtex", "Holtex"},
};

using Factory = QWidget* (*)(const char* className, QWidget* parent);

/// The library's file name: exact, so that nothing else in a folder (the build keeps a folder
/// named after each control next to its library) is taken for it.
QString LibraryFileName(const char* baseName) {
#if defined(Q_OS_WIN)
    return QStringLiteral("%1.dll").arg(QLatin1String(baseName));
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib%1.dylib").arg(QLatin1String(baseName));
#else
    return QStringLiteral("lib%1.so").arg(QLatin1String(baseName));
#endif
}

const ControlClass* FindClass(const QString& progId) {
    for (const ControlClass& c : kControls) {
        if (progId.compare(QLatin1String(c.progId), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

/// The factory of a library, loaded on first use and kept for the life of the process: the
/// controls' code must stay mapped while any of them exists.
Factory LoadFactory(const ControlClass& cls) {
    // Keyed by library and filled only on success, so a failed search is made again at the next
    // call.
    static QHash<QString, Factory> factories;
    const QString key = QLatin1String(cls.library);
    if (const auto it = factories.constFind(key); it != factories.constEnd())
        return *it;

    QStringList tried;
    for (const QString& folder : ControlSearchFolders()) {
        const QString path = QDir(folder).filePath(LibraryFileName(cls.library));
        // A folder without the file is passed over silently and gets no entry in tried.
        if (!QFileInfo(path).isFile())
            continue;
        // A QLibrary's destruction leaves the library loaded: only unload() takes it away.
        QLibrary library(path);
        if (!library.load()) {
            tried << library.errorString();
            continue;
        }
        // The cast must match the exported function exactly, since a symbol looked up by name
        // carries no type to check.
        auto factory = reinterpret_cast<Factory>(library.resolve(kControlFactorySymbol));
        if (!factory) {
            tried << QStringLiteral("%1: no %2")
                         .arg(library.fileName(), QLatin1String(kControlFactorySymbol));
            library.unload();
            continue;
        }
        factories.insert(key, factory);
        return factory;
    }
    // Empty means no folder had the file, so the warning names the file and the folders searched.
    if (tried.isEmpty())
        tried << QStringLiteral("no %1 in %2")
                     .arg(LibraryFileName(cls.library),
                          ControlSearchFolders().join(QLatin1String(", ")));
    qWarning("Control library \"%s\" for %s not found: %s", cls.library, cls.progId,
             qPrintable(tried.join(QLatin1String("; "))));
    return nullptr;
}

QMetaMethod FindInvokable(const QObject* object, const char* signature) {
    const QMetaObject* meta = object->metaObject();
    // indexOfMethod wants the signature in normalized form, without spaces or const references,
    // and gives -1 when there is no match. It also finds inherited methods.
    const int index = meta->indexOfMethod(signature);
    return index < 0 ? QMetaMethod() : meta->method(index);
}

} // namespace

QStringList ControlSearchFolders() {
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("SPECTRANE_CONTROLS_DIR");
    if (!fromEnvironment.isEmpty())
        folders << fromEnvironment;
    // applicationDirPath needs an application object, so without one both executable folders are
    // left out.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        folders << exeDir << QDir::cleanPath(exeDir + QLatin1String("/../controls"));
    }
#ifdef SPECTRANE_CONTROLS_BUILD_DIR
    folders << QStringLiteral(SPECTRANE_CONTROLS_BUILD_DIR);
#endif
    // Keeps the first of equal entries, so the search order holds.
    folders.removeDuplicates();
    return folders;
}

QWidget* CreateControl(const QString& progId, QWidget* parent) {
    const ControlClass* cls = FindClass(progId);
    if (!cls) {
        qWarning("No control is registered for the ProgID \"%s\"", qPrintable(progId));
        return nullptr;
    }
    const Factory factory = LoadFactory(*cls);
    if (!factory)
        return nullptr;
    QWidget* control = factory(cls->className, parent);
    if (!control)
        qWarning("Control library \"%s\" has no class %s", cls->library, cls->className);
    return control;
}

bool SetControlProperty(QObject* control, const QString& name, const QVariant& value) {
    if (!control)
        return false;
    const QMetaMethod put = FindInvokable(control, "Put(QString,QVariant)");
    // Without a Put of its own, the object gets an ordinary Qt write, which returns false for an
    // undeclared name even though it stores it as a dynamic property.
    if (!put.isValid())
        return control->setProperty(name.toLatin1().constData(), value);
    // Stays false if the invoke itself fails. The direct connection runs Put within this call, so
    // its answer is there on return.
    bool ok = false;
    put.invoke(control, Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(QString, name),
               Q_ARG(QVariant, value));
    return ok;
}

bool SetPropertyById(QObject* control, int dispId, const QVariant& value) {
    if (!control)
        return false;
    const QMetaMethod put = FindInvokable(control, "PutById(int,QVariant)");
    // There is no fallback as there is for names, because a plain QObject has no properties by
    // number.
    if (!put.isValid()) {
        qWarning("%s has no dispatch interface", control->metaObject()->className());
        return false;
    }
    bool ok = false;
    put.invoke(control, Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(int, dispId),
               Q_ARG(QVariant, value));
    return ok;
}

QVariant GetPropertyById(QObject* control, int dispId) {
    if (!control)
        return {};
    const QMetaMethod get = FindInvokable(control, "GetById(int)");
    // Unlike the setter this gives no warning; the caller sees an invalid QVariant.
    if (!get.isValid())
        return {};
    QVariant result;
    get.invoke(control, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result), Q_ARG(int, dispId));
    return result;
}

} // namespace platform
