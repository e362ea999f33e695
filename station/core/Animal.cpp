/*
 * Resets the animal record between registrations and decides which anomalies count for the lot's
 * destination. limpaAnimal and limpaRFID clear the record and the operation flags for the next
 * animal. defineMotivos writes the motive codes of the station's own checks. validaAnomalias asks
 * a rule lookup, either injected or backed by the database through desclassificaNoDestino, which
 * of those motives the destination disqualifies for. It also sets whether the animal is judged by
 * its own document or by its transit documents.
 */
#include "station/core/Animal.h"

#include "db/Statement.h"
#include "station/core/LoteQueries.h"

namespace pcr1::animal
{

bool limpaAnimal(TRegistroAbate &r, TOperacao &o, const TParametros &p, bool siglaAnterior)
{
    // The record's keys and result are cleared for every animal, whatever the sigla rule says.
    r.idRegistroAbate = QVariant();
    r.resultadoClassificacao = QVariant();
    r.idLinhaAbate = QVariant();

    // Example: after a sigla, with limpa_brinco_primeiro_ponto 0, the ear tag, sex, age and breed
    // stay and false is returned. With the flag at 1, or with no sigla before, they are cleared
    // and true is returned.
    const bool limpaAtributos = !siglaAnterior || Valor::igual(p.limpa_brinco_primeiro_ponto, 1);
    if (limpaAtributos) {
        r.numeroBrinco = QVariant();
        r.sexo = TSexo();
        r.idade = TIdade();
        r.raca = TRaca();
        r.DIA.sexo = TSexo();
        r.DIA.idade.idFaixa = QVariant();
        r.DIA.idade.codigoFaixa = QVariant();
        r.DIA.idade.meses = QVariant();
        r.DIA.Raca = TRaca();
    }

    // The document key and all disqualification flags are cleared every time, so no anomaly
    // carries over to the next animal.
    r.DIA.idDIA = QVariant();
    TAnomalia &a = r.anomalias;
    for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento})
        item->desclassificado = false;
    a.desclassificadoPreAbate = false;
    a.desclassificadoCanaleta = false;
    o.leuBrinco = false;
    return limpaAtributos;
}

void limpaRFID(TRegistroAbate &r, TOperacao &o)
{
    r.tagRFID = QVariant();
    o.erroLeituraRFID = false;
}

void defineMotivos(TAnomalia &a)
{
    a.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    a.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    a.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    a.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    a.sexoRecebimento.siglaMotivo = QStringLiteral("S#RECEB");
}

void validaAnomalias(TAnomalia &a, const TDestino &destino, bool selecionouLoteAbate,
                     const Desclassifica &desclassifica)
{
    // Every item's validar starts false, so without a selected lot or a destination sigla no
    // per-motive anomaly counts. Only the pre-slaughter check stays on.
    a.validarPreAbate = true;
    for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento})
        item->validar = false;

    const QString sigla = Valor::texto(destino.siglaDestinoAbate);
    if (selecionouLoteAbate && !sigla.isEmpty()) {
        // A motive without a rule at the destination keeps its item as it is.
        const auto valida = [&](TAnomaliaItem &item, const QString &motivo) {
            // No row for the motive leaves validar false, as it was set above.
            if (const std::optional<bool> regra = desclassifica(sigla, motivo))
                item.validar = *regra;
        };
        valida(a.DIA, a.DIA.siglaMotivo);
        valida(a.sexo, a.sexo.siglaMotivo);
        valida(a.sexoRecebimento, a.sexoRecebimento.siglaMotivo);
        valida(a.idade, a.idade.siglaMotivo);
        valida(a.raca, a.raca.siglaMotivo);
        const QString cronologia = Valor::texto(destino.motivoDesclassCronologia);
        // Chronology is checked only when the destination names its own motive for it.
        if (!cronologia.isEmpty())
            valida(a.cronologia, cronologia);
    }
    // The destination judges the animal by its own document, or by the
    // counts of its transit documents.
    a.formaClassificacao = a.DIA.validar ? QStringLiteral("DIA") : QStringLiteral("GTA");
}

std::optional<bool> desclassificaNoDestino(zanto::db::Connection &c, const QString &destino,
                                           const QString &motivo)
{
    zanto::db::Statement q(c, consultas::Q_MotivoDesclassifica);
    q.bindText(QStringLiteral("sigla_destino"), destino);
    q.bindText(QStringLiteral("sigla_motivo"), motivo);
    q.open();
    // Only the first matching row is read. A DESCLASSIFICA of 1 gives true and any other value
    // gives false.
    if (q.eof())
        return std::nullopt;
    return Valor::igual(q.field(QStringLiteral("DESCLASSIFICA")), 1);
}

void validaAnomalias(zanto::db::Connection &c, TAnomalia &a, const TDestino &destino,
                     bool selecionouLoteAbate)
{
    validaAnomalias(a, destino, selecionouLoteAbate, [&c](const QString &sigla, const QString &motivo) {
        return desclassificaNoDestino(c, sigla, motivo);
    });
}

} // namespace pcr1::animal
