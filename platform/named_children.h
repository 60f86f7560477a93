#pragma once

// Controls are named as the original windows named them, and a control array gives all its
// items one name with each item's "Index". A window finds its own controls by that pair.

#include <QMetaObject>
#include <QObject>

namespace platform {

/// The descendant of `root` named `name` that is a `type` (any type when null), with "Index"
/// `index`, or any index when `index` is -1; null when there is none.
QObject* FindNamedChild(const QObject& root, const char* name, int index,
                        const QMetaObject* type = nullptr);

} // namespace platform
