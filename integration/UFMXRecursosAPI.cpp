/*
 * Looks up an operation's address in the integration registry by resource name, using one prepared
 * statement that every lookup reuses. The statement is prepared at construction when a connection
 * is given. For the binding by name, it is prepared on the first lookup, after the injected opener
 * opens the named database. Either way, the integration's name and key are bound only once. Each
 * named method passes a fixed resource name to busca, which rebinds that name, reads the first
 * row, records its key for the log and returns the trimmed address, or throws.
 */
#include "integration/UFMXRecursosAPI.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "integration/ErroIntegracao.h"

namespace pcr1
{

namespace
{

// By name only while the key is 0; by key otherwise. UNION ALL keeps the
// by-name rows first. The integration's name and key are bound once, at
// construction, and never again; only the resource's name changes.
const QString kConsultaRecurso =
    QStringLiteral("SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE "
                   "FROM ZANTO_MAT.INTEGRACAO_RECURSO R "
                   "JOIN ZANTO_MAT.INTEGRACAO_API A ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                   "WHERE UPPER(A.NOME) = :NOME_API AND R.NOME_RECURSO = :NOME_RECURSO AND :ID_API = 0 "
                   "UNION ALL "
                   "SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE "
                   "FROM ZANTO_MAT.INTEGRACAO_RECURSO R "
                   "JOIN ZANTO_MAT.INTEGRACAO_API A ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                   "WHERE A.ID_INTEGRACAO_API = :ID_API AND R.NOME_RECURSO = :NOME_RECURSO");

// Binds the name in upper case to match the query's UPPER(A.NOME), and binds the key that picks
// which half of the UNION ALL can return rows.
std::unique_ptr<zanto::db::Statement> preparaConsulta(zanto::db::Connection &connection,
                                                      const QString &nomeApi, int idApi)
{
    auto statement = std::make_unique<zanto::db::Statement>(connection, kConsultaRecurso);
    statement->bindText(QStringLiteral("NOME_API"), nomeApi.toUpper());
    statement->bindInteger(QStringLiteral("ID_API"), idApi);
    return statement;
}

} // namespace

// The binding by name opens nothing here: the database and the statement wait for the first
// lookup, so a bad name fails only when an operation needs its address.
TFMXRecursosAPI::TFMXRecursosAPI(const QString &ADBNAME, const QString &ANomeAPI, int AIDAPI,
                                 AbreBancoPorNome abreBanco)
    : m_isDBX(false), m_dbName(ADBNAME), m_nomeApi(ANomeAPI), m_nomeApiConsulta(ANomeAPI),
      m_idApiConsulta(AIDAPI), m_abreBanco(std::move(abreBanco))
{
}

// With a connection the statement is prepared at once, so preparation errors surface in the
// constructor; the connection must outlive this object.
TFMXRecursosAPI::TFMXRecursosAPI(zanto::db::Connection &ASQLConnection, const QString &ANomeAPI, int AIDAPI)
    : m_sqlConnection(&ASQLConnection), m_isDBX(true), m_nomeApi(ANomeAPI), m_nomeApiConsulta(ANomeAPI),
      m_idApiConsulta(AIDAPI), m_buscaRecurso(preparaConsulta(ASQLConnection, ANomeAPI, AIDAPI))
{
}

// The statement goes before the database it runs on.
TFMXRecursosAPI::~TFMXRecursosAPI()
{
    m_buscaRecurso.reset();
    m_bancoPorNome.reset();
}

zanto::db::Statement &TFMXRecursosAPI::consulta()
{
    // A null statement means the binding by name has not looked anything up yet; once prepared, it
    // and its database are kept until destruction.
    if (!m_buscaRecurso) {
        // The binding by name: the database named at construction.
        m_bancoPorNome = m_abreBanco(m_dbName);
        m_buscaRecurso = preparaConsulta(*m_bancoPorNome, m_nomeApiConsulta, m_idApiConsulta);
    }
    return *m_buscaRecurso;
}

QString TFMXRecursosAPI::busca(const QString &nomeRecurso)
{
    QString result;
    zanto::db::Statement &query = consulta();
    // Closed first so a result left open by an earlier lookup does not block rebinding; the guard
    // below closes it again on every exit, including the throw.
    query.close();
    struct Fecha {
        zanto::db::Statement &query;
        ~Fecha() { query.close(); }
    } fecha{query};
    query.bindText(QStringLiteral("NOME_RECURSO"), nomeRecurso);
    query.open();
    // Set before the not-found check, so a failed lookup leaves 0 here and the log of that call
    // stores no resource.
    m_ultimoIdIntegracao =
        query.eof() ? 0 : qint32(query.field(QStringLiteral("ID_INTEGRACAO_RECURSO")).toLongLong());
    if (!query.eof())
        result = query.field(QStringLiteral("STORED_PROCEDURE")).toString().trimmed();
    // A row whose address is blank after trimming is treated like no row at all.
    if (result.isEmpty())
        throw ErroIntegracao(QStringLiteral("%1 , Recurso não encontrado/não cadastrado").arg(nomeRecurso));
    return result;
}

QString TFMXRecursosAPI::AtualizaPesoResgate()
{
    return busca(QStringLiteral("AtualizaPesoResgate"));
}

QString TFMXRecursosAPI::AtualizaPeso()
{
    return busca(QStringLiteral("AtualizaPeso"));
}

QString TFMXRecursosAPI::CancelaPeso()
{
    return busca(QStringLiteral("CancelaPeso"));
}

QString TFMXRecursosAPI::CancelaPesoMorto()
{
    return busca(QStringLiteral("CancelaPesoMorto"));
}

QString TFMXRecursosAPI::ConsultaSequencialIA()
{
    return busca(QStringLiteral("ConsultaSequencial"));
}

QString TFMXRecursosAPI::EnviaClassificacaoAbate()
{
    return busca(QStringLiteral("EnviaClassificacaoAbate"));
}

QString TFMXRecursosAPI::EnviaCorrelacionamentoAbate()
{
    return busca(QStringLiteral("EnviaCorrelacionamentoAbate"));
}

QString TFMXRecursosAPI::EscalaAbate()
{
    return busca(QStringLiteral("EscalaAbate"));
}

QString TFMXRecursosAPI::SolicitaCodigoBarras()
{
    return busca(QStringLiteral("SolicitaCodigoBarras"));
}

} // namespace pcr1
