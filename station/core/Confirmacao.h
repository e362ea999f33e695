#pragma once

#include "station/core/Identificacao.h"
#include "station/core/Records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// The confirmation's decisions: what must have been entered before an
// animal becomes a slaughter record, its classification code, the badge
// text stored, and the anomaly history rows the record gets.
namespace pcr1::confirmacao
{

// What the checks ask of the database.
struct ConsultasVerificacao {
    // A weighing class of the company for the gender exists.
    std::function<bool(const QVariant &especie)> classificacaoPesagem;
    // The gender's sex as text (empty when null); none when the gender has
    // no row.
    std::function<std::optional<QString>(const QVariant &especie)> sexoDoGenero;
    // An age band has this code.
    std::function<bool(const QString &codigo)> codigoIdadeExiste;
};

// The first check that fails: its message (none keeps the message label's
// text), colour and the state to highlight.
struct Recusa {
    std::optional<QString> mensagem;
    identificacao::Cor cor = identificacao::Cor::Branco;
    qint32 atalho = 0;

    bool operator==(const Recusa &) const = default;
};

// Checks 2 to 11 in their order (the RFID tag's repeat is the station's
// own check, run before these); none when the animal may be written.
// textoIdade is the age field's text.
std::optional<Recusa> verifica(const TOperacao &o, const TParametros &p, const TRegistroAbate &r,
                               const QString &textoIdade, const ConsultasVerificacao &consultas);
// The same with the lookups on the database.
std::optional<Recusa> verifica(zanto::db::Connection &c, const TOperacao &o, const TParametros &p,
                               const TRegistroAbate &r, const QString &textoIdade);

// "NR" for animals without a tag that are not traced, "EX" exportable,
// "NE" disqualified by a counting anomaly.
QString codigoClassificacao(const TRegistroAbate &r, const TSiglaRastreabilidade &s);

// The badge stored: under the label method with the badge read here, the
// slaughter sequence with at least four digits; otherwise the badge read.
QVariant crachaGravado(const TParametros &p, const TRegistroAbate &r);

// One row of the anomaly history.
struct LinhaHistorico {
    QString resultado;
    QString motivo;
    QString pontoControle;

    bool operator==(const LinhaHistorico &) const = default;
};

// Whether a motive disqualifies animals of the destination; none when the
// destination has no rule for it.
using RegraMotivo = std::function<std::optional<bool>(const QString &motivo)>;

// The history rows of a record, in the order they are written; motivos are
// the line's marked disqualification motives, in list order.
std::vector<LinhaHistorico> historico(const TRegistroAbate &r, const TSiglaRastreabilidade &s,
                                      const QStringList &motivosMarcados, const RegraMotivo &regra);

// A sequence as the repeated-document message shows it: three characters,
// zero-padded, a longer one cut.
QString sequenciaTresCaracteres(qint64 sequencia);

// The writes, inside the caller's transaction.

// The document's record of the day, as its sequence in three characters;
// none when it has none (or there is no document).
std::optional<QString> documentoRegistrado(zanto::db::Connection &c, const QVariant &idDIA,
                                           const QDateTime &dataAbate);
// Whether the lot's pens are empty by the records written so far, by
// this station or another: counts read at the lot's choice grow stale while
// two stations work the same lot.
bool loteEsgotado(zanto::db::Connection &c, const TRegistroAbate &r);
// The slaughter record, every column bound by its type; a null value is
// SQL NULL.
void insereRegistro(zanto::db::Connection &c, const TRegistroAbate &r, const TParametros &p,
                    const QDateTime &dataAbate, qint32 brincoManual);
// The history rows through the writer that keeps one row per record,
// motive and control point.
void gravaHistorico(zanto::db::Connection &c, const QVariant &idRegistroAbate,
                    const std::vector<LinhaHistorico> &linhas);

} // namespace pcr1::confirmacao
