/*
 * Checks whether an animal can be confirmed and builds what its registration writes. verifica runs
 * the confirmation checks in a fixed order and returns the first refusal, with its message, color
 * and the state to go to. An overload backs the injected lookups with database queries.
 * codigoClassificacao, crachaGravado and historico derive the record's result, the stored badge
 * and the disqualification history lines. insereRegistro and gravaHistorico write the record and
 * its history, and documentoRegistrado and loteEsgotado read what is already registered for the
 * document and the lot.
 */
#include "station/core/Confirmacao.h"

#include "db/Statement.h"
#include "station/core/Atributos.h"
#include "station/core/ConfirmacaoQueries.h"

namespace pcr1::confirmacao
{

using identificacao::Cor;
using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

Recusa recusa(const char *mensagem, Cor cor, qint32 atalho)
{
    return {QString::fromUtf8(mensagem), cor, atalho};
}

bool real(const QString &brinco, const TSiglaRastreabilidade &s)
{
    // An ear tag is real when it is not one of the traceability siglas.
    return !identificacao::ehSigla(brinco, s);
}

} // namespace

std::optional<Recusa> verifica(const TOperacao &o, const TParametros &p, const TRegistroAbate &r,
                               const QString &textoIdade, const ConsultasVerificacao &consultas)
{
    // Badge, sex and age are required only at the station that is the badge point (1).
    const bool crachaNoPonto = Valor::igual(p.pontoLeituraCracha, 1);
    if (!o.selecionouLoteAbate)
        return recusa("Selecione o LOTE para poder CONFIRMAR!", Cor::Branco, Atalho::F3);
    // The ear tag must have been read and must hold at least two characters once trimmed.
    if (!o.leuBrinco || Valor::texto(r.numeroBrinco).trimmed().size() < 2)
        return recusa("Informe o BRINCO para poder CONFIRMAR!", Cor::Branco, Atalho::F2);
    const QString cracha = Valor::texto(r.numeroCracha);
    // A badge of "?" counts as missing, as does an empty one.
    if (crachaNoPonto && Valor::igual(p.metodoIdentificaAnimalAbate, QStringLiteral("C")) &&
        (!o.leuCracha || cracha == QLatin1String("?") || cracha.isEmpty()))
        return recusa("Informe o CRACHÁ para poder CONFIRMAR!", Cor::Branco, Atalho::F4);
    if (crachaNoPonto && r.sexo.value.isNull())
        return recusa("Informe o SEXO para poder CONFIRMAR!", Cor::Branco, Atalho::F5);
    // Once the age text is empty or unknown the refusal carries a message. A typed code that
    // exists but has no band yet returns a refusal without a message, which still sends the
    // operator to F6.
    if (crachaNoPonto && r.idade.idFaixa.isNull()) {
        const QString idade = textoIdade.trimmed();
        if (idade.isEmpty())
            return recusa("Informe a IDADE para poder CONFIRMAR!", Cor::Branco, Atalho::F6);
        if (!consultas.codigoIdadeExiste(idade))
            return recusa("IDADE informada não cadastrada!!", Cor::Branco, Atalho::F6);
        return Recusa{std::nullopt, Cor::Branco, Atalho::F6};
    }
    if (Valor::igual(p.obriga_raca_primeiro_ponto, 1) && r.raca.idRaca.isNull())
        return recusa("Informe a RAÇA para poder CONFIRMAR!", Cor::Branco, Atalho::F7);
    // With gender required, three checks run in order: the species is set, the weighing
    // classification exists for the company and species, and the gender's own sex, when it has
    // one, matches the entered sex.
    if (Valor::igual(p.informa_genero_primeiro_ponto, 1)) {
        const QVariant &especie = r.especie.idEspecieGado;
        if (especie.isNull())
            return recusa("Informe o GÊNERO para poder CONFIRMAR!", Cor::Branco, Atalho::F9);
        if (!consultas.classificacaoPesagem(especie))
            return recusa("Não existe Classificação Pesagem para o Gênero Selecionado!", Cor::Vermelho,
                          Atalho::F9);
        if (const auto sexo = consultas.sexoDoGenero(especie); sexo && *sexo != Valor::texto(r.sexo.value))
            return recusa("Sexo informado difere do Sexo do Gênero Selecionado!", Cor::Vermelho, Atalho::F5);
    }
    // With the vehicle required at this point, confirmation waits for the reception stamp (F10).
    if (Valor::igual(p.informar_veiculo_ponto1, 1) && r.id_recebimento_gado.isNull())
        return recusa("Informe o CARIMBO para poder CONFIRMAR!", Cor::Vermelho, Atalho::F10);
    return std::nullopt;
}

std::optional<Recusa> verifica(zanto::db::Connection &c, const TOperacao &o, const TParametros &p,
                               const TRegistroAbate &r, const QString &textoIdade)
{
    ConsultasVerificacao consultas;
    // The lookups capture the connection and parameters by reference and run only inside the call
    // below.
    consultas.classificacaoPesagem = [&](const QVariant &especie) {
        Statement q(c, consultas::Q_ClassificacaoPesagem);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), ParamType::Float, p.defaultCompany);
        q.bind(QStringLiteral("ID_ESPECIE_GADO"), ParamType::Float, especie);
        q.open();
        return !q.eof();
    };
    consultas.sexoDoGenero = [&](const QVariant &especie) -> std::optional<QString> {
        Statement q(c, consultas::Q_SexoEspecie);
        q.bind(QStringLiteral("ID_ESPECIE_GADO"), ParamType::Float, especie);
        q.open();
        if (q.eof())
            return std::nullopt;
        return Valor::texto(q.field(QStringLiteral("SEXO")));
    };
    consultas.codigoIdadeExiste = [&c](const QString &codigo) {
        return atributos::codigoIdadeExiste(c, codigo);
    };
    return verifica(o, p, r, textoIdade, consultas);
}

QString codigoClassificacao(const TRegistroAbate &r, const TSiglaRastreabilidade &s)
{
    const QString brinco = Valor::texto(r.numeroBrinco);
    // Sigla ear tags decide the result themselves: SB or NR gives "NR" and SB_EX gives "EX",
    // whatever the anomalies are.
    if (brinco == s.SB || brinco == s.NR)
        return QStringLiteral("NR");
    if (brinco == s.SB_EX)
        return QStringLiteral("EX");
    const TAnomalia &a = r.anomalias;
    // Reception-quota sex is not part of this test, so it alone never makes the result "NE". The
    // pre-slaughter flag counts only when its validation is on.
    const bool desclassificado = (a.validarPreAbate && a.desclassificadoPreAbate) || a.DIA.conta() ||
                                 a.sexo.conta() || a.idade.conta() || a.raca.conta() || a.cronologia.conta();
    return desclassificado ? QStringLiteral("NE") : QStringLiteral("EX");
}

QVariant crachaGravado(const TParametros &p, const TRegistroAbate &r)
{
    if (Valor::igual(p.metodoIdentificaAnimalAbate, QStringLiteral("E")) &&
        Valor::igual(p.pontoLeituraCracha, 1))
        return QStringLiteral("%1").arg(Valor::inteiro(r.sequenciaAbate), 4, 10, QLatin1Char('0'));
    return r.numeroCracha;
}

std::vector<LinhaHistorico> historico(const TRegistroAbate &r, const TSiglaRastreabilidade &s,
                                      const QStringList &motivosMarcados, const RegraMotivo &regra)
{
    const QString brinco = Valor::texto(r.numeroBrinco);
    const bool brincoReal = real(brinco, s);
    const QString codigo = Valor::texto(r.resultadoClassificacao);
    const TAnomalia &a = r.anomalias;
    const QString cal = QStringLiteral("CAL");
    std::vector<LinhaHistorico> linhas;
    // Each counted item gives one line at point "CAL". Items marked as needing a real ear tag are
    // skipped for a sigla.
    const auto item = [&](const TAnomaliaItem &i, bool exigeReal, const QString &resultado) {
        if (i.conta() && (!exigeReal || brincoReal))
            linhas.push_back({resultado, i.siglaMotivo, cal});
    };

    item(a.DIA, true, codigo);
    // An extra "NE" line for sigla SB is added when the document anomaly is flagged on an SB or
    // SB_EX tag, the transit documents list documents, and the destination's rule for SB
    // disqualifies.
    if (a.DIA.desclassificado && (brinco == s.SB || brinco == s.SB_EX) && r.Gta.qtdDIAGTA > 0 &&
        regra(s.SB) == std::optional<bool>(true))
        linhas.push_back({QStringLiteral("NE"), s.SB, cal});
    item(a.sexo, true, codigo);
    item(a.sexoRecebimento, false, codigo);
    item(a.idade, true, codigo);
    // Chronology writes its own result instead of the record's.
    item(a.cronologia, false, a.cronologia.resultadoClassificacao);
    item(a.raca, true, codigo);
    // Each marked gutter motive with a destination rule gives "NE" when the rule disqualifies and
    // "EX" when it does not. Motives without a rule are left out.
    if (a.desclassificadoCanaleta)
        for (const QString &motivo : motivosMarcados)
            if (const auto desclassifica = regra(motivo))
                linhas.push_back({*desclassifica ? QStringLiteral("NE") : QStringLiteral("EX"), motivo, cal});
    // Pre-slaughter items give lines at point "CUR", and only those whose motive the destination
    // disqualifies for.
    if (a.desclassificadoPreAbate && a.validarPreAbate && brincoReal)
        for (const TAnomaliaItem &i : a.preAbate)
            if (regra(i.siglaMotivo) == std::optional<bool>(true))
                linhas.push_back({i.resultadoClassificacao, i.siglaMotivo, QStringLiteral("CUR")});
    return linhas;
}

QString sequenciaTresCaracteres(qint64 sequencia)
{
    // Padded to three characters and cut to the first three: 7 gives "007" and 1234 gives "123".
    return QString::number(sequencia).rightJustified(3, QLatin1Char('0'), true);
}

std::optional<QString> documentoRegistrado(zanto::db::Connection &c, const QVariant &idDIA,
                                           const QDateTime &dataAbate)
{
    // A null document key gives none without running the query.
    if (idDIA.isNull())
        return std::nullopt;
    Statement q(c, consultas::Q_DocumentoRegistrado);
    q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate);
    q.bind(QStringLiteral("ID_DIA"), ParamType::Float, idDIA);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Only the first row is read, and only the first three characters of its sequence are kept.
    return Valor::texto(q.field(QStringLiteral("SEQUENCIA_ABATE"))).left(3);
}

bool loteEsgotado(zanto::db::Connection &c, const TRegistroAbate &r)
{
    // A lot with no quantity set is never exhausted. Example: 50 slaughtered against a quantity of
    // 50 is exhausted.
    if (r.quantidadeCbLote.isNull())
        return false;
    Statement q(c, consultas::Q_AbatidosLote);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, r.idLoteAbate);
    q.open();
    return Valor::numero(q.field(QStringLiteral("QUANTIDADE"))) >= Valor::numero(r.quantidadeCbLote);
}

void insereRegistro(zanto::db::Connection &c, const TRegistroAbate &r, const TParametros &p,
                    const QDateTime &dataAbate, qint32 brincoManual)
{
    Statement q(c, consultas::Q_InsereRegistroAbate);
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), ParamType::Float, r.idRegistroAbate);
    q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), ParamType::Float, p.defaultCompany);
    // The badge goes through crachaGravado, so at a label-identification badge point the padded
    // sequence is stored.
    q.bind(QStringLiteral("CRACHA"), ParamType::Text, crachaGravado(p, r));
    q.bind(QStringLiteral("NUMERO_BRINCO"), ParamType::Text, r.numeroBrinco);
    q.bind(QStringLiteral("ID_DIA"), ParamType::Integer, r.DIA.idDIA);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, r.idLoteAbate);
    q.bind(QStringLiteral("SEQUENCIA_ABATE"), ParamType::Float, r.sequenciaAbate);
    q.bind(QStringLiteral("SEXO"), ParamType::Text, r.sexo.value);
    q.bind(QStringLiteral("ID_IDADE"), ParamType::Float, r.idade.idFaixa);
    q.bind(QStringLiteral("IDADE_MESES"), ParamType::Integer, r.idade.meses);
    q.bind(QStringLiteral("ID_RACA"), ParamType::Integer, r.raca.idRaca);
    q.bind(QStringLiteral("RESULTADO_CLASSIFICACAO"), ParamType::Text, r.resultadoClassificacao);
    q.bindInteger(QStringLiteral("MANUAL"), brincoManual);
    q.bind(QStringLiteral("ID_LINHA_ABATE"), ParamType::Float, r.idLinhaAbate);
    q.bind(QStringLiteral("ID_ESPECIE"), ParamType::Float, r.especie.idEspecieGado);
    q.bind(QStringLiteral("ID_RECEBIMENTO_GADO"), ParamType::Float, r.id_recebimento_gado);
    q.bind(QStringLiteral("TAG_RFID"), ParamType::Text, r.tagRFID);
    q.bind(QStringLiteral("ID_TIPIFICACAO"), ParamType::Float, r.Tipificacao.idTipificacao);
    q.bind(QStringLiteral("ID_QUALIDADE"), ParamType::Float, r.Qualidade.idQualidade);
    q.execute();
}

void gravaHistorico(zanto::db::Connection &c, const QVariant &idRegistroAbate,
                    const std::vector<LinhaHistorico> &linhas)
{
    // One insert per line, in the list's order. An empty list writes nothing.
    for (const LinhaHistorico &l : linhas) {
        Statement q(c, consultas::Q_AuxiliarUpd);
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), ParamType::Float, idRegistroAbate);
        q.bindText(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), l.motivo);
        // An empty point or result is bound as null instead of an empty text.
        q.bind(QStringLiteral("PONTO_CONTROLE"), ParamType::Text,
               l.pontoControle.isEmpty() ? QVariant() : QVariant(l.pontoControle));
        q.bind(QStringLiteral("RESULTADO_CLASSIFICACAO"), ParamType::Text,
               l.resultado.isEmpty() ? QVariant() : QVariant(l.resultado));
        q.execute();
    }
}

} // namespace pcr1::confirmacao
