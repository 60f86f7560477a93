#include "archive/exchange/whole_file.h"

#include <QFileInfo>
#include <cstdio>

namespace archive {

FileIntero::FileIntero(QString path) : path_(std::move(path)) {
    // A name no measure file has ("*.RS*" and "*.ZEH" do not match it).
    temp_.setFileTemplate(QFileInfo(path_).absolutePath() + QStringLiteral("/~XXXXXX.part"));
}

FileIntero::~FileIntero() = default;

bool FileIntero::apri() {
    fallito_ = !temp_.open();
    return !fallito_;
}

bool FileIntero::scrivi(const QByteArray& bytes) {
    if (!fallito_ && temp_.write(bytes) != bytes.size())
        fallito_ = true;
    return !fallito_;
}

bool FileIntero::completa(const QDateTime& modifica) {
    if (fallito_ || !temp_.isOpen() || !temp_.flush())
        return false;
    if (modifica.isValid() && !temp_.setFileTime(modifica, QFileDevice::FileModificationTime))
        return false;
    temp_.close();
    // The temporary file is the owner's alone; a measure file is readable to all, as a copy is.
    temp_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    // rename(2) puts it in place of a file of that name in one step, deleting nothing first.
    if (std::rename(QFile::encodeName(temp_.fileName()).constData(),
                    QFile::encodeName(path_).constData()) != 0) {
        fallito_ = true;
        return false;
    }
    temp_.setAutoRemove(false);
    return true;
}

QString FileIntero::errore() const {
    return temp_.errorString();
}

} // namespace archive
