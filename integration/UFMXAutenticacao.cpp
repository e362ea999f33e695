/*
 * Reads one outside service's login settings for one company from the database and derives host
 * and port from its base address. Both constructors go through le, which runs two queries on one
 * Statement: first the company's CNPJ, then user, password and URL of the integration picked by
 * key or by name. The name-based constructor opens a connection through abreBanco only for the
 * reading and rejects a blank address. The connection-based one keeps the connection pointer and
 * accepts empty settings. setDBNAME and setSQLCONNECTION switch between these two bindings by
 * resetting the other one and m_isDBX.
 */
#include "integration/UFMXAutenticacao.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "integration/ErroIntegracao.h"

namespace pcr1
{

TFMXAutenticacao::TFMXAutenticacao(const QString &ADBNAME, int ACodigoEmpresa, const QString &ANomeAPI,
                                   int AIDAPI, const AbreBancoPorNome &abreBanco)
{
    {
        // The inner block ends the connection's lifetime right after le, so it is not held while
        // the address is checked or for the object's life.
        const std::unique_ptr<zanto::db::Connection> connection = abreBanco(ADBNAME);
        le(*connection, ACodigoEmpresa, ANomeAPI, AIDAPI);
    }
    // An address of only blanks counts as missing; the connection-based constructor has no such
    // check.
    if (m_baseUrl.trimmed().isEmpty())
        throw ErroIntegracao(QStringLiteral("Atenção! URL não informada na API ECOTRACE"));
    separaHostPorta(m_baseUrl, m_host, m_porta);
    m_dbName = ADBNAME;
    m_isDBX = false;
}

TFMXAutenticacao::TFMXAutenticacao(zanto::db::Connection &ASQLConnection, int ACodigoEmpresa,
                                   const QString &ANomeAPI, int AIDAPI)
{
    le(ASQLConnection, ACodigoEmpresa, ANomeAPI, AIDAPI);
    separaHostPorta(m_baseUrl, m_host, m_porta);
    m_sqlConnection = &ASQLConnection;
    m_isDBX = true;
}

void TFMXAutenticacao::le(zanto::db::Connection &connection, int codigoEmpresa, const QString &nomeApi,
                          int idApi)
{
    zanto::db::Statement query(
        connection,
        QStringLiteral("SELECT CGC FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    query.bindInteger(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    query.open();
    // A company without a row leaves the CNPJ empty; "12.345.678/0001-90" becomes
    // "12345678000190".
    m_cnpj = query.eof() ? QString() : cnpjSemPontuacao(query.field(QStringLiteral("CGC")).toString());
    query.close();
    // By name while the key is 0, then by key; UNION ALL keeps that order.
    query.setSql(QStringLiteral("SELECT USUARIO, SENHA, URL FROM ZANTO_MAT.INTEGRACAO_API "
                                "WHERE UPPER(NOME) = :NOME AND :ID_INTEGRACAO_API = 0 "
                                "UNION ALL "
                                "SELECT USUARIO, SENHA, URL FROM ZANTO_MAT.INTEGRACAO_API "
                                "WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
    // Without this the CODIGO_EMPRESA binding of the first query would stay on the statement.
    query.clearParams();
    // Compared with UPPER(NOME), so only an upper-case name can match.
    query.bindText(QStringLiteral("NOME"), nomeApi);
    // One binding feeds both :ID_INTEGRACAO_API uses: the 0 test of the first branch and the key
    // of the second.
    query.bindInteger(QStringLiteral("ID_INTEGRACAO_API"), idApi);
    query.open();
    // Only the first row is read; no row leaves the three fields empty as constructed.
    if (!query.eof()) {
        m_email = query.field(QStringLiteral("USUARIO")).toString();
        m_senha = query.field(QStringLiteral("SENHA")).toString();
        m_baseUrl = query.field(QStringLiteral("URL")).toString();
    }
}

void TFMXAutenticacao::separaHostPorta(const QString &url, QString &host, QString &porta)
{
    const qsizetype slashes = url.indexOf(QStringLiteral("//"));
    const QString rest = slashes < 0 ? url : url.mid(slashes + 2);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        host = rest;
        porta.clear();
    } else {
        host = rest.left(colon);
        porta = rest.mid(colon + 1, 10);
    }
}

QString TFMXAutenticacao::cnpjSemPontuacao(const QString &cgc)
{
    QString out = cgc;
    out.remove(QLatin1Char('/'));
    out.remove(QLatin1Char('-'));
    out.remove(QLatin1Char('.'));
    return out;
}

void TFMXAutenticacao::setDBNAME(const QString &value)
{
    // Setting the same name keeps the connection and the binding mode.
    if (value != m_dbName) {
        m_sqlConnection = nullptr;
        m_isDBX = false;
    }
    m_dbName = value;
}

void TFMXAutenticacao::setSQLCONNECTION(zanto::db::Connection *value)
{
    if (value != m_sqlConnection) {
        m_isDBX = true;
        m_dbName.clear();
    }
    m_sqlConnection = value;
}

} // namespace pcr1
