// The service's operations: one per business message, each built from the
// caller's rows, sent with three attempts and logged.

#include "db/Connection.h"
#include "db/Statement.h"
#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"
#include "integration/FMXUtils.h"
#include "integration/Json.h"
#include "integration/MensagemErro.h"
#include "integration/UDeDadosParaJSON.h"
#include "integration/UFMXEcoTrace.h"
#include "integration/UFMXRecursosAPI.h"

namespace pcr1
{

namespace
{

const QString kNomeCorrelacionamento = QStringLiteral("EnviaCorrelacionamentoAbateMETODO");
const QString kNomeClassificacao = QStringLiteral("EnviaClassificacaoAbateMETODO");
const QString kNomeEscala = QStringLiteral("EscalaAbateEcotraceMETODO");
const QString kNomePesoResgate = QStringLiteral("AtualizaPesoResgateMETODO");
const QString kNomeCancelaPeso = QStringLiteral("CancelaPesoMETODO");

const QString kInsereCodigoBarras = QStringLiteral(
    "BEGIN INSERT INTO ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE (ID_CARCACA_PESAGEM, CODIGO_BARRA, DATA_ABATE, "
    "SEQUENCIAL, NUMERO_LOTE_ABATE, TIPO_SELO, PESO_VIVO, PESO_CARCACA, PESO_PAGADORIA, NUMERO_LADO) "
    "VALUES (:ID_CARCACA_PESAGEM, :CODIGO_BARRA, :DATA_ABATE, :SEQUENCIAL, :NUMERO_LOTE_ABATE, :TIPO_SELO, "
    ":PESO_VIVO, :PESO_CARCACA, :PESO_PAGADORIA, :NUMERO_LADO); END;");

// Throws when the value is not an object or lacks the member, naming the member in Portuguese; a
// present member is returned as text, whatever its JSON type.
QString membroObrigatorio(const json::Json &objeto, const char *nome)
{
    if (!objeto.is_object() || !objeto.contains(nome))
        throw ErroIntegracao(QStringLiteral("Membro \"%1\" não encontrado no registro do código de barras.")
                                 .arg(QString::fromLatin1(nome)));
    return json::valorComoTexto(objeto.at(nome));
}

} // namespace

// Each attempt runs a fresh login before its step, so a token expired by a failed attempt is not
// reused. Every attempt writes exactly one log row, and the last failure's message is what gets
// raised.
bool TFMXEcoTrace::tresTentativas(const QString &envio, const std::function<void(const QString &)> &passo,
                                  bool relanca)
{
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        QString mensagem;
        try {
            const QString token = AutenticacaoExceptionEcoTraceMETODO();
            passo(token);
            // Judged on FMSGRetorno, which the send step leaves holding the service's answer; an
            // empty result means the message was accepted.
            mensagem = recusaNaResposta(FMSGRetorno);
            if (mensagem.isEmpty()) {
                gravaLog(envio, FMSGRetorno);
                return true;
            }
            // An answer the log marks as failed is no delivered message: it
            // is logged as received and the next attempt follows.
            gravaLog(envio, FMSGRetorno.trimmed().isEmpty() ? corpoFalha(mensagem) : FMSGRetorno);
        } catch (const std::exception &e) {
            // Login, transport and answer-reading errors all end up here and fail only this
            // attempt; on the third one, the same message is raised when relanca is set.
            mensagem = mensagemErro(e);
            gravaLog(envio, corpoFalha(mensagem));
        }
        if (tentativa == 3 && relanca)
            throw ErroIntegracao(mensagem);
    }
    return false;
}

QString TFMXEcoTrace::recusaNaResposta(const QString &resposta)
{
    // A blank answer, text that is not a JSON object, and an object whose "success" is absent or
    // "false" are all refusals. Any other non-empty "success", e.g. true, means accepted.
    if (resposta.trimmed().isEmpty())
        return QStringLiteral("O serviço não retornou resposta.");
    json::Json objeto;
    try {
        objeto = json::leObjeto(resposta.toStdString());
    } catch (const ErroIntegracao &) {
        // Only the first 200 characters of the answer go into the reason, which keeps log rows
        // bounded for large non-JSON bodies.
        return QStringLiteral("A resposta do serviço não é JSON: ") + resposta.left(200);
    }
    const QString sucesso =
        objeto.contains("success") ? json::valorComoTexto(objeto.at("success")) : QString();
    if (!sucesso.isEmpty() && sucesso != QLatin1String("false"))
        return {};
    // The service's own "msg" is preferred as the reason; otherwise a generic sentence plus the
    // start of the answer.
    if (objeto.contains("msg"))
        return json::valorComoTexto(objeto.at("msg"));
    return QStringLiteral("O serviço não confirmou o recebimento: ") + resposta.left(200);
}

void TFMXEcoTrace::registraFalhaMontagem(const QString &nome, bool successTexto, const QString &mensagem)
{
    // The sent text names the operation instead of a body, since no body could be built.
    const QString envio = QStringLiteral("Problema com a geração do JSON em ") + nome;
    gravaLog(envio, successTexto ? corpoFalhaTexto(mensagem) : corpoFalha(mensagem));
}

static QString naoFoiPossivelGerar(const QString &nome)
{
    return QStringLiteral("Não foi possível gerar o JSON em ") + nome + QLatin1Char('.');
}

bool TFMXEcoTrace::EnviaCorrelacionamentoAbateEcotraceMETODO(DataSet *ADataSet)
{
    QString corpo;
    try {
        // Called first because it throws when the resource is not registered, and because it sets
        // the resource key the log rows store.
        recursos().EnviaCorrelacionamentoAbate();
        m_metodo = "POST";
        corpo = montaObjetoLinha(ADataSet, Mapeamentos::Correlacionamento());
    } catch (const std::exception &e) {
        // Build failures are logged once with "success" as a string and return false without any
        // send attempt; only send failures reach the raise in tresTentativas.
        registraFalhaMontagem(kNomeCorrelacionamento, true, mensagemErro(e));
        return false;
    }
    if (corpo.isEmpty()) {
        registraFalhaMontagem(kNomeCorrelacionamento, true, naoFoiPossivelGerar(kNomeCorrelacionamento));
        return false;
    }
    return tresTentativas(
        corpo,
        [&](const QString &token) {
            // Set again inside the step because the login of each attempt runs just before it and
            // decides the method the plain path uses.
            m_metodo = "POST";
            enviaPlano(TIntegracao::tiCorrelacionamento, token, corpo);
        },
        true);
}

bool TFMXEcoTrace::EnviaClassificaoAbateEcotraceMETODO(DataSet *ADataSet)
{
    recursos().EnviaClassificacaoAbate();
    m_metodo = "POST";
    bool result = false;
    if (!ADataSet)
        return false;
    // Starts at the dataset's current row, not its first; each row is sent with its own three
    // attempts, and the result is true when any one row was accepted.
    while (!ADataSet->eof()) {
        // The guard advances the cursor whenever the iteration ends, including when building or
        // sending throws and the exception leaves the loop.
        struct Avanca {
            DataSet *ds;
            ~Avanca() { ds->next(); }
        } avanca{ADataSet};
        const QString corpo = montaObjetoLinha(ADataSet, Mapeamentos::ClassificacaoAbate());
        if (tresTentativas(
                corpo,
                [&](const QString &token) {
                    m_metodo = "POST";
                    enviaPlano(TIntegracao::tiClassificacaoAbate, token, corpo);
                },
                false))
            result = true;
    }
    return result;
}

QString TFMXEcoTrace::montaConsultaCodigoBarras(const QString &objetoJson)
{
    // Repeats the registry lookup on every call, so each call refreshes the resource key used by
    // the next log row and fails when the resource is not registered.
    recursos().SolicitaCodigoBarras();
    const json::Json objeto = json::leObjeto(objetoJson.toStdString());
    const auto v = [&](const char *nome) {
        return objeto.contains(nome) ? json::valorComoTexto(objeto.at(nome)) : QString();
    };
    // Display texts with their labels, e.g. sequence 12, lot 5, side 1 give "Sequência: 12", "
    // Lote: 5" and " Banda: 1"; a missing member leaves only the label.
    FSeqCodBarras = QStringLiteral("Sequência: ") + v("in_nr_sequencial");
    FLoteCodBarras = QStringLiteral(" Lote: ") + v("in_nr_lote_abate");
    FBandaCodBarras = QStringLiteral(" Banda: ") + v("in_nr_lado");
    // The same members as a query string, e.g.
    // "in_dt_abate=<date>&in_nr_sequencial=12&in_nr_lote_abate=5&in_nr_lado=1", with values
    // inserted as they are.
    return QStringLiteral("in_dt_abate=") + v("in_dt_abate") + QStringLiteral("&in_nr_sequencial=") +
           v("in_nr_sequencial") + QStringLiteral("&in_nr_lote_abate=") + v("in_nr_lote_abate") +
           QStringLiteral("&in_nr_lado=") + v("in_nr_lado");
}

void TFMXEcoTrace::armazenaCodigoBarras(const QString &resposta, qint64 idCarcacaPesagem)
{
    // Stored in both bindings: a barcode the service issued is worth
    // keeping whichever way the caller reached the database.
    zanto::db::Connection *conexao = conexaoLog();
    // With no log connection the answer is neither parsed nor stored, so the attempt counts as
    // delivered.
    if (!conexao)
        return;
    const json::Json objeto = json::leObjeto(resposta.toStdString());
    // The answer's "msg" holds the barcode record as JSON text, so it is parsed a second time; a
    // missing member throws and fails the attempt.
    const json::Json registro = json::leObjeto(membroObrigatorio(objeto, "msg").toStdString());
    QString data = membroObrigatorio(registro, "dt_abate");
    // Keeps the date part before any 'T', then reorders it, e.g. "YYYY-MM-DDThh:mm:ss" becomes
    // "YYYY/MM/DD" and then "DD/MM/YYYY".
    data = data.left(data.indexOf(QLatin1Char('T')) < 0 ? data.size() : data.indexOf(QLatin1Char('T')));
    data.replace(QLatin1Char('-'), QLatin1Char('/'));
    data = data.mid(8, 2) + QLatin1Char('/') + data.mid(5, 2) + QLatin1Char('/') + data.left(4);
    zanto::db::Statement s(*conexao, kInsereCodigoBarras);
    s.bindInteger(QStringLiteral("ID_CARCACA_PESAGEM"), idCarcacaPesagem);
    s.bindText(QStringLiteral("DATA_ABATE"), data);
    s.bindText(QStringLiteral("CODIGO_BARRA"), membroObrigatorio(registro, "cod_barra"));
    s.bindText(QStringLiteral("SEQUENCIAL"), membroObrigatorio(registro, "nr_sequencial"));
    s.bindText(QStringLiteral("NUMERO_LOTE_ABATE"), membroObrigatorio(registro, "nr_lote_abate"));
    s.bindText(QStringLiteral("TIPO_SELO"), membroObrigatorio(registro, "tipo_selo"));
    s.bindText(QStringLiteral("PESO_VIVO"), membroObrigatorio(registro, "pesoVivo"));
    // The carcass weight is the only optional member; when it is absent, 0 is stored instead of
    // failing the insert.
    if (registro.contains("pesoCarcaca"))
        s.bindText(QStringLiteral("PESO_CARCACA"), json::valorComoTexto(registro.at("pesoCarcaca")));
    else
        s.bindInteger(QStringLiteral("PESO_CARCACA"), 0);
    s.bindText(QStringLiteral("PESO_PAGADORIA"), membroObrigatorio(registro, "pesoPagadoria"));
    s.bindText(QStringLiteral("NUMERO_LADO"), membroObrigatorio(registro, "nr_lado"));
    s.execute();
}

bool TFMXEcoTrace::SolicitaCodigoBarrasEcotraceMETODO(DataSet *ADataSet)
{
    bool result = false;
    if (!ADataSet)
        return false;
    // Unlike the classification, this walks every row from the first, with up to three attempts
    // per row; a row that fails three times does not stop the next ones.
    ADataSet->first();
    while (!ADataSet->eof()) {
        QString objeto;
        try {
            objeto = montaObjetoLinha(ADataSet, Mapeamentos::CodigoBarras());
        } catch (const std::exception &e) {
            gravaLog(
                QStringLiteral("Ocorreu uma exceção na rotina de \"SolicitaCodigoBarrasEcotraceMETODO\". "),
                corpoFalha(mensagemErro(e)));
            // A row whose object cannot be built ends the whole call, returning true if an earlier
            // row already succeeded.
            return result;
        }
        const int coluna = ADataSet->findField(QStringLiteral("ID_CARCACA_PESAGEM"));
        for (int tentativa = 1; tentativa <= 3; ++tentativa) {
            QString respostaTentativa;
            QString consulta;
            try {
                const QString token = AutenticacaoExceptionEcoTraceMETODO();
                // GET is set after the login, since the login leaves the plain path on POST.
                m_metodo = "GET";
                FisMSGCodigoBarras = true;
                consulta = montaConsultaCodigoBarras(objeto);
                enviaPlano(TIntegracao::tiCodigoDeBarra, token, consulta);
                respostaTentativa = FMSGRetorno;
                // A row without an ID_CARCACA_PESAGEM column stores its barcode under 0.
                armazenaCodigoBarras(FMSGRetorno, coluna < 0 ? 0 : ADataSet->field(coluna).toLongLong());
                // Rebuilt after storing to serve as the log's sent text; this also repeats the
                // registry lookup just before the log row is written.
                consulta = montaConsultaCodigoBarras(objeto);
                gravaLog(consulta, FMSGRetorno);
                result = true;
                break;
            } catch (const std::exception &e) {
                // When the failure came after the answer arrived, the answer itself is logged as
                // the sent text; otherwise it is the query, or empty if building it failed.
                if (respostaTentativa.isEmpty())
                    respostaTentativa = consulta;
                gravaLog(respostaTentativa, corpoFalha(mensagemErro(e)));
            }
        }
        ADataSet->next();
    }
    return result;
}

bool TFMXEcoTrace::EscalaAbateEcotraceMETODO(DataSet *ADataSet, DataSet *ANotaFiscalDS)
{
    recursos().EscalaAbate();
    QString texto;
    if (ADataSet) {
        ADataSet->first();
        while (!ADataSet->eof()) {
            if (!texto.isEmpty())
                texto += QLatin1Char(',');
            // Built again for each scale row from the whole invoice dataset and passed into that
            // row's object.
            const QString notas = montaArrayLinhas(ANotaFiscalDS, Mapeamentos::NotasFiscais());
            texto += montaObjetoLinha(ADataSet, Mapeamentos::EscalaAbate(), notas, true);
            ADataSet->next();
        }
    }
    if (texto.isEmpty()) {
        registraFalhaMontagem(kNomeEscala, false, naoFoiPossivelGerar(kNomeEscala));
        return false;
    }
    // Objects are joined with commas and wrapped in one array, e.g. two rows give "[{...},{...}]".
    // Null datasets and datasets without rows both log the build failure instead.
    texto = texto.trimmed();
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    const QString corpo = QLatin1Char('[') + TFMXUtils::ReplaceHexToString(texto) + QLatin1Char(']');
    return tresTentativas(
        corpo, [&](const QString &token) { enviaPlano(TIntegracao::tiEscalaAbate, token, corpo); }, false);
}

bool TFMXEcoTrace::AtualizaPesoResgateEcotraceMETODO(DataSet *ADataSet)
{
    recursos().AtualizaPesoResgate();
    // A null dataset is logged as a build failure here, while AtualizaPeso below returns false
    // without a log row.
    if (!ADataSet) {
        registraFalhaMontagem(kNomePesoResgate, false, naoFoiPossivelGerar(kNomePesoResgate));
        return false;
    }
    // Only the dataset's current row is sent.
    const QString corpo = montaObjetoLinha(ADataSet, Mapeamentos::AtualizaPesoResgate());
    return tresTentativas(
        corpo, [&](const QString &token) { enviaPlano(TIntegracao::tiPesoResgate, token, corpo); }, false);
}

bool TFMXEcoTrace::AtualizaPesoEcotraceMETODO(DataSet *ADataSet)
{
    recursos().AtualizaPeso();
    if (!ADataSet)
        return false;
    const QString corpo = montaObjetoLinha(ADataSet, Mapeamentos::AtualizaPeso());
    return tresTentativas(
        corpo, [&](const QString &token) { enviaPlano(TIntegracao::tiAtualizaPeso, token, corpo); }, false);
}

bool TFMXEcoTrace::CancelaPesoEcotraceMETODO(DataSet *ADataSet)
{
    recursos().CancelaPeso();
    m_metodo = "POST";
    if (!ADataSet) {
        registraFalhaMontagem(kNomeCancelaPeso, false, naoFoiPossivelGerar(kNomeCancelaPeso));
        return false;
    }
    // The last row: the cancellation goes to the newest weighing. The rows
    // are counted, then walked again to the last one, which also serves a
    // forward-only query.
    std::size_t linhas = 0;
    // Counting and then walking again to the last row, e.g. 3 rows: counted 3, back to first, two
    // next calls, so the third row is sent.
    for (ADataSet->first(); !ADataSet->eof(); ADataSet->next())
        ++linhas;
    ADataSet->first();
    for (std::size_t i = 1; i < linhas; ++i)
        ADataSet->next();
    const QString corpo = montaObjetoLinha(ADataSet, Mapeamentos::CancelaPeso());
    return tresTentativas(
        corpo,
        [&](const QString &token) {
            m_metodo = "POST";
            enviaPlano(TIntegracao::tiCancelaPeso, token, corpo);
        },
        false);
}

bool TFMXEcoTrace::CancelaPesoMortoEcotraceMETODO()
{
    recursos().CancelaPesoMorto();
    m_metodo = "POST";
    // A single attempt through the login that gives an empty token instead of throwing; an empty
    // token is logged with whatever FMSGRetorno holds, and no message is sent.
    const QString token = AutenticacaoEcoTraceMETODO();
    if (!token.isEmpty()) {
        m_metodo = "POST";
        // Sent with an empty body. The method returns true whenever it returns, whether or not a
        // message went out.
        enviaPlano(TIntegracao::tiCancelaPesoMorto, token, QString());
    } else {
        gravaLog(QStringLiteral("Problema com a geração do Token"), FMSGRetorno);
    }
    return true;
}

bool TFMXEcoTrace::ConsultaSequencialMETODO_IA(const QDateTime &ADataAbate, const QString &ASequencia,
                                               int ABanda, QString &ARetorno)
{
    recursos().ConsultaSequencialIA();
    // Cleared first, so after three failed attempts the caller gets false and an empty answer.
    ARetorno.clear();
    // For example, sequence "17", band 2 give "sequenceNr=17&sideNr=2&slaughterDt=YYYY-MM-DD",
    // with the date formatted from ADataAbate.
    const QString consulta = QStringLiteral("sequenceNr=") + ASequencia + QStringLiteral("&sideNr=") +
                             QString::number(ABanda) + QStringLiteral("&slaughterDt=") +
                             ADataAbate.toString(QStringLiteral("yyyy-MM-dd"));
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        try {
            const QString token = AutenticacaoExceptionEcoTraceMETODO_IA();
            FisMSGCodigoBarras = false;
            // This path calls the REST request directly instead of enviaPlano, so it sets the
            // integration kind and looks up the address itself before sending.
            FIntegracao = TIntegracao::tiConsultaSequencialIA;
            FServico = enderecoDe(TIntegracao::tiConsultaSequencialIA);
            requisicaoRest(Token::Bearer, "GET", consulta, token);
            // Any answer that arrives without an exception counts as success here; it is not
            // checked with recusaNaResposta.
            gravaLog(consulta, FMSGRetorno);
            ARetorno = FMSGRetorno;
            return true;
        } catch (const std::exception &e) {
            gravaLog(consulta, corpoFalha(mensagemErro(e)));
        }
    }
    return false;
}

} // namespace pcr1
