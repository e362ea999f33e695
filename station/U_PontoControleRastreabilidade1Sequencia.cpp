// The slaughter sequence the next animal gets.

#include "station/U_PontoControleRastreabilidade1.h"

#include "session/U_ZANTO7.h"
#include "station/core/Sequencia.h"

#include <QLabel>

namespace pcr1
{

// Reads the next slaughter sequence for the working date and the record's lot, also writes it as
// the ear-tag number when the company's country setting calls for that, and shows it on its label.
void TF_PontoControleRastreabilidade1::ProximaSequencia()
{
    TRegistroAbate &r = RegistroAbate;
    r.sequenciaAbate = sequencia::leProximaSequencia(m_conexao, Parametros, dataAbate(), r.idLoteAbate);
    if (sequencia::sequenciaNoLugarDoBrinco(
            U_ZANTO7::configuracao(m_conexao, QStringLiteral("codigo_pais_empresa"))))
        r.numeroBrinco = Valor::texto(r.sequenciaAbate);
    lblDescricaoSeqAbate->setText(Valor::texto(r.sequenciaAbate));
}

} // namespace pcr1
