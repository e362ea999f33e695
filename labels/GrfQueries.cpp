/*
 * Holds the statements of the graphics-file upload and logs each file sent. The choices of layouts
 * and packages are read from ZANTO.CLAUSULA_IN rows under key 99 for layouts and key 1 for
 * packages, as subqueries. layouts, pacotesDosLayouts and arquivos therefore see only the rows
 * already stored under those keys. registraEnvio writes one history row per file.
 */
#include "labels/GrfQueries.h"

#include "db/Statement.h"

namespace pcr1::labels::GrfQueries
{

QString pacotes()
{
    // The constant 0 column gives every package an unmarked SELECIONADO flag.
    return QStringLiteral("SELECT 0 SELECIONADO, P.* FROM ZANTO_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF");
}

QString layouts()
{
    return QStringLiteral(
        "SELECT L.ID_LAYOUT_EXP, L.DESCRICAO FROM ZANTO_VEN.LAYOUT_EXP L "
        "WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM ZANTO.CLAUSULA_IN C WHERE C.CHAVE = 99) "
        "ORDER BY L.ID_LAYOUT_EXP ASC");
}

QString pacotesDosLayouts()
{
    return QStringLiteral(
        "SELECT G.ID_PACOTE_GRF FROM ZANTO_VEN.LAYOUT_EXP_GRF G "
        "WHERE G.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM ZANTO.CLAUSULA_IN C WHERE C.CHAVE = 99) "
        "ORDER BY G.ID_PACOTE_GRF");
}

QString arquivos()
{
    // STATUS is a 254-character blank column, and every file starts marked 1.
    return QStringLiteral(
        "SELECT 1 SELECIONADO, A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO, RPAD(' ', 254) STATUS, "
        "P.DESCRICAO DESCRICAO_PACOTE FROM ZANTO_PCP.ARQUIVOS_GRF A, ZANTO_PCP.PACOTE_GRF P "
        "WHERE P.ID_PACOTE_GRF = A.ID_PACOTE_GRF "
        "AND A.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM ZANTO.CLAUSULA_IN C WHERE C.CHAVE = 1) "
        "ORDER BY A.ID_PACOTE_GRF");
}

QString arquivo()
{
    return QStringLiteral(
        "SELECT ARQUIVO FROM ZANTO_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF");
}

void registraEnvio(zanto::db::Connection &connection, const EnvioGrf &envio)
{
    // The sequence supplies the key, and SYSDATE and TRIM(USER) supply the time and user, so only
    // the file and its placement come from envio. The COMMIT inside the block also commits any
    // earlier uncommitted change on this connection.
    zanto::db::Statement bloco(
        connection,
        QStringLiteral(
            "BEGIN INSERT INTO ZANTO_PCP.ARQUIVOS_GRF_IMPRESSAO (ID_ARQUIVOS_GRF_IMPRESSAO, "
            "ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO, USUARIO_IMPRESSAO, "
            "ESTACAO_TRABALHO, PORTA_IMPRESSAO) VALUES (ZANTO_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO.NEXTVAL, "
            ":id_arquivos_grf, :descricao_pacote, :nome_arquivo, SYSDATE, TRIM(USER), "
            ":estacao_trabalho, :porta_impressao); COMMIT; END;"));
    bloco.bind(QStringLiteral("id_arquivos_grf"), zanto::db::ParamType::Float, envio.idArquivo);
    bloco.bindText(QStringLiteral("descricao_pacote"), envio.descricaoPacote);
    bloco.bindText(QStringLiteral("nome_arquivo"), envio.nomeArquivo);
    bloco.bindText(QStringLiteral("estacao_trabalho"), envio.estacao);
    bloco.bindText(QStringLiteral("porta_impressao"), envio.porta);
    bloco.execute();
}

} // namespace pcr1::labels::GrfQueries
