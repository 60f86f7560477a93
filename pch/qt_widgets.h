// qt_core.h and the Qt Gui and Widgets headers that most windowed sources include, compiled
// once for the libraries that take it (CMakeLists.txt, spectrane_pch_widgets). System headers
// only.
#pragma once

#include "qt_core.h"

#include <QPointer>
#include <QTimer>

#include <QAction>
#include <QColor>
#include <QImage>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>
