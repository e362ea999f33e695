#include "integration/FMXUtils.h"

#include "integration/ErroIntegracao.h"

namespace pcr1
{

namespace
{

bool digitoHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

} // namespace

QString TFMXUtils::StringToHex(const QString &S)
{
    QString out;
    out.reserve(S.size() * 2);
    for (const QChar c : S)
        out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString TFMXUtils::HexToString(const QString &H)
{
    QString out;
    for (qsizetype i = 0; i + 1 < H.size(); i += 2) {
        const QString pair = H.mid(i, 2);
        // Only two hexadecimal digits count (toUInt would take a sign or a blank).
        if (!digitoHex(pair[0]) || !digitoHex(pair[1]))
            throw ErroIntegracao(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(pair));
        out += QChar(char16_t(pair.toUInt(nullptr, 16)));
    }
    // "004100" decodes to three units, 0x00, 0x41 and 0x00; dropping the first keeps the last two.
    return out.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString &H)
{
    static const QString marca = QStringLiteral("\\u");
    QString text = H;
    // Each round replaces at least the six characters found by at most one,
    // so the loop ends.
    for (qsizetype at = text.indexOf(marca); at >= 0; at = text.indexOf(marca)) {
        // The escape text, up to six characters, is replaced everywhere it occurs, not only at
        // this position.
        const QString escape = text.mid(at, 6);
        const QString character = HexToString(text.mid(at + 2, 4));
        text.replace(escape, character);
    }
    return text;
}

QString TFMXUtils::ReplaceCommaText(const QString &ALista)
{
    QString out = ALista;
    out.remove(QLatin1Char('"'));
    return out;
}

QString TFMXUtils::RemoveAcento(const QString &AInputString)
{
    QString out;
    out.reserve(AInputString.size());
    for (qsizetype i = 0; i < AInputString.size(); ++i) {
        const QChar c = AInputString[i];
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // A pair of surrogates is one character, so one "?".
        if (c.isHighSurrogate() && i + 1 < AInputString.size() && AInputString[i + 1].isLowSurrogate())
            ++i;
        // Canonical decomposition splits an accented letter into its base letter and combining
        // marks. Only a base that is an ASCII letter is kept, so é gives e.
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = decomposed.isEmpty() ? QChar() : decomposed[0];
        out += (base.unicode() > 0 && base.unicode() < 0x80 && base.isLetter()) ? base : QLatin1Char('?');
    }
    return out;
}

} // namespace pcr1
