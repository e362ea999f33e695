/*
 * Turns a read or typed code into the ear-tag number to use and reads what the database holds
 * about it: the lot's document, the pen registration, pre-slaughter anomalies and the repeat
 * checks. The database overload of normalizaBrinco fills ConsultasNumeroCurto with lambdas over
 * statements and then calls the pure overload, which decides the order of the lookups. Each read
 * opens one statement and either maps its first row or reports only whether any row exists. Lot
 * and company keys pass through lote::chaveLote and are bound as Float.
 */
#include "station/core/Identificacao.h"

#include "db/FormatSettings.h"
#include "db/Statement.h"
#include "station/core/IdentificacaoQueries.h"
#include "station/core/Lote.h"

namespace pcr1::identificacao
{

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

// Accepts only ASCII 0 to 9, and returns true for an empty string, which is why its caller rejects
// empty text first.
bool somenteDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

bool ehSigla(const QString &numero, const TSiglaRastreabilidade &s)
{
    return numero == s.SB || numero == s.NR || numero == s.SB_EX;
}

bool brincoDigitadoValido(const QString &texto, const TSiglaRastreabilidade &s)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("?"))
        return false;
    // For example, "12345" passes, while "12A" passes only if it equals one of the three siglas
    // exactly.
    return somenteDigitos(t) || ehSigla(t, s);
}

bool crachaDigitadoValido(const QString &texto)
{
    const QString t = texto.trimmed();
    return !t.isEmpty() && t != QLatin1String("?");
}

// The code is trimmed first. Outside the F2 state the trimmed code is returned unchanged, with no
// lookups and no 16-digit stripping.
BrincoNormalizado normalizaBrinco(const QString &codigo, qint32 atalho, const TSiglaRastreabilidade &s,
                                  const ConsultasNumeroCurto &consultas)
{
    const QString x = codigo.trimmed();
    BrincoNormalizado resultado{x};
    if (atalho != Atalho::F2)
        return resultado;

    // The sigla prefixes are checked in this order. The SB test uses the literal "SB " with a
    // space, so "SB 12" becomes s.SB. The other two compare the code's first 5 and 2 characters
    // with the sigla itself.
    if (x.left(3) == QLatin1String("SB ")) {
        resultado.numero = s.SB;
    } else if (x.left(5) == s.SB_EX) {
        resultado.numero = s.SB_EX;
    } else if (x.left(2) == s.NR) {
        resultado.numero = s.NR;
    } else {
        // Only 6-character codes are looked up. A hit in the 14-digit lookup settles the number,
        // and sisbov is then never asked. A hit shared by more than one document returns ambiguous
        // with an empty number.
        if (x.size() == 6) {
            if (const auto achado = consultas.quatorzeDigitos(x)) {
                if (achado->quantidade > 1)
                    return {QString(), true};
                resultado.numero = achado->numero;
            } else if (const auto porData = consultas.sisbov(x)) {
                resultado.numero = porData->numero;
                if (porData->quantidade > 1)
                    if (const auto doLote = consultas.sisbovLote(x))
                        resultado.numero = *doLote;
            }
        }
        // A 16-digit number with a leading zero is the 15-digit number.
        if (resultado.numero.size() == 16 && resultado.numero.startsWith(QLatin1Char('0')))
            resultado.numero.remove(0, 1);
    }
    return resultado;
}

BrincoNormalizado normalizaBrinco(zanto::db::Connection &c, const QString &codigo, qint32 atalho,
                                  const TSiglaRastreabilidade &s, const QVariant &empresa,
                                  const QDateTime &dataAbate, const QVariant &idLote)
{
    using Achado = ConsultasNumeroCurto::Achado;
    // The lambdas capture locals by reference; they are called only during the normalizaBrinco
    // call below, while those locals are still alive.
    ConsultasNumeroCurto consultas;
    consultas.quatorzeDigitos = [&c](const QString &x) -> std::optional<Achado> {
        Statement q(c, consultas::Q_14Digitos);
        q.bindText(QStringLiteral("SISBOV"), x);
        q.open();
        if (q.eof())
            return std::nullopt;
        // The count comes from QTDE_DATA here and from QUANTIDADE in the sisbov lookup.
        return Achado{Valor::texto(q.field(QStringLiteral("NUMERO_DIA"))),
                      Valor::inteiro(q.field(QStringLiteral("QTDE_DATA")))};
    };
    consultas.sisbov = [&](const QString &x) -> std::optional<Achado> {
        Statement q(c, consultas::Q_SISBOV);
        q.bindText(QStringLiteral("SISBOV"), x);
        q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate);
        q.bind(QStringLiteral("EMPRESA"), ParamType::Float, lote::chaveLote(empresa));
        q.open();
        if (q.eof())
            return std::nullopt;
        return Achado{Valor::texto(q.field(QStringLiteral("NUMERO_DIA"))),
                      Valor::inteiro(q.field(QStringLiteral("QUANTIDADE")))};
    };
    consultas.sisbovLote = [&](const QString &x) -> std::optional<QString> {
        Statement q(c, consultas::Q_SISBOVLote);
        q.bindText(QStringLiteral("SISBOV"), x);
        q.bind(QStringLiteral("LOTE"), ParamType::Float, lote::chaveLote(idLote));
        q.open();
        if (q.eof())
            return std::nullopt;
        return Valor::texto(q.field(QStringLiteral("NUMERO_DIA")));
    };
    return normalizaBrinco(codigo, atalho, s, consultas);
}

// A frame of 34 or more characters yields the 15 characters starting at index 7. A frame of 16 to
// 33 characters yields its first 15. Anything shorter is kept as read. For example, a 40-character
// frame gives characters 8 to 22.
QString normalizaRFID(const QString &lido)
{
    const QString r = lido.trimmed();
    if (r.size() >= 34)
        return r.mid(7, 15);
    if (r.size() > 15)
        return r.left(15);
    return r;
}

// No row returns a Documento whose fields are all null variants.
Documento leDocumento(zanto::db::Connection &c, const QString &numero, const QVariant &idLote)
{
    Statement q(c, consultas::Q_VerificaDia);
    q.bindText(QStringLiteral("DIA"), numero);
    q.bind(QStringLiteral("LOTE"), ParamType::Float, lote::chaveLote(idLote));
    q.open();
    if (q.eof())
        return {};
    return {q.field(QStringLiteral("ID_DIA")), q.field(QStringLiteral("SEXO")),
            q.field(QStringLiteral("IDADE_MESES")), q.field(QStringLiteral("ID_RACA")),
            q.field(QStringLiteral("DESCRICAO_RACA"))};
}

// The age band's id and code are left as they were; only the months are taken from the document.
void aplicaDocumento(TDia &dia, const Documento &d)
{
    dia.idDIA = d.idDIA;
    dia.sexo.value = d.sexo;
    dia.idade.meses = d.meses;
    dia.Raca.idRaca = d.idRaca;
    dia.Raca.descricao = d.descricaoRaca;
}

// Overwrites the animal's sex, age band, months and breed with whatever the document holds, null
// values included.
void animalDoDocumento(TRegistroAbate &r)
{
    r.sexo = r.DIA.sexo;
    r.idade.idFaixa = r.DIA.idade.idFaixa;
    r.idade.codigoFaixa = r.DIA.idade.codigoFaixa;
    r.idade.meses = r.DIA.idade.meses;
    r.raca = r.DIA.Raca;
}

bool documentoAbatidoNaData(zanto::db::Connection &c, const QVariant &idDIA, const QDateTime &dataAbate)
{
    Statement q(c, consultas::Q_RegistroAbateDia);
    q.bind(QStringLiteral("ID_DIA"), ParamType::Float, idDIA);
    q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate);
    q.open();
    return !q.eof();
}

bool brincoAbatidoNoLote(zanto::db::Connection &c, const QString &numero, const QDateTime &dataAbate,
                         const QVariant &idLote)
{
    Statement q(c, consultas::Q_RegistroAbateBrinco);
    q.bindText(QStringLiteral("NUMERO_BRINCO"), numero);
    q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, lote::chaveLote(idLote));
    q.open();
    return !q.eof();
}

// The description and row count are read from the first row. The loop then starts on that same
// row, so every returned row becomes a line.
std::optional<PreAbate> lePreAbate(zanto::db::Connection &c, const QVariant &idDIA,
                                   const QString &siglaDestino, const QVariant &idLote)
{
    Statement q(c, consultas::Q_Desclassificacao);
    q.bind(QStringLiteral("DIA"), ParamType::Float, idDIA);
    q.bindText(QStringLiteral("SIGLA_DESTINO"), siglaDestino);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, lote::chaveLote(idLote));
    q.open();
    if (q.eof())
        return std::nullopt;
    PreAbate p;
    p.descricao = Valor::texto(q.field(QStringLiteral("DESCRICAO")));
    p.qtdeLinhas = Valor::inteiro(q.field(QStringLiteral("QTDE_LINHAS")));
    for (; !q.eof(); q.next())
        p.linhas.push_back({Valor::texto(q.field(QStringLiteral("MOTIVO"))),
                            Valor::texto(q.field(QStringLiteral("RESULTADO_CLASSIFICACAO")))});
    return p;
}

void aplicaPreAbate(TAnomalia &a, const PreAbate &p)
{
    a.desclassificadoPreAbate = true;
    // As many items as rows were counted; duplicates dropped leave the
    // last ones empty.
    const size_t itens = std::max<size_t>(size_t(std::max<qint64>(p.qtdeLinhas, 0)), p.linhas.size());
    // Replaces any items the record already had.
    a.preAbate.assign(itens, TAnomaliaItem());
    for (size_t i = 0; i < p.linhas.size(); ++i) {
        a.preAbate[i].siglaMotivo = p.linhas[i].motivo;
        a.preAbate[i].resultadoClassificacao = p.linhas[i].resultado;
    }
}

// SB_EX is checked before SB and NR. Any other number gets the not-found notice with Mantem, which
// leaves the panel's colour as it is.
Mensagem mensagemSemDocumento(const QString &numero, const TSiglaRastreabilidade &s)
{
    if (numero == s.SB_EX)
        return {QStringLiteral("Animal sem Brinco - Exportável!"), Cor::Branco};
    if (numero == s.SB)
        return {QStringLiteral("Animal Sem Brinco!"), Cor::Branco};
    if (numero == s.NR)
        return {QStringLiteral("Animal Não Rastreado!"), Cor::Branco};
    return {QStringLiteral("D.I.A. Não Localizado!"), Cor::Mantem};
}

std::optional<RegistroCurral> leRegistroCurral(zanto::db::Connection &c, const QString &numero,
                                               const QVariant &idLote)
{
    Statement q(c, consultas::Q_VerificaDiaCurral);
    q.bindText(QStringLiteral("DIA"), numero);
    q.bind(QStringLiteral("LOTE"), ParamType::Float, lote::chaveLote(idLote));
    q.open();
    if (q.eof())
        return std::nullopt;
    // The fields are listed in the same order as RegistroCurral's members.
    return RegistroCurral{q.field(QStringLiteral("SEXO")),        q.field(QStringLiteral("CODIGO_IDADE")),
                          q.field(QStringLiteral("IDADE_MESES")), q.field(QStringLiteral("ID_RACA")),
                          q.field(QStringLiteral("ID_IDADE")),    q.field(QStringLiteral("DESCRICAO_RACA"))};
}

// None unless an ear tag was read and pontoLeituraCracha equals 1. Under method "C", an unread
// badge leads to F4; every other case goes to F5.
std::optional<qint32> atalhoAposBrinco(const TOperacao &o, const TParametros &p)
{
    if (!o.leuBrinco || !Valor::igual(p.pontoLeituraCracha, 1))
        return std::nullopt;
    if (Valor::igual(p.metodoIdentificaAnimalAbate, QStringLiteral("C")) && !o.leuCracha)
        return Atalho::F4;
    return Atalho::F5;
}

// The badge is bound to the BRINCO parameter. The check covers the whole date, with no lot filter.
bool crachaAbatidoNaData(zanto::db::Connection &c, const QString &cracha, const QDateTime &dataAbate)
{
    Statement q(c, consultas::Q_VerificaCracha);
    q.bindText(QStringLiteral("BRINCO"), cracha);
    q.bindDateTime(QStringLiteral("DATA"), dataAbate);
    q.open();
    return !q.eof();
}

QString mensagemCrachaRepetido(const QDateTime &dataAbate)
{
    return QStringLiteral("Crachá já lido nesta data de abate (") +
           dataAbate.date().toString(QLatin1String(ShortDateFormat)) + QStringLiteral(") !");
}

// The tag is bound as Text exactly as given; no normalizaRFID is applied here.
bool rfidLidoNoLote(zanto::db::Connection &c, const QVariant &idLote, const QVariant &tag)
{
    Statement q(c, consultas::Q_VerificaIdentificadorRFIDLote);
    q.bind(QStringLiteral("LOTE"), ParamType::Float, lote::chaveLote(idLote));
    q.bind(QStringLiteral("TAG_RFID"), ParamType::Text, tag);
    q.open();
    return !q.eof();
}

} // namespace pcr1::identificacao
