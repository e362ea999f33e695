#pragma once

#include <QByteArray>
#include <QString>

namespace pcr1::preview
{

// The character sets of ^CI that a preview can show as printed: 0 to 13 are
// code page 850 (the national variants 1 to 12 swap a few ASCII signs,
// which the preview does not), 27 is Windows-1252, 28 UTF-8.
enum class ZplCharset { Cp850, Cp1252, Utf8 };

// The set for a ^CI number; false in *known for a number the preview does
// not carry (the caller reports it and keeps code page 850).
ZplCharset charsetFor(int ci, bool *known);

// The value of one hexadecimal digit, either case; -1 for any other byte.
int hexValue(char c);

QString decodeFieldData(const QByteArray &bytes, ZplCharset charset);

// ^FH: the indicator followed by two hex digits stands for that byte. An
// indicator without two hex digits after it stays as it is, and *bad tells.
QByteArray unescapeFieldHex(const QByteArray &data, char indicator, bool *bad);

} // namespace pcr1::preview
