/*
 * Reads nullable QVariants the way the module compares them. ehInteiro and ehNumero separate
 * integer and real variants from texts. numero, inteiro, texto, igual and verdadeiro build on
 * them, so a null, a number and a text each follow their own path. Text output hands integers and
 * other kinds to fieldText, so 8-bit integers print as digits.
 */
#include "db/Valor.h"

#include "db/FormatSettings.h"
#include "db/TypeMapping.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace pcr1::Valor
{

namespace
{

bool ehInteiro(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ehNumero(const QVariant &value)
{
    return ehInteiro(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

double numero(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (ehNumero(value))
        return value.toDouble();
    bool ok = false;
    const QString text = value.toString().trimmed();
    // Text that the default locale rejects gets a second try with the C locale; text that both
    // reject reads as 0.
    double n = QLocale().toDouble(text, &ok);
    if (!ok)
        n = QLocale::c().toDouble(text, &ok);
    return ok ? n : 0;
}

qint64 inteiro(const QVariant &value)
{
    // Non-integers go through numero and are rounded half away from zero: 2.5 gives 3, -2.5 gives
    // -3, and 'abc' gives 0.
    return ehInteiro(value) ? value.toLongLong() : qint64(std::llround(numero(value)));
}

QString texto(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // A whole double below 10^15 in size prints as integer digits, so 3.0 gives '3' and not
        // '3.0'; other values use the default locale's formatting.
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QLocale().toString(d);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QLatin1String(ShortDateFormat));
    case QMetaType::QDateTime:
        // Only the date part is printed; the time of day is dropped.
        return value.toDateTime().date().toString(QLatin1String(ShortDateFormat));
    default:
        return zanto::db::fieldText(value);
    }
}

bool igual(const QVariant &value, qint64 n)
{
    if (value.isNull())
        return false;
    if (ehNumero(value))
        return value.toDouble() == double(n);
    bool ok = false;
    // The text must be an integer after trimming: ' 42 ' matches 42, while '42.0' does not.
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
    return ok && parsed == n;
}

bool igual(const QVariant &value, const QString &t)
{
    // Only the value side is trimmed, and the comparison keeps case, so 'abc' never equals 'ABC'.
    return !value.isNull() && texto(value).trimmed() == t;
}

bool verdadeiro(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (ehNumero(value))
        return value.toDouble() != 0;
    // Matching happens after trimming and upper-casing, so ' sim ' counts and the text '1' counts
    // as well; any other text, such as 'N' or '0', is false.
    const QString t = value.toString().trimmed().toUpper();
    return t == QLatin1String("S") || t == QLatin1String("SIM") || t == QLatin1String("T") ||
           t == QLatin1String("TRUE") || t == QLatin1String("Y") || t == QLatin1String("1");
}

} // namespace pcr1::Valor
