#pragma once

#include <QString>
#include <QVariant>

namespace zanto::db
{
class Connection;
}

// The printer graphics (GRF) upload: its statements and its send log.
namespace pcr1::labels::GrfQueries
{

// Key list of the layouts whose packages are pre-marked, and of the
// packages chosen for sending.
inline constexpr int kChaveLayouts = 99;
inline constexpr int kChavePacotes = 1;

// Every package with the mark SELECIONADO (0), by ID_PACOTE_GRF.
QString pacotes();
// ID_LAYOUT_EXP and DESCRICAO of the layouts in key list 99.
QString layouts();
// ID_PACOTE_GRF linked to the layouts in key list 99, ascending.
QString pacotesDosLayouts();
// The files of the packages in key list 1: SELECIONADO (1),
// ID_ARQUIVOS_GRF, NOME_ARQUIVO, STATUS (254 blanks), DESCRICAO_PACOTE.
QString arquivos();
// ARQUIVO of :ID_ARQUIVOS_GRF.
QString arquivo();

struct EnvioGrf {
    QVariant idArquivo;
    QString descricaoPacote;
    QString nomeArquivo;
    QString estacao;
    QString porta;
};

// Logs one file sent, committed by its own block at once, whatever the
// connection's transaction state was.
void registraEnvio(zanto::db::Connection &connection, const EnvioGrf &envio);

} // namespace pcr1::labels::GrfQueries
