// Conversions between the platform layer's values and Qt's; for platform code only.
#pragma once

#include <string>

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/Graphics.h"

QColor QtColor(TColor c);
QFont QtFont(const TFont &f);
inline QString QStr(const std::string &s)
{
    return QString::fromStdString(s);
}
inline std::string StdStr(const QString &s)
{
    return s.toStdString();
}
