/*
 * Adds a second port list for the leather label to the single-port dialog; criaLista inserts it
 * before OK, and the window is made taller to fit it.
 */
#include "labels/forms/U_ImpressoraCouro.h"

#include <QLabel>

namespace pcr1::labels
{

TF_ImpressoraCouro::TF_ImpressoraCouro(const MapaPortas &configuradas, QWidget *parent)
    : TF_Impressora(configuradas, parent)
{
    setObjectName(QStringLiteral("F_ImpressoraCouro"));
    resize(300, 210);
    lblPorta->setText(QStringLiteral(" Etiqueta Identificação"));
    cbPortaImpressaoEtqCouro = criaLista(QStringLiteral("cbPortaImpressaoEtqCouro"),
                                         QStringLiteral("Etiqueta Couro"), lblPortaCouro);
}

} // namespace pcr1::labels
