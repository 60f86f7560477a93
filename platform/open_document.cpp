#include "platform/open_document.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

namespace platform {

namespace {

std::function<void(const QString&)>& opener() {
    static std::function<void(const QString&)> o;
    return o;
}

} // namespace

void OpenDocument(const QString& path) {
    if (opener()) {
        opener()(path);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        qWarning() << "No program opened" << path;
}

void setDocumentOpener(std::function<void(const QString& path)> o) {
    opener() = std::move(o);
}

} // namespace platform
