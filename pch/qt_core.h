// The standard and Qt Core headers that most sources include, compiled once for the libraries
// that take it (CMakeLists.txt, spectrane_pch_core). System headers only: a source sees no
// declaration of the program that it does not include itself.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
