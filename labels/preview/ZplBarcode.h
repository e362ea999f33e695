#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pcr1::preview
{

// A symbol as a grid of modules, one pixel each (black = a bar or a dark
// module), made by libzint. Null with *error set when the data cannot be
// encoded.
enum class Code128Start { Auto, SubsetB };
QImage code128Modules(const QByteArray &data, Code128Start start, QString *error);
QImage dataMatrixModules(const QByteArray &data, QString *error);
// errorLevel: 'L', 'M', 'Q' or 'H'.
QImage qrModules(const QByteArray &data, char errorLevel, QString *error);

} // namespace pcr1::preview
