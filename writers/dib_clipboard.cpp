// The clipboard copy of a bitmap: the one place of the writers that needs the application's
// clipboard and a message box.

#include "writers/dib_section.h"

#include "platform/dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace writers {

bool cDIBSection::CopyToClipboard(bool asDIB) const {
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (clipboard == nullptr)
        return false;
    if (asDIB) {
        platform::dialogs().MsgBox(
            QStringLiteral(
                "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"),
            platform::MsgButtons::OK, platform::MsgIcon::None, QCoreApplication::applicationName());
        return false;
    }
    const QImage picture = Picture();
    if (picture.isNull())
        return false;
    clipboard->setImage(picture);
    return clipboard->image().size() == picture.size();
}

} // namespace writers
