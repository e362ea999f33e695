// The "Resumo do Dia" button: the day report of the station's working
// date and company.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Valor.h"
#include "report/forms/U_ResumoDia.h"

namespace pcr1
{

void TF_PontoControleRastreabilidade1::B_ResumoDiaClick()
{
    const relatorio::Filtro filtro{Valor::numero(Parametros.defaultCompany), dataAbate().date(), {}};
    TF_ResumoDia resumo(m_conexao, filtro, this);
    resumo.exec();
}

} // namespace pcr1
