#pragma once
// Precompiled for every target: the Qt and standard headers nearly every file includes.
#include <QtCore>
#include <QtGui>
#include <QtPrintSupport>
#include <QtWidgets>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
