/*
 * Checks sex, age and breed as they are entered against the animal's document, its
 * transit-document counts and its reception counts, and reads the age bands, genders and slaughter
 * lines these checks use. In comparison mode (2) an entry is flagged when it differs from a known
 * document value. In any other mode each entry flips the attribute's flag. The lot's slaughtered
 * heads are read lazily, so verificaSexo queries them at most once per call, and only when a quota
 * rule needs them.
 */
#include "station/core/Atributos.h"

#include "db/Statement.h"
#include "station/core/AtributosQueries.h"
#include "station/core/CodigoLido.h"
#include "station/core/Lote.h"

namespace pcr1::atributos
{

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

// A known value that is not an empty text.
bool temValor(const QVariant &v)
{
    return !v.isNull() && !Valor::texto(v).isEmpty();
}

bool diferente(const QVariant &a, const QVariant &b)
{
    // When both values are numbers they are compared as numbers, otherwise as text, so a numeric
    // key and the same key held as text do not count as different.
    if (Valor::ehNumero(a) && Valor::ehNumero(b))
        return Valor::numero(a) != Valor::numero(b);
    return Valor::texto(a) != Valor::texto(b);
}

std::optional<FaixaIdade> leFaixa(Statement &q)
{
    // Only the first row is read. No row gives no band.
    q.open();
    if (q.eof())
        return std::nullopt;
    return FaixaIdade{q.field(QStringLiteral("ID_IDADE")), q.field(QStringLiteral("CODIGO_IDADE")),
                      q.field(QStringLiteral("MESES_INICIO")), q.field(QStringLiteral("MESES_FIM"))};
}

} // namespace

bool modoComparacao(const TParametros &p)
{
    return Valor::igual(p.modoDesclassificacaoRastreab, 2);
}

Abatidos leAbatidos(zanto::db::Connection &c, const QVariant &idLote)
{
    Statement q(c, consultas::Q_FaixaAnimaisAbatidos);
    // The lot's key goes through lote::chaveLote before binding.
    q.bind(QStringLiteral("LOTE"), ParamType::Float, lote::chaveLote(idLote));
    q.open();
    return {Valor::inteiro(q.field(QStringLiteral("QTD_MACHO"))),
            Valor::inteiro(q.field(QStringLiteral("QTD_FEMEA")))};
}

bool excedeCota(const QString &sexo, const QVariant &cotaMachos, const QVariant &cotaFemeas,
                const Abatidos &a)
{
    // The animal counts as one more head. Example: a male quota of 10 with 10 males slaughtered
    // gives 10 < 11, which is exceeded.
    if (sexo == QLatin1String("M"))
        return Valor::numero(cotaMachos) < double(a.machos + 1);
    if (sexo == QLatin1String("F"))
        return Valor::numero(cotaFemeas) < double(a.femeas + 1);
    return false;
}

void verificaSexo(TRegistroAbate &r, const TParametros &p, const QString &sexo,
                  const std::function<Abatidos()> &abatidos)
{
    const QString s = sexo.trimmed();
    // A blank sex is stored as null, not as an empty text.
    r.sexo.value = s.isEmpty() ? QVariant() : QVariant(s);
    TAnomalia &a = r.anomalias;
    std::optional<Abatidos> contagem;
    // The counts are shared by the transit-document check and the reception check, so the query
    // runs at most once, and not at all when neither rule needs it.
    const auto conta = [&]() -> const Abatidos & {
        if (!contagem)
            contagem = abatidos();
        return *contagem;
    };

    if (a.formaClassificacao == QLatin1String("DIA")) {
        if (modoComparacao(p))
            a.sexo.desclassificado = !r.DIA.sexo.value.isNull() && diferente(r.DIA.sexo.value, s);
        else
            a.sexo.desclassificado = !a.sexo.desclassificado;
    } else {
        a.sexo.desclassificado = excedeCota(s, r.Gta.qtdMacho, r.Gta.qtdFemea, conta());
    }

    // The reception quota applies only to an animal without a document, and only for sex "M" or
    // "F".
    if (r.DIA.idDIA.isNull() && (s == QLatin1String("M") || s == QLatin1String("F")))
        a.sexoRecebimento.desclassificado =
            excedeCota(s, r.qtdeMachoRecebimento, r.qtdeFemeaRecebimento, conta());
}

std::optional<FaixaIdade> faixaPorMeses(zanto::db::Connection &c, const QVariant &meses)
{
    Statement q(c, consultas::Q_Idade);
    // MES 1 looks the band up by months, with the code bound as null.
    q.bindInteger(QStringLiteral("MES"), 1);
    q.bind(QStringLiteral("IDADE_MESES"), ParamType::Float, meses);
    q.bindNull(QStringLiteral("CODIGO_IDADE"));
    return leFaixa(q);
}

std::optional<FaixaIdade> faixaPorCodigo(zanto::db::Connection &c, const QString &codigo)
{
    const std::optional<double> n = pcr1::codigo::leNumero(codigo);
    // A code that does not read as a number gives no band, without running the query.
    if (!n)
        return std::nullopt;
    Statement q(c, consultas::Q_Idade);
    q.bindInteger(QStringLiteral("MES"), 0);
    q.bindNull(QStringLiteral("IDADE_MESES"));
    q.bindFloat(QStringLiteral("CODIGO_IDADE"), *n);
    return leFaixa(q);
}

bool codigoIdadeExiste(zanto::db::Connection &c, const QString &codigo)
{
    const std::optional<double> n = pcr1::codigo::leNumero(codigo);
    if (!n)
        return false;
    Statement q(c, consultas::Q_CodigoIdade);
    q.bindFloat(QStringLiteral("id_dade"), *n);
    q.open();
    return !q.eof();
}

void aplicaFaixa(TIdade &idade, const QString &codigo, const std::optional<FaixaIdade> &faixa)
{
    const QString t = codigo.trimmed();
    idade.codigoFaixa = t.isEmpty() ? QVariant() : QVariant(t);
    idade.idFaixa = faixa ? faixa->idIdade : QVariant();
    idade.faixaInicial = faixa ? faixa->mesesInicio : QVariant();
    idade.faixaFinal = faixa ? faixa->mesesFim : QVariant();
}

void verificaIdade(TRegistroAbate &r, const TParametros &p)
{
    TAnomaliaItem &idade = r.anomalias.idade;
    const QVariant &faixaDocumento = r.DIA.idade.idFaixa;
    if (!modoComparacao(p)) {
        // Outside comparison mode each entry flips the flag, as for sex and breed.
        idade.desclassificado = !idade.desclassificado;
    } else if (!Valor::igual(p.utiliza_tolerancia_descl_idade, 1)) {
        idade.desclassificado = !faixaDocumento.isNull() && diferente(r.idade.idFaixa, faixaDocumento);
    } else {
        // With tolerance, the entered months are tested against the entered band's own limits
        // widened by tolerancia_mes. Example: band 12–24 with tolerance 2 accepts 10 to 26 months,
        // so 25 is inside and not flagged. Missing months or limits count as outside.
        const double tolerancia = Valor::numero(p.tolerancia_mes);
        const QVariant &meses = r.idade.meses;
        const bool dentro = temValor(meses) && temValor(r.idade.faixaInicial) &&
                            temValor(r.idade.faixaFinal) &&
                            Valor::numero(r.idade.faixaInicial) - tolerancia <= Valor::numero(meses) &&
                            Valor::numero(meses) <= Valor::numero(r.idade.faixaFinal) + tolerancia;
        // Being outside flags only when the document has a band.
        idade.desclassificado = !dentro && !faixaDocumento.isNull();
    }

    const TDestino &d = r.destino;
    // Chronology is judged here only when the plant places that check at "CAL" and the destination
    // requires it with its own motive. Otherwise the item is left as it was.
    if (Valor::igual(p.ponto_desclass_cronologia, QStringLiteral("CAL")) &&
        Valor::igual(d.exigenciaCronologia, 1) && temValor(d.motivoDesclassCronologia)) {
        TAnomaliaItem &cronologia = r.anomalias.cronologia;
        // Example: a band starting at 36 months against a destination maximum of 36 is flagged,
        // since the test is greater than or equal.
        if (temValor(r.idade.faixaInicial) && temValor(d.mesMaximoCronologia) &&
            Valor::numero(r.idade.faixaInicial) >= Valor::numero(d.mesMaximoCronologia)) {
            cronologia.desclassificado = true;
            cronologia.siglaMotivo = Valor::texto(d.motivoDesclassCronologia);
        } else {
            cronologia.desclassificado = false;
            cronologia.siglaMotivo.clear();
        }
    }
}

void verificaRaca(TRegistroAbate &r, const TParametros &p, const QVariant &idRaca, const QVariant &descricao)
{
    r.raca.idRaca = idRaca;
    r.raca.descricao = descricao;
    TAnomaliaItem &raca = r.anomalias.raca;
    // Outside comparison mode the flag flips. In comparison mode it is set only when the document
    // has a breed and the entered breed differs from it.
    if (!modoComparacao(p))
        raca.desclassificado = !raca.desclassificado;
    else
        raca.desclassificado = !r.DIA.Raca.idRaca.isNull() && diferente(idRaca, r.DIA.Raca.idRaca);
}

std::vector<qint64> generosPermitidos(zanto::db::Connection &c, const QVariant &idIdade,
                                      const QVariant &especie)
{
    Statement q(c, consultas::Q_ValidaIdadeGenero);
    q.bindFloat(QStringLiteral("ID_IDADE"), Valor::numero(idIdade));
    q.bindFloat(QStringLiteral("ID_ESPECIE_GADO"), Valor::numero(especie));
    q.open();
    std::vector<qint64> generos;
    // One gender per row, in the query's order. An empty list means no gender is allowed.
    for (; !q.eof(); q.next())
        generos.push_back(Valor::inteiro(q.field(QStringLiteral("ID_GENERO"))));
    return generos;
}

std::optional<QVariant> linhaAbate(zanto::db::Connection &c, const QVariant &idRaca)
{
    Statement q(c, consultas::Q_LinhaAbate);
    q.bindFloat(QStringLiteral("id_raca"), Valor::numero(idRaca));
    q.open();
    // Only the first row's line is taken.
    if (q.eof())
        return std::nullopt;
    return q.field(QStringLiteral("ID_LINHA_ABATE"));
}

} // namespace pcr1::atributos
