#pragma once

#include "station/core/Records.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace zanto::db
{
class Connection;
}

// The animal's identification: how a read or typed code becomes the ear
// tag to use, what the lot's documents say of it, and the reads behind the
// ear tag, badge and RFID tag checks.
namespace pcr1::identificacao
{

// How the message panel's colour changes with a message.
enum class Cor { Branco, Vermelho, Mantem };

struct Mensagem {
    QString texto;
    Cor cor = Cor::Branco;

    bool operator==(const Mensagem &) const = default;
};

// The ear tag is one of the lot's sigla identifications (an animal without
// a readable number).
bool ehSigla(const QString &numero, const TSiglaRastreabilidade &s);

// An ear tag typed by hand: digits only, or one of the siglas.
bool brincoDigitadoValido(const QString &texto, const TSiglaRastreabilidade &s);
// A badge typed by hand: anything but nothing or "?".
bool crachaDigitadoValido(const QString &texto);

// The lookups of a 6-character short number, in the order they are asked.
struct ConsultasNumeroCurto {
    struct Achado {
        QString numero;
        qint64 quantidade = 0; // documents sharing it (by date, or in all)
    };
    std::function<std::optional<Achado>(const QString &)> quatorzeDigitos;
    std::function<std::optional<Achado>(const QString &)> sisbov;
    std::function<std::optional<QString>(const QString &)> sisbovLote;
};

struct BrincoNormalizado {
    QString numero;
    // Two unslaughtered documents of the newest slaughter date share the
    // short number: the read is dropped after the notice.
    bool ambiguo = false;

    bool operator==(const BrincoNormalizado &) const = default;
};

// The notice's three lines.
inline const QString MensagemBrincoAmbiguo =
    QStringLiteral("Operação não permitida! \rIdentificado mais de um brinco com o número "
                   "informado.\rInforme o brinco inteiro.");

// The ear-tag number to use for a code; only the ear-tag state (113)
// turns siglas and short numbers into numbers.
BrincoNormalizado normalizaBrinco(const QString &codigo, qint32 atalho, const TSiglaRastreabilidade &s,
                                  const ConsultasNumeroCurto &consultas);
// The same with the lookups on the database, for the company's purchases
// slaughtered on dataAbate and the lot idLote.
BrincoNormalizado normalizaBrinco(zanto::db::Connection &c, const QString &codigo, qint32 atalho,
                                  const TSiglaRastreabilidade &s, const QVariant &empresa,
                                  const QDateTime &dataAbate, const QVariant &idLote);

// What an RFID reader's packet says: long frames carry the tag from their
// 8th character; the tag is at most 15 characters.
QString normalizaRFID(const QString &lido);

// The lot's document of an ear tag, all null when there is none.
struct Documento {
    QVariant idDIA;
    QVariant sexo;
    QVariant meses;
    QVariant idRaca;
    QVariant descricaoRaca;
};
Documento leDocumento(zanto::db::Connection &c, const QString &numero, const QVariant &idLote);
// The document's data into the record's document.
void aplicaDocumento(TDia &dia, const Documento &d);
// The animal takes its document's sex, age and breed.
void animalDoDocumento(TRegistroAbate &r);

bool documentoAbatidoNaData(zanto::db::Connection &c, const QVariant &idDIA, const QDateTime &dataAbate);
// An ear tag (not a sigla identification) already slaughtered in the lot
// that day.
bool brincoAbatidoNoLote(zanto::db::Connection &c, const QString &numero, const QDateTime &dataAbate,
                         const QVariant &idLote);

// The pre-slaughter anomalies that count for the lot's destination.
struct PreAbate {
    struct Linha {
        QString motivo;
        QString resultado;
    };
    std::vector<Linha> linhas;
    QString descricao;     // every description, joined
    qint64 qtdeLinhas = 0; // rows before duplicates were dropped
};
std::optional<PreAbate> lePreAbate(zanto::db::Connection &c, const QVariant &idDIA,
                                   const QString &siglaDestino, const QVariant &idLote);
// The anomalies into the record: one item per row counted, filled from the
// start with the distinct rows.
void aplicaPreAbate(TAnomalia &a, const PreAbate &p);

// The message of an ear tag without a document that is not a repeat.
Mensagem mensagemSemDocumento(const QString &numero, const TSiglaRastreabilidade &s);

// The animal's pen registration, which wins over its document.
struct RegistroCurral {
    QVariant sexo;
    QVariant codigoIdade;
    QVariant meses;
    QVariant idRaca;
    QVariant idIdade;
    QVariant descricaoRaca;
};
std::optional<RegistroCurral> leRegistroCurral(zanto::db::Connection &c, const QString &numero,
                                               const QVariant &idLote);

// The state after an accepted ear tag: the badge when the station reads it
// and it is missing, else the sex; none when the state stays.
std::optional<qint32> atalhoAposBrinco(const TOperacao &o, const TParametros &p);

bool crachaAbatidoNaData(zanto::db::Connection &c, const QString &cracha, const QDateTime &dataAbate);
QString mensagemCrachaRepetido(const QDateTime &dataAbate);

bool rfidLidoNoLote(zanto::db::Connection &c, const QVariant &idLote, const QVariant &tag);

} // namespace pcr1::identificacao
