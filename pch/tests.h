// GoogleTest and qt_widgets.h with the Qt headers that many tests add, compiled once for every
// test (CMakeLists.txt, spectrane_pch_tests). System headers only: a test sees no declaration
// of the program that it does not include itself. Qt Test stays out: its headers read the
// definitions that Qt Test gives each folder's tests, and would tie the header to one folder.
#pragma once

#include "qt_widgets.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>
