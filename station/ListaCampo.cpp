/*
 * Ties a combo box to the query that fills it, treating the combo's row number as the query's row.
 */
#include "station/ListaCampo.h"

#include "forms/Consulta.h"

#include <QComboBox>

namespace pcr1
{

QVariant chaveDoCampo(const QComboBox *lista, const TConsulta &consulta, const QString &campo)
{
    const int linha = lista->currentIndex();
    return linha < 0 ? QVariant() : consulta.value(linha, campo);
}

QVariant textoDoCampo(const QComboBox *lista)
{
    return lista->currentIndex() < 0 ? QVariant() : QVariant(lista->currentText());
}

void reabreMantendo(QComboBox *lista, TConsulta &consulta, const QString &campo)
{
    // The key is read before close, while the old rows are still there.
    const QVariant chave = chaveDoCampo(lista, consulta, campo);
    consulta.close();
    consulta.open();
    lista->setCurrentIndex(consulta.locate(campo, chave));
}

} // namespace pcr1
