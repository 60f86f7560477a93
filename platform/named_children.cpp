#include "platform/named_children.h"

#include <QString>
#include <QVariant>

namespace platform {

QObject* FindNamedChild(const QObject& root, const char* name, int index, const QMetaObject* type) {
    for (QObject* c : root.findChildren<QObject*>(QString::fromLatin1(name))) {
        if (type != nullptr && !c->inherits(type->className()))
            continue;
        if (index < 0)
            return c;
        const QVariant i = c->property("Index");
        if (i.isValid() && i.toInt() == index)
            return c;
    }
    return nullptr;
}

} // namespace platform
