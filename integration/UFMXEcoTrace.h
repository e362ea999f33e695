#pragma once

#include "db/Connection.h"
#include "integration/BancoPorNome.h"
#include "integration/HttpCliente.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

class DataSet;
class TFMXAutenticacao;
class TFMXRecursosAPI;

enum class TIntegracao {
    tiCorrelacionamento,
    tiClassificacaoAbate,
    tiCodigoDeBarra,
    tiPesoResgate,
    tiEscalaAbate,
    tiCancelaPeso,
    tiCancelaPesoMorto,
    tiAtualizaPeso,
    tiConsultaSequencialIA
};

// The traceability service's client. Before every attempt of every
// operation it logs in again for a fresh token, sends the message and
// writes the outcome to the integration log. Bound to the database either
// by an open connection (the log rows and registry reads run on it, inside
// its open transaction) or by a database name that it opens itself.
//
// Calling order: create; set CodigoEmpresaAutenticacao (and IdApiIntegracao
// when needed); set the binding; set Identificador; call operations.
//
// Every exchange is HTTPS with the service's certificate and host name
// verified against the module's certificate-authority file; tokens and
// passwords go only into the requests, never into a message or log row.
class TFMXEcoTrace
{
public:
    // The address and port are not used: every operation's address comes
    // from the registry and the login's from the integration's settings.
    TFMXEcoTrace(const QString &ABaseURL = {}, int APorta = 0);
    virtual ~TFMXEcoTrace();
    TFMXEcoTrace(const TFMXEcoTrace &) = delete;
    TFMXEcoTrace &operator=(const TFMXEcoTrace &) = delete;

    const QString &SeqCodBarras() const { return FSeqCodBarras; }
    void SetSeqCodBarras(const QString &value) { FSeqCodBarras = value; }
    const QString &LoteCodBarras() const { return FLoteCodBarras; }
    void SetLoteCodBarras(const QString &value) { FLoteCodBarras = value; }
    const QString &BandaCodBarras() const { return FBandaCodBarras; }
    void SetBandaCodBarras(const QString &value) { FBandaCodBarras = value; }
    const QString &Identificador() const { return FIdentificador; }
    void SetIdentificador(const QString &value) { FIdentificador = value; }
    bool verificaAPIECOTRace() const { return FverificaAPIECOTRace; }
    void SetverificaAPIECOTRace(bool value) { FverificaAPIECOTRace = value; }
    const QString &JSONEnvio() const { return FJSONEnvio; }
    void SetJSONEnvio(const QString &value) { FJSONEnvio = value; }
    const QString &MSGRetorno() const { return FMSGRetorno; }
    void SetMSGRetorno(const QString &value) { FMSGRetorno = value; }
    const QString &DataBaseNameLog() const { return FDataBaseNameLog; }
    // A different name binds the client to that database by name.
    void SetDataBaseNameLog(const QString &value);
    qint32 CodigoEmpresaAutenticacao() const { return FCodigoEmpresaAutenticacao; }
    void SetCodigoEmpresaAutenticacao(qint32 value) { FCodigoEmpresaAutenticacao = value; }
    qint32 IdApiIntegracao() const { return FIdApiIntegracao; }
    // Takes effect on the registry when the binding is set next.
    void SetIdApiIntegracao(qint32 value) { FIdApiIntegracao = value; }
    zanto::db::Connection *SQLConexao() const { return FSQLConnection; }
    // A different connection binds the client to it.
    void SetSQLConexao(zanto::db::Connection *value);
    bool IsDBX = false;

    // How the binding by name opens its database; the module's alias
    // configuration unless replaced (tests).
    void setAbreBanco(AbreBancoPorNome abre) { m_abreBanco = std::move(abre); }
    // The certificate authority trusted for the service; the module
    // configuration's [service] ca_file unless set.
    void setArquivoCa(const QString &arquivo);
    // Connections kept between clients, set before the first request; the
    // authority they trust unless one was set here.
    void setConexoes(std::shared_ptr<ConexoesHttp> conexoes);
    // The module configuration's [service] ca_file; empty when unreadable.
    static QString arquivoCaConfigurado();
    // The request method the plain path uses ("POST" after a login).
    const QByteArray &metodo() const { return m_metodo; }
    TIntegracao integracao() const { return FIntegracao; }

    // Logins.
    QString AutenticacaoExceptionEcoTraceMETODO();
    QString AutenticacaoEcoTraceMETODO();
    QString AutenticacaoExceptionEcoTraceMETODO_IA();

    // The service's operations: true when a message was accepted.
    bool EnviaCorrelacionamentoAbateEcotraceMETODO(DataSet *ADataSet);
    bool EnviaClassificaoAbateEcotraceMETODO(DataSet *ADataSet);
    bool SolicitaCodigoBarrasEcotraceMETODO(DataSet *ADataSet);
    bool EscalaAbateEcotraceMETODO(DataSet *ADataSet, DataSet *ANotaFiscalDS);
    bool AtualizaPesoResgateEcotraceMETODO(DataSet *ADataSet);
    bool AtualizaPesoEcotraceMETODO(DataSet *ADataSet);
    bool CancelaPesoEcotraceMETODO(DataSet *ADataSet);
    bool CancelaPesoMortoEcotraceMETODO();
    bool ConsultaSequencialMETODO_IA(const QDateTime &ADataAbate, const QString &ASequencia, int ABanda,
                                     QString &ARetorno);

    // The failure body: {"msg":"<m>","success":false} without blanks. The
    // message is escaped as JSON text, so a message holding a double quote
    // still gives a body the log stores as JSON. With espacado, one blank
    // follows each colon and the comma (the login's retries).
    static QString corpoFalha(const QString &mensagem, bool espacado = false);
    // As corpoFalha, with "success" as the string "false" (the
    // correlation's body-building failures).
    static QString corpoFalhaTexto(const QString &mensagem);

    // The scale's sentence that precedes its communication failures.
    static const QString kFalhaEscala;

private:
    enum class Token { XAccessToken, Bearer };

    TFMXRecursosAPI &recursos();
    void recriaRecursos();
    zanto::db::Connection *conexaoLog();
    QString arquivoCa();
    // The plain path's and the REST path's HTTP clients.
    HttpCliente &http();
    HttpCliente &rest();
    // The login settings through the client's binding.
    std::unique_ptr<TFMXAutenticacao> configuracoes(int idApi) const;

    QString requisicaoSimples(const QString &token, const QString &texto);
    QString requisicaoRest(Token colocacao, const QByteArray &metodo, const QString &texto,
                           const QString &token);
    void gravaLog(const QString &envio, const QString &retorno);
    // Why an answer is no accepted message; empty when it is one.
    static QString recusaNaResposta(const QString &resposta);
    void armazenaCodigoBarras(const QString &resposta, qint64 idCarcacaPesagem);
    QString montaConsultaCodigoBarras(const QString &objetoJson);
    void registraFalhaMontagem(const QString &nome, bool successTexto, const QString &mensagem);

    // Send steps.
    void enviaPlano(TIntegracao tipo, const QString &token, const QString &texto);
    QString enderecoDe(TIntegracao tipo);
    // Up to three attempts: login, send step, log. A failed attempt logs
    // the failure body; after the third, its error is raised when relanca.
    // An answer that the log would mark as failed (no JSON, "success"
    // false, empty or absent) fails its attempt too.
    bool tresTentativas(const QString &envio, const std::function<void(const QString &token)> &passo,
                        bool relanca);

    bool FisMSGCodigoBarras = false;
    QString FSeqCodBarras;
    QString FLoteCodBarras;
    QString FBandaCodBarras;
    QString FIdentificador;
    bool FverificaAPIECOTRace = false;
    QString FJSONEnvio;
    QString FMSGRetorno;
    QString FServico;
    QString FDataBaseNameLog;
    std::unique_ptr<TFMXRecursosAPI> FRecursoAPI;
    qint32 FCodigoEmpresaAutenticacao = 0;
    qint32 FIdApiIntegracao = 0;
    zanto::db::Connection *FSQLConnection = nullptr;
    TIntegracao FIntegracao = TIntegracao::tiCorrelacionamento;

    AbreBancoPorNome m_abreBanco = abreBancoConfigurado;
    std::unique_ptr<zanto::db::Connection> m_bancoLog;
    std::shared_ptr<ConexoesHttp> m_conexoes;
    std::unique_ptr<HttpCliente> m_http;
    std::unique_ptr<HttpCliente> m_rest;
    bool m_caDefinido = false;
    QString m_arquivoCa;
    QByteArray m_metodo = "GET";
};

} // namespace pcr1
