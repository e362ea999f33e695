#pragma once

#include <QString>
#include <QVariant>

class QComboBox;

namespace pcr1
{

class TConsulta;

// A lookup field over its list: the key and the shown text of its row,
// both null while it shows none.
QVariant chaveDoCampo(const QComboBox *lista, const TConsulta &consulta, const QString &campo);
QVariant textoDoCampo(const QComboBox *lista);

// Reads the list again; the field keeps its value (none when the list no
// longer has it).
void reabreMantendo(QComboBox *lista, TConsulta &consulta, const QString &campo);

} // namespace pcr1
