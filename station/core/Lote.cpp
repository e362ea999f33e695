/*
 * Fills the working record's lot fields from a lot row or clears them, builds the screen's lot
 * labels, and reads the schedule's lot, a lot again by key, its transit counts and its siglas.
 * Each read opens one Statement. leLoteEscala and recarregaLote both hand copiaLote a lambda over
 * their own query, so one copy serves either row, and each sets the lot key on its own terms.
 * aplicaSiglas keeps the sigla rules apart from carregaSiglas's read, and siglaDoAnimalAnterior
 * checks the previous ear tag against those siglas.
 */
#include "station/core/Lote.h"

#include "db/Statement.h"
#include "station/core/LoteQueries.h"

namespace pcr1::lote
{

using zanto::db::ParamType;
using zanto::db::Statement;

// Each column comes through campo, so the caller chooses the row. Only IMPRIMIR_ETIQUETA_COURO is
// converted, to a 32-bit integer; the rest stay variants as delivered, so a null column stays
// null.
void copiaLote(TRegistroAbate &r, const Campo &campo)
{
    r.idOrdemCompraGado = campo(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    r.ImprimirEtiquetaCouro = qint32(Valor::inteiro(campo(QStringLiteral("IMPRIMIR_ETIQUETA_COURO"))));
    r.numeroLoteAbate = campo(QStringLiteral("NUMERO_LOTE"));
    r.quantidadeCbLote = campo(QStringLiteral("QUANTIDADE_CABECAS"));
    r.quantidadeCbAbatidaLote = campo(QStringLiteral("QUANTIDADE_CABECAS_ABATIDAS"));
    r.sequenciaLote = campo(QStringLiteral("SEQUENCIA_LOTE"));
    // The station works with the destination the lot is downgraded to.
    r.destino.siglaDestinoAbate = campo(QStringLiteral("SIGLA_DESTINO_REBAIXADA"));
    // After the copy both destination siglas hold the downgraded one, and rotulos reads
    // siglaDestinoRebaixada.
    r.destino.siglaDestinoRebaixada = r.destino.siglaDestinoAbate;
    r.destino.exigenciaCronologia = campo(QStringLiteral("EXIGENCIA_CRONOLOGIA"));
    r.destino.mesMinimoCronologia = campo(QStringLiteral("MES_MININO_CRONOLOGIA"));
    r.destino.mesMaximoCronologia = campo(QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
    r.destino.motivoDesclassCronologia = campo(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA"));
    r.qtdeFemeaRecebimento = campo(QStringLiteral("QTDE_FEMEA"));
    r.qtdeMachoRecebimento = campo(QStringLiteral("QTDE_MACHO"));
}

// The destination is replaced by a default TDestino, so all six of its fields become null at once.
void limpaLote(TRegistroAbate &r)
{
    r.idOrdemCompraGado = QVariant();
    r.idLoteAbate = QVariant();
    r.numeroLoteAbate = QVariant();
    r.quantidadeCbLote = QVariant();
    r.sequenciaLote = QVariant();
    r.destino = TDestino();
    r.qtdeMachoRecebimento = QVariant();
    r.qtdeFemeaRecebimento = QVariant();
    r.ImprimirEtiquetaCouro = 0;
}

// A null key stays null, so the bound parameter is null. Any other value goes through
// Valor::numero, which matches the Float type the lot queries bind it as.
QVariant chaveLote(const QVariant &id)
{
    return id.isNull() ? QVariant() : QVariant(Valor::numero(id));
}

// The key is tested as text, so a null key and one that reads as empty both mean no lot.
bool selecionado(const TRegistroAbate &r)
{
    return !Valor::texto(r.idLoteAbate).isEmpty();
}

// With 12 of 40 heads slaughtered, the quantity label reads "12 - 40" (slaughtered first, then the
// total).
RotulosLote rotulos(bool selecionouLoteAbate, const TRegistroAbate &r)
{
    if (!selecionouLoteAbate)
        return {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    return {Valor::texto(r.sequenciaLote),
            Valor::texto(r.quantidadeCbAbatidaLote) + QStringLiteral(" - ") +
                Valor::texto(r.quantidadeCbLote),
            Valor::texto(r.destino.siglaDestinoRebaixada)};
}

bool siglaDoAnimalAnterior(const QString &vDIAOld, const TSiglaRastreabilidade &s)
{
    // No confirmation yet: nothing to carry over.
    if (vDIAOld.isEmpty())
        return false;
    // The comparison is exact text against each of the three siglas.
    return vDIAOld == s.SB || vDIAOld == s.NR || vDIAOld == s.SB_EX;
}

// A sigla named twice in the rows takes its last identification, and unknown siglas are ignored.
// For example, the rows {("SB","X1")} set SB to "X1" and leave NR and SB_EX as they were, not at
// their defaults.
void aplicaSiglas(TSiglaRastreabilidade &s, const std::vector<std::pair<QString, QString>> &linhas)
{
    if (linhas.empty()) {
        s.NR = QStringLiteral("NR");
        s.SB = QStringLiteral("SB");
        s.SB_EX = QStringLiteral("SB-EX");
        return;
    }
    for (const auto &[sigla, identificacao] : linhas) {
        if (sigla == QLatin1String("NR"))
            s.NR = identificacao;
        else if (sigla == QLatin1String("SB"))
            s.SB = identificacao;
        else if (sigla == QLatin1String("SB-EX"))
            s.SB_EX = identificacao;
    }
}

bool leLoteEscala(zanto::db::Connection &c, const TParametros &p, const QDateTime &dataAbate,
                  TRegistroAbate &r)
{
    Statement q(c, consultas::Q_LoteAbateAutomaticoEscala);
    q.bindText(QStringLiteral("EMPRESA"), Valor::texto(p.defaultCompany));
    q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate);
    // EMPRESA is bound as text, but EMPRESA_SEQUENCIA as an integer. It carries the company only
    // when tipo_sequencia_abate is "E", and 0 otherwise.
    q.bindInteger(QStringLiteral("EMPRESA_SEQUENCIA"),
                  Valor::igual(p.tipo_sequencia_abate, QStringLiteral("E")) ? Valor::inteiro(p.defaultCompany)
                                                                            : 0);
    q.open();
    // Only the first row is used. With no row the key is cleared too, so selecionado turns false.
    if (q.eof()) {
        limpaLote(r);
        return false;
    }
    copiaLote(r, [&q](const QString &nome) { return q.field(nome); });
    // The key is set only here, from the same row as the copied fields.
    r.idLoteAbate = q.field(QStringLiteral("ID_LOTE_ABATE"));
    return true;
}

void recarregaLote(zanto::db::Connection &c, TRegistroAbate &r)
{
    Statement q(c, consultas::Q_LoteAbate);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, chaveLote(r.idLoteAbate));
    q.open();
    copiaLote(r, [&q](const QString &nome) { return q.field(nome); });
    // The copy already set this sigla. It is set again as Valor::texto of the abate sigla, so it
    // holds text rather than the column's variant.
    r.destino.siglaDestinoRebaixada = Valor::texto(r.destino.siglaDestinoAbate);
}

// One row is read. The sex totals become 32-bit integers and QUANTIDADE_DIA a double, while the
// ten age-band counts stay variants.
TGta leQuantidadesGta(zanto::db::Connection &c, const QVariant &idLoteAbate)
{
    Statement q(c, consultas::Q_Gta);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, chaveLote(idLoteAbate));
    q.open();
    TGta g;
    g.qtdMacho = qint32(Valor::inteiro(q.field(QStringLiteral("QTD_MACHO"))));
    g.qtdFemea = qint32(Valor::inteiro(q.field(QStringLiteral("QTD_FEMEA"))));
    g.faixa1_m = q.field(QStringLiteral("FAIXA1_M"));
    g.faixa2_m = q.field(QStringLiteral("FAIXA2_M"));
    g.faixa3_m = q.field(QStringLiteral("FAIXA3_M"));
    g.faixa4_m = q.field(QStringLiteral("FAIXA4_M"));
    g.faixa5_m = q.field(QStringLiteral("FAIXA5_M"));
    g.faixa1_f = q.field(QStringLiteral("FAIXA1_F"));
    g.faixa2_f = q.field(QStringLiteral("FAIXA2_F"));
    g.faixa3_f = q.field(QStringLiteral("FAIXA3_F"));
    g.faixa4_f = q.field(QStringLiteral("FAIXA4_F"));
    g.faixa5_f = q.field(QStringLiteral("FAIXA5_F"));
    g.qtdDIAGTA = Valor::numero(q.field(QStringLiteral("QUANTIDADE_DIA")));
    return g;
}

void carregaSiglas(zanto::db::Connection &c, double idLoteAbate, TSiglaRastreabilidade &s)
{
    Statement q(c, consultas::Q_SiglaRastreabilidade);
    q.bindFloat(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();
    std::vector<std::pair<QString, QString>> linhas;
    // Every row is collected in query order before the siglas are applied. So the defaults come
    // only when the lot has no sigla rows at all, and a later row of the same sigla wins.
    for (; !q.eof(); q.next())
        linhas.emplace_back(Valor::texto(q.field(QStringLiteral("SIGLA"))),
                            Valor::texto(q.field(QStringLiteral("IDENTIFICACAO_SIGLA"))));
    aplicaSiglas(s, linhas);
}

} // namespace pcr1::lote
