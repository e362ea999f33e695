#pragma once

#include "station/core/Records.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace zanto::db
{
class Connection;
}

// The carcass attributes: the checks of sex, age and breed against the
// animal's document, its transit documents and its reception, with the
// destination's rules deciding what counts; and the reads behind them.
namespace pcr1::atributos
{

// Mode 2 compares the entries with the documents; any other mode toggles
// the attribute's disqualification at each entry.
bool modoComparacao(const TParametros &p);

// The lot's slaughter records of every date, by sex.
struct Abatidos {
    qint64 machos = 0;
    qint64 femeas = 0;
};
Abatidos leAbatidos(zanto::db::Connection &c, const QVariant &idLote);

// The animal would exceed the heads of its sex that the quota allows
// ("M" or "F"; any other sex never exceeds).
bool excedeCota(const QString &sexo, const QVariant &cotaMachos, const QVariant &cotaFemeas,
                const Abatidos &a);

// The sex check: the sex's flag by the mode and the destination's way of
// judging, and for an animal without a document the reception quota.
// The counts are read only when a rule needs them.
void verificaSexo(TRegistroAbate &r, const TParametros &p, const QString &sexo,
                  const std::function<Abatidos()> &abatidos);

struct FaixaIdade {
    QVariant idIdade;
    QVariant codigo;
    QVariant mesesInicio;
    QVariant mesesFim;
};
std::optional<FaixaIdade> faixaPorMeses(zanto::db::Connection &c, const QVariant &meses);
// The band of a typed code; none for a code that is not a number.
std::optional<FaixaIdade> faixaPorCodigo(zanto::db::Connection &c, const QString &codigo);
bool codigoIdadeExiste(zanto::db::Connection &c, const QString &codigo);

// The age lookup's result into the animal's age: the code as typed (null
// when blank) and the band's key and limits (null when none).
void aplicaFaixa(TIdade &idade, const QString &codigo, const std::optional<FaixaIdade> &faixa);

// The age's flag by the mode, the tolerance and the document's band, and
// the chronology of the lot's destination.
void verificaIdade(TRegistroAbate &r, const TParametros &p);

// The breed's flag by the mode and the document's breed.
void verificaRaca(TRegistroAbate &r, const TParametros &p, const QVariant &idRaca, const QVariant &descricao);

// The genders a band and a species allow (0 for any of either).
std::vector<qint64> generosPermitidos(zanto::db::Connection &c, const QVariant &idIdade,
                                      const QVariant &especie);

// The breed's slaughter line, or the standard one; none when neither.
std::optional<QVariant> linhaAbate(zanto::db::Connection &c, const QVariant &idRaca);

} // namespace pcr1::atributos
