#include "station/core/IntegracaoQueries.h"

namespace pcr1::consultas
{

// The lowest sequence is taken over all of the lot's records before the
// outer filter keeps the one record. The record's gender is not joined: no
// column of it is reported, and a plant that does not ask the gender at
// this point would otherwise report every animal with empty data.
const QString Q_Correlacionamento = QStringLiteral(
    "SELECT * FROM ("
    "SELECT r.data_abate, "
    "NVL(pr.cnpj_propriedade, fornecedor.cpf_cnpj) st_forn_cpf_cnpj, "
    "NVL(pr.inscricao_produtor, fornecedor.rg_inscricao) st_forn_ie, "
    "ZANTO_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR(oc.id_ordem_compra_gado) forn_nfs, "
    "oc.id_ordem_compra_gado || '-' || lote.sequencia nr_lote_abate, "
    "r.sequencia_abate nr_sequencial, "
    "MIN(r.sequencia_abate) OVER () + lote.quantidade_cabecas - 1 nr_sequencial_final, "
    "lote.sequencia id_escala_abate, "
    "r.id_registro_abate "
    "FROM ZANTO_VEN.ENTIDADE fornecedor, ZANTO_PEC.PROPRIEDADE_RURAL pr, "
    "ZANTO_PEC.ORDEM_COMPRA_GADO oc, ZANTO_PEC.REGISTRO_ABATE r, "
    "(SELECT ll.id_lote_abate, ll.id_ordem_compra_gado, ll.numero_lote, ll.sequencia, "
    "SUM(lc.quantidade) quantidade_cabecas "
    "FROM ZANTO_PEC.LOTE_ABATE_CURRAL lc, ZANTO_PEC.LOTE_ABATE ll "
    "WHERE lc.id_lote_abate = ll.id_lote_abate AND ll.id_lote_abate = :id_lote_abate_1 "
    "GROUP BY ll.id_lote_abate, ll.id_ordem_compra_gado, ll.numero_lote, ll.sequencia) lote "
    "WHERE lote.id_lote_abate = r.id_lote_abate "
    "AND lote.id_ordem_compra_gado = oc.id_ordem_compra_gado "
    "AND pr.id_propriedade_rural = oc.id_propriedade_rural "
    "AND oc.id_entidade_proprietario = fornecedor.id_entidade "
    "AND r.id_lote_abate = :id_lote_abate_2) "
    "WHERE id_registro_abate = :id_registro_abate");

} // namespace pcr1::consultas
