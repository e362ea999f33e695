#pragma once

#include "integration/BancoPorNome.h"

#include <QString>

#include <memory>

namespace zanto::db
{
class Connection;
class Statement;
} // namespace zanto::db

namespace pcr1
{

// The registry of an outside service's operations
// (ZANTO_MAT.INTEGRACAO_RECURSO): turns a resource's name into the address
// of the operation and remembers the key of the resource found last, which
// the integration log stores with every call.
//
// The integration is chosen once, at construction: by its key when AIDAPI
// is not 0, else by its name. Bound either to an open connection (queries
// run on it, inside whatever transaction is open there) or to a database
// name, which the registry opens by itself on its first lookup and keeps
// open for its life.
class TFMXRecursosAPI
{
public:
    TFMXRecursosAPI(const QString &ADBNAME, const QString &ANomeAPI, int AIDAPI,
                    AbreBancoPorNome abreBanco = abreBancoConfigurado);
    TFMXRecursosAPI(zanto::db::Connection &ASQLConnection, const QString &ANomeAPI, int AIDAPI);
    ~TFMXRecursosAPI();
    TFMXRecursosAPI(const TFMXRecursosAPI &) = delete;
    TFMXRecursosAPI &operator=(const TFMXRecursosAPI &) = delete;

    // Each returns the address registered for its resource, without
    // surrounding blanks. Throws ErroIntegracao "<name> , Recurso não
    // encontrado/não cadastrado" when there is no row or the address is
    // empty; database errors pass unchanged.
    QString AtualizaPesoResgate();
    QString AtualizaPeso();
    QString CancelaPeso();
    QString CancelaPesoMorto();
    QString ConsultaSequencialIA();
    QString EnviaClassificacaoAbate();
    QString EnviaCorrelacionamentoAbate();
    QString EscalaAbate();
    QString SolicitaCodigoBarras();

    // Changing these later does not change what the registry reads.
    zanto::db::Connection *SQLConnection() const { return m_sqlConnection; }
    bool IsDBX() const { return m_isDBX; }
    void setIsDBX(bool value) { m_isDBX = value; }
    const QString &DBNAME() const { return m_dbName; }
    void setDBNAME(const QString &value) { m_dbName = value; }
    const QString &NOMEAPI() const { return m_nomeApi; }
    void setNOMEAPI(const QString &value) { m_nomeApi = value; }
    // ID_INTEGRACAO_RECURSO of the last lookup; 0 when it found no row.
    qint32 ULTIMOIDINTEGRACAO() const { return m_ultimoIdIntegracao; }
    void setULTIMOIDINTEGRACAO(qint32 value) { m_ultimoIdIntegracao = value; }

private:
    QString busca(const QString &nomeRecurso);
    zanto::db::Statement &consulta();

    zanto::db::Connection *m_sqlConnection = nullptr;
    bool m_isDBX = false;
    QString m_dbName;
    QString m_nomeApi;
    qint32 m_ultimoIdIntegracao = 0;
    // Fixed at construction: the query's integration.
    QString m_nomeApiConsulta;
    int m_idApiConsulta = 0;
    AbreBancoPorNome m_abreBanco;
    std::unique_ptr<zanto::db::Connection> m_bancoPorNome;
    std::unique_ptr<zanto::db::Statement> m_buscaRecurso;
};

} // namespace pcr1
