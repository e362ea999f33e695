#pragma once

#include "integration/BancoPorNome.h"

#include <QString>

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

// The login settings of one outside service for one company, read once at
// construction (a snapshot): the login (sent as the e-mail), the password,
// the base address split into host and port, and the company's tax number
// (CNPJ) without punctuation. The integration is chosen as in
// TFMXRecursosAPI: by key when AIDAPI is not 0, else by name.
class TFMXAutenticacao
{
public:
    // Binding by database name: the database is opened for the reading and
    // closed again. Throws ErroIntegracao "Atenção! URL não informada na
    // API ECOTRACE" when the service has no address.
    TFMXAutenticacao(const QString &ADBNAME, int ACodigoEmpresa, const QString &ANomeAPI, int AIDAPI,
                     const AbreBancoPorNome &abreBanco = abreBancoConfigurado);
    // Binding by connection: an integration or company without a row gives
    // empty settings, without error.
    TFMXAutenticacao(zanto::db::Connection &ASQLConnection, int ACodigoEmpresa, const QString &ANomeAPI,
                     int AIDAPI);

    const QString &EMAIL() const { return m_email; }
    void setEMAIL(const QString &value) { m_email = value; }
    const QString &SENHA() const { return m_senha; }
    void setSENHA(const QString &value) { m_senha = value; }
    const QString &CNPJ() const { return m_cnpj; }
    void setCNPJ(const QString &value) { m_cnpj = value; }
    const QString &PORTA() const { return m_porta; }
    void setPORTA(const QString &value) { m_porta = value; }
    const QString &HOST() const { return m_host; }
    void setHOST(const QString &value) { m_host = value; }
    const QString &BASEURL() const { return m_baseUrl; }
    void setBASEURL(const QString &value) { m_baseUrl = value; }
    const QString &DBNAME() const { return m_dbName; }
    // A different name also clears the connection and selects the binding
    // by name.
    void setDBNAME(const QString &value);
    zanto::db::Connection *SQLCONNECTION() const { return m_sqlConnection; }
    // A different connection also empties DBNAME and selects the binding by
    // connection.
    void setSQLCONNECTION(zanto::db::Connection *value);
    bool IsDBX() const { return m_isDBX; }
    void setIsDBX(bool value) { m_isDBX = value; }

    // Host and port of a base address: after the first "//" (or the whole
    // address when it has none), the host up to the first ":" and at most
    // 10 characters after it as the port (a path after the port stays in
    // it); no ":" gives the whole rest as host and an empty port.
    static void separaHostPorta(const QString &url, QString &host, QString &porta);
    // Every "/", "-" and "." removed.
    static QString cnpjSemPontuacao(const QString &cgc);

private:
    void le(zanto::db::Connection &connection, int codigoEmpresa, const QString &nomeApi, int idApi);

    QString m_email;
    QString m_senha;
    QString m_cnpj;
    QString m_dbName;
    QString m_porta;
    QString m_host;
    QString m_baseUrl;
    zanto::db::Connection *m_sqlConnection = nullptr;
    bool m_isDBX = false;
};

} // namespace pcr1
