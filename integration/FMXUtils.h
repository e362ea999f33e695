#pragma once

#include <QString>

namespace pcr1
{

// String helpers of the service messages. Texts are sequences of UTF-16
// units, as the service's escapes count them.
class TFMXUtils
{
public:
    TFMXUtils() = delete;

    // Each unit as at least two upper-case hexadecimal digits.
    static QString StringToHex(const QString &S);
    // Each pair of hexadecimal digits as one character (an odd last digit
    // is ignored); the first character is dropped and the rest cut to 100
    // characters. Throws ErroIntegracao for a pair that is not hexadecimal.
    static QString HexToString(const QString &H);
    // Turns every \uXXXX back into a character through HexToString, which
    // keeps the low byte of the code: \u00E9 gives é, \u20AC gives ¬.
    // Throws ErroIntegracao when \u is followed by something that is not
    // hexadecimal.
    static QString ReplaceHexToString(const QString &H);
    // Removes every double quote.
    static QString ReplaceCommaText(const QString &ALista);
    // 7-bit ASCII: accented Latin letters lose their accents, any other
    // character without an ASCII counterpart becomes "?".
    static QString RemoveAcento(const QString &AInputString);
};

} // namespace pcr1
