// The report of each confirmed animal to the traceability service, made
// inside the confirmation's transaction so that an undelivered report
// cancels the confirmation.

#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Valor.h"
#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"
#include "integration/UFMXAutenticacao.h"
#include "integration/UFMXEcoTrace.h"
#include "station/U_PontoControleRastreabilidade1.h"
#include "station/core/IntegracaoQueries.h"

namespace pcr1
{

// The ECOTRACE settings are read for the company, and a port that is not numeric throws before any
// request. The HTTP connection set is made once and kept in m_conexoesServico for later calls. The
// query takes the lot id twice and the record id. Its first row names the report "Lote <number> -
// Sequêncial <n>"; with no row, the number is empty and n is 0. Nothing here catches an exception,
// so a failure reaches the caller.
void TF_PontoControleRastreabilidade1::SubmeteCorrelacionamento()
{
    const qint32 empresa = qint32(Valor::inteiro(Parametros.defaultCompany));
    TFMXAutenticacao configuracoes(m_conexao, empresa, QStringLiteral("ECOTRACE"), 0);
    bool portaNumerica = false;
    const int porta = configuracoes.PORTA().toInt(&portaNumerica);
    if (!portaNumerica)
        throw ErroIntegracao(QStringLiteral("'%1' is not a valid integer value").arg(configuracoes.PORTA()));

    if (!m_conexoesServico)
        m_conexoesServico = std::make_shared<ConexoesHttp>(TFMXEcoTrace::arquivoCaConfigurado());
    TFMXEcoTrace cliente(configuracoes.HOST(), porta);
    cliente.setConexoes(m_conexoesServico);
    cliente.SetCodigoEmpresaAutenticacao(empresa);
    cliente.SetSQLConexao(&m_conexao);

    zanto::db::Statement correlacao(m_conexao, consultas::Q_Correlacionamento);
    const double lote = Valor::numero(RegistroAbate.idLoteAbate);
    correlacao.bindFloat(QStringLiteral("ID_LOTE_ABATE_1"), lote);
    correlacao.bindFloat(QStringLiteral("ID_LOTE_ABATE_2"), lote);
    correlacao.bindFloat(QStringLiteral("ID_REGISTRO_ABATE"), Valor::numero(RegistroAbate.idRegistroAbate));
    correlacao.open();
    StatementDataSet linha(correlacao);

    const int colunaLote = correlacao.fieldIndex(QStringLiteral("NR_LOTE_ABATE"));
    const int colunaSequencia = correlacao.fieldIndex(QStringLiteral("NR_SEQUENCIAL"));
    const QString numeroLote = correlacao.eof() ? QString() : Valor::texto(correlacao.field(colunaLote));
    const qint64 sequencial = correlacao.eof() ? 0 : Valor::inteiro(correlacao.field(colunaSequencia));
    cliente.SetIdentificador(QStringLiteral("Lote %1 - Sequêncial %2").arg(numeroLote).arg(sequencial));

    cliente.EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
}

} // namespace pcr1
