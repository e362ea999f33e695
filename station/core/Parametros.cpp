/*
 * Resets and reads the plant's operating parameters, and reads a workstation's reader type and the
 * age legend, each through one Statement bound by name. limpa returns to null the fields lePlanta
 * fills, plus tipo_leitor, buscaSequenciaRastreabilidade and tipo_sequencia_abate, which lePlanta
 * does not set. It leaves defaultCompany and estacao untouched, so the company that keys lePlanta
 * survives a reset.
 */
#include "station/core/Parametros.h"

#include "db/Statement.h"
#include "station/core/ParametrosQueries.h"

namespace pcr1::parametros
{

using zanto::db::Statement;

void limpa(TParametros &p)
{
    p.pontoLeituraCracha = QVariant();
    p.metodoIdentificaAnimalAbate = QVariant();
    p.idLayoutEtqIdentificaAbate = QVariant();
    // portaImpressora is not read by lePlanta, so after a read it keeps this "TSPRN".
    p.portaImpressora = QStringLiteral("TSPRN");
    p.modoDesclassificacaoRastreab = QVariant();
    p.motivoDesclassificacaoCanaleta = QVariant();
    p.utilizaSeqLoteAutomatica = QVariant();
    p.permiteAlterarSeq = QVariant();
    p.limpa_brinco_primeiro_ponto = QVariant();
    p.tipo_leitor = QVariant();
    p.obriga_raca_primeiro_ponto = QVariant();
    p.informa_genero_primeiro_ponto = QVariant();
    p.tolerancia_mes = QVariant();
    p.utiliza_tolerancia_descl_idade = QVariant();
    p.layout_etiqueta_ativo = QVariant();
    p.exibi_quadro_sequencia_gerada = QVariant();
    p.informar_veiculo_ponto1 = QVariant();
    p.ponto_desclass_cronologia = QVariant();
    p.novo_layout = QVariant();
    p.NaoAlteraClassifPontoAnt = QVariant();
    p.portaImpressoraCouro = QStringLiteral("TSPRN");
    p.layout_etiqueta_couro = QVariant();
    p.imprimir_etiqueta_couro_p1 = QVariant();
    p.layout_etiqueta_couro_ativo = QVariant();
    p.novo_layout_etiqueta_couro = QVariant();
    p.buscaSequenciaRastreabilidade = QVariant();
    p.tipo_sequencia_abate = QVariant();
}

bool lePlanta(zanto::db::Connection &c, TParametros &p)
{
    Statement query(c, consultas::Q_Parametros);
    // The company is bound as a Float from defaultCompany, and only the first row is read.
    query.bindFloat(QStringLiteral("EMPRESA"), Valor::numero(p.defaultCompany));
    query.open();
    if (query.eof())
        return false;
    const auto campo = [&query](const char *name) { return query.field(QLatin1String(name)); };
    p.utilizaSeqLoteAutomatica = campo("UTILIZA_SEQ_ESCALA_ABATE");
    p.permiteAlterarSeq = campo("PERMITE_ALTERAR_SEQ_ABATE");
    p.pontoLeituraCracha = campo("PONTO_LEITURA_CRACHA_RASTREAB");
    p.metodoIdentificaAnimalAbate = campo("METODO_IDENTIFICA_ANIMAL_ABATE");
    p.idLayoutEtqIdentificaAbate = campo("ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
    p.modoDesclassificacaoRastreab = campo("MODO_DESCLASSIFICACAO_RASTREAB");
    p.motivoDesclassificacaoCanaleta = campo("MOTIVO_DESCLASSIFICA_CANALETA");
    p.limpa_brinco_primeiro_ponto = campo("LIMPA_BRINCO_PRIMEIRO_PONTO");
    p.obriga_raca_primeiro_ponto = campo("OBRIGA_RACA_PRIMEIRO_PONTO");
    p.informa_genero_primeiro_ponto = campo("INFORMA_GENERO_PRIMEIRO_PONTO");
    p.tolerancia_mes = campo("TOLERANCIA_MES");
    p.utiliza_tolerancia_descl_idade = campo("UTILIZA_TOLERANCIA_DESCL_IDADE");
    p.informar_veiculo_ponto1 = campo("INFORMAR_VEICULO_PONTO1");
    // The column and the field are named differently: EXIBIR_QUADRO_PONTO1 lands in
    // exibi_quadro_sequencia_gerada.
    p.exibi_quadro_sequencia_gerada = campo("EXIBIR_QUADRO_PONTO1");
    p.ponto_desclass_cronologia = campo("PONTO_DESCLASS_CRONOLOGIA");
    p.NaoAlteraClassifPontoAnt = campo("NAO_ALTERA_CLASSIF_PONTO_ANT");
    p.layout_etiqueta_ativo = campo("LAYOUT_ATIVO");
    p.novo_layout = campo("NOVO_LAYOUT");
    // The columns above are stored as the variants they arrive as, null included. The port and the
    // three leather-label values from here on are converted (text, number, 32-bit integer), so
    // they no longer hold the raw column value.
    p.portaImpressoraCouro = Valor::texto(campo("PORTA_IMPRESSAO_PONTO1_COURO"));
    p.layout_etiqueta_couro = campo("ID_LAYOUT_ETIQUETA_COURO");
    p.imprimir_etiqueta_couro_p1 = Valor::numero(campo("IMPRIMIR_ETIQUETA_COURO_P1"));
    p.layout_etiqueta_couro_ativo = qint32(Valor::inteiro(campo("LAYOUT_ATIVO_COURO")));
    p.novo_layout_etiqueta_couro = qint32(Valor::inteiro(campo("NOVO_LAYOUT_COURO")));
    return true;
}

// The workstation is bound as text and the company as an integer, and only the first row is read.
// No row gives a null variant, which callers can test with isNull.
QVariant leTipoLeitor(zanto::db::Connection &c, const QString &estacao, qint64 empresa)
{
    Statement query(c, consultas::Q_TipoLeitor);
    query.bindText(QStringLiteral("ESTACAO"), estacao);
    query.bindInteger(QStringLiteral("CODIGO_EMPRESA"), empresa);
    query.open();
    return query.eof() ? QVariant() : query.field(QStringLiteral("TIPO_LEITOR"));
}

// Each row's LEGENDA is read as text, in query order; no rows give an empty list.
QStringList leLegendaIdade(zanto::db::Connection &c)
{
    Statement query(c, consultas::Q_LegendaIdade);
    query.open();
    QStringList linhas;
    for (; !query.eof(); query.next())
        linhas << Valor::texto(query.field(QStringLiteral("LEGENDA")));
    return linhas;
}

} // namespace pcr1::parametros
