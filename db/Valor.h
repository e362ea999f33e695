#pragma once

#include <QString>
#include <QVariant>

// The module's reading of nullable values: a missing value is a null
// variant, never a zero or an empty text.
namespace pcr1
{

// Reading nullable values the way the station compares them. 8-bit
// numbers arrive as characters, so numbers go through toInt()/toDouble(),
// never toString().
namespace Valor
{
// Null and non-numbers read as 0.
qint64 inteiro(const QVariant &value);
double numero(const QVariant &value);
// Numbers as their decimal digits, dates as dd/MM/yyyy, null as "".
QString texto(const QVariant &value);
// Whether the value is the number n (a null is never a number).
bool igual(const QVariant &value, qint64 n);
// Whether the value is the text t (trimmed, case kept).
bool igual(const QVariant &value, const QString &t);
// A configuration flag: true for a non-zero number, a true Boolean, or the
// texts "S", "SIM", "T", "TRUE", "Y" (any case).
bool verdadeiro(const QVariant &value);
// The variant is a number: an integer of some width or a real.
bool ehNumero(const QVariant &value);
} // namespace Valor

} // namespace pcr1
