// The lot's, the sequence's and the animal's decisions, without a window
// or a database.

#include "station/core/Animal.h"
#include "station/core/Lote.h"
#include "station/core/Sequencia.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;

// A lot's row as the lot queries give it.
lote::Campo linhaDeLote(const QVariantMap &colunas)
{
    // The lambda holds its own copy of the map, so the reader outlives the temporary argument; a
    // column not in the map reads as an invalid QVariant.
    return [colunas](const QString &nome) { return colunas.value(nome); };
}

TEST(Lote, CopiaALinhaComODestinoRebaixado)
{
    TRegistroAbate r;
    r.idLoteAbate = 7; // each routine decides how a key reads
    // The row carries no lot-key column, so the key set just above must come through the copy
    // unchanged.
    lote::copiaLote(r, linhaDeLote({{u"ID_ORDEM_COMPRA_GADO"_s, 1001},
                                    {u"IMPRIMIR_ETIQUETA_COURO"_s, QVariant::fromValue<qint8>(1)},
                                    {u"NUMERO_LOTE"_s, 4711},
                                    {u"QUANTIDADE_CABECAS"_s, 15},
                                    {u"QUANTIDADE_CABECAS_ABATIDAS"_s, 2},
                                    {u"SEQUENCIA_LOTE"_s, 3},
                                    {u"SIGLA_DESTINO"_s, u"UE"_s},
                                    {u"SIGLA_DESTINO_REBAIXADA"_s, u"LISTA"_s},
                                    {u"EXIGENCIA_CRONOLOGIA"_s, 1},
                                    {u"MES_MININO_CRONOLOGIA"_s, QVariant()},
                                    {u"MES_MAXIMO_CRONOLOGIA"_s, 30},
                                    {u"MOTIVO_DESCLASS_CRONOLOGIA"_s, u"CRONO"_s},
                                    {u"QTDE_FEMEA"_s, 5},
                                    {u"QTDE_MACHO"_s, 10}}));
    EXPECT_EQ(r.idLoteAbate, 7);
    EXPECT_EQ(r.idOrdemCompraGado, 1001);
    // The flag arrives as a qint8, and the check is that its numeric value 1 is kept.
    EXPECT_EQ(r.ImprimirEtiquetaCouro, 1) << "an 8-bit number, not a character";
    EXPECT_EQ(r.numeroLoteAbate, 4711);
    EXPECT_EQ(r.quantidadeCbLote, 15);
    EXPECT_EQ(r.quantidadeCbAbatidaLote, 2);
    EXPECT_EQ(r.sequenciaLote, 3);
    // The destination sigla is taken from SIGLA_DESTINO_REBAIXADA ("LISTA") and not from
    // SIGLA_DESTINO ("UE"), so both destination fields end up equal.
    EXPECT_EQ(r.destino.siglaDestinoAbate, u"LISTA"_s) << "the station works with the downgraded destination";
    EXPECT_EQ(r.destino.siglaDestinoRebaixada, u"LISTA"_s);
    EXPECT_EQ(r.destino.exigenciaCronologia, 1);
    // A null month in the row stays null in the record; it does not become 0.
    EXPECT_TRUE(r.destino.mesMinimoCronologia.isNull());
    EXPECT_EQ(r.destino.mesMaximoCronologia, 30);
    EXPECT_EQ(r.destino.motivoDesclassCronologia, u"CRONO"_s);
    EXPECT_EQ(r.qtdeFemeaRecebimento, 5);
    EXPECT_EQ(r.qtdeMachoRecebimento, 10);

    // limpaLote puts the lot's fields back to null and the print flag to 0. The slaughtered count
    // survives, as the last check shows.
    lote::limpaLote(r);
    EXPECT_TRUE(r.idLoteAbate.isNull());
    EXPECT_TRUE(r.idOrdemCompraGado.isNull());
    EXPECT_TRUE(r.destino.siglaDestinoAbate.isNull());
    EXPECT_TRUE(r.qtdeMachoRecebimento.isNull());
    EXPECT_EQ(r.ImprimirEtiquetaCouro, 0);
    EXPECT_EQ(r.quantidadeCbAbatidaLote, 2) << "the slaughtered count is not the lot's to clear";
}

TEST(Lote, RotulosESelecao)
{
    TRegistroAbate r;
    r.sequenciaLote = 3;
    r.quantidadeCbAbatidaLote = 2;
    r.quantidadeCbLote = 15;
    r.destino.siglaDestinoRebaixada = u"LISTA"_s;
    // With a lot chosen, the labels are the sequence, "slaughtered - heads" (2 of 15 gives "2 -
    // 15") and the downgraded destination. Without a lot, every label is "?".
    EXPECT_EQ(lote::rotulos(true, r), (lote::RotulosLote{u"3"_s, u"2 - 15"_s, u"LISTA"_s}));
    EXPECT_EQ(lote::rotulos(false, r), (lote::RotulosLote{u"?"_s, u"?"_s, u"?"_s}));

    // selecionado goes by whether the key is null, not by its value: a fresh record is unselected,
    // and both 0 and 501.0 count as selected.
    EXPECT_FALSE(lote::selecionado(r));
    r.idLoteAbate = 0; // a chosen row without a key
    EXPECT_TRUE(lote::selecionado(r));
    r.idLoteAbate = 501.0;
    EXPECT_TRUE(lote::selecionado(r));
    // chaveLote keeps a null key null and turns a text key into a double, so "501" becomes 501.0.
    EXPECT_EQ(lote::chaveLote(QVariant()), QVariant());
    EXPECT_EQ(lote::chaveLote(u"501"_s).typeId(), QMetaType::Double);
    EXPECT_EQ(lote::chaveLote(u"501"_s).toDouble(), 501.0);
}

TEST(Lote, SiglasDoDestino)
{
    TSiglaRastreabilidade s{u"velho-NR"_s, u"velho-SB"_s, u"velho-SBEX"_s};
    // Each row pairs a sigla name with its value. The row named OUTRA matches none of the three
    // and is ignored, and the sigla with no row keeps its old value.
    lote::aplicaSiglas(s, {{u"NR"_s, u"999990"_s}, {u"SB-EX"_s, u"999991"_s}, {u"OUTRA"_s, u"1"_s}});
    EXPECT_EQ(s.NR, u"999990"_s);
    EXPECT_EQ(s.SB, u"velho-SB"_s) << "a sigla missing from the rows keeps its value";
    EXPECT_EQ(s.SB_EX, u"999991"_s);

    // With no rows at all, each sigla falls back to its own name. This differs from the partial
    // case above, where a sigla without a row keeps its value.
    lote::aplicaSiglas(s, {});
    EXPECT_EQ(s.NR, u"NR"_s);
    EXPECT_EQ(s.SB, u"SB"_s);
    EXPECT_EQ(s.SB_EX, u"SB-EX"_s);

    // The check is true when the previous ear tag equals one of the three current siglas; a real
    // ear-tag number matches none of them.
    EXPECT_FALSE(lote::siglaDoAnimalAnterior(QString(), s)) << "no confirmation yet";
    EXPECT_TRUE(lote::siglaDoAnimalAnterior(u"SB-EX"_s, s));
    EXPECT_TRUE(lote::siglaDoAnimalAnterior(u"NR"_s, s));
    EXPECT_FALSE(lote::siglaDoAnimalAnterior(u"105350012345678"_s, s));
    // An empty sigla never matches an empty previous ear tag.
    s.SB.clear();
    EXPECT_FALSE(lote::siglaDoAnimalAnterior(QString(), s));
}

TEST(Sequencia, DentroDoLoteOuDoDia)
{
    const struct {
        QVariant busca;
        QVariant tipo;
        bool noLote;
        qint64 empresa;
    } casos[] = {
        {u"S"_s, u"E"_s, true, 12},      {1, u"E"_s, true, 12},      {u"N"_s, u"E"_s, false, 12},
        {QVariant(), u"E"_s, false, 12}, {u"S"_s, u"G"_s, false, 0}, {u"S"_s, QVariant(), false, 0},
    };
    // With type "E", the flag "S" or the number 1 turns on numbering within the lot, and the
    // sequence's company is defaultCompany (12). Any other type, or a null one, gives company 0
    // and never per-lot numbering, whatever the flag is.
    for (const auto &c : casos) {
        // The trace names the case's flag and type, so a failure inside the loop shows which case
        // failed.
        SCOPED_TRACE(c.busca.toString().toStdString() + " " + c.tipo.toString().toStdString());
        TParametros p;
        p.defaultCompany = 12;
        p.buscaSequenciaRastreabilidade = c.busca;
        p.tipo_sequencia_abate = c.tipo;
        EXPECT_EQ(sequencia::noLote(p), c.noLote);
        EXPECT_EQ(sequencia::empresaDaSequencia(p), c.empresa);
    }
}

TEST(Sequencia, ProximoNumero)
{
    // Lots of 10, 20 and 5 heads own 1-10, 11-30 and 31-35: a lot without
    // records starts at its range, then goes on from its own highest.
    EXPECT_EQ(sequencia::proximaNoLote(0, 11), 11);
    // The first argument is the lot's highest number so far and the second is the start of its
    // range. The range start is used only when the highest is 0; otherwise the result is the
    // highest plus one (14 gives 15).
    EXPECT_EQ(sequencia::proximaNoLote(14, 11), 15);
    EXPECT_EQ(sequencia::proximaNoLote(40, 11), 41) << "whatever numbers other lots used";
    EXPECT_EQ(sequencia::proximaNoLote(0, 0), 0) << "a lot missing from the day's orders";
    // proximaDoDia numbers from 1: no maximum for the day, or a maximum of 0, both give 1;
    // otherwise the result is the maximum plus one.
    EXPECT_EQ(sequencia::proximaDoDia(std::nullopt), 1);
    EXPECT_EQ(sequencia::proximaDoDia(0), 1);
    EXPECT_EQ(sequencia::proximaDoDia(30), 31);

    // The value is accepted as text or as a number. Only these cases are fixed: 5860 gives true,
    // while 1058 and null give false.
    EXPECT_TRUE(sequencia::sequenciaNoLugarDoBrinco(u"5860"_s));
    EXPECT_TRUE(sequencia::sequenciaNoLugarDoBrinco(5860));
    EXPECT_FALSE(sequencia::sequenciaNoLugarDoBrinco(1058));
    EXPECT_FALSE(sequencia::sequenciaNoLugarDoBrinco(QVariant()));
}

TEST(Animal, LimpaMantemOsAtributosDepoisDeUmaSigla)
{
    const struct {
        bool siglaAnterior;
        QVariant limpaBrinco;
        bool limpaAtributos;
    } casos[] = {
        {false, QVariant(), true}, {true, QVariant(), false}, {true, 0, false},
        {true, 1, true},           {false, 1, true},
    };
    // After a sigla, the attributes are kept only when the first-point clear flag is null or 0.
    // With the flag at 1, or after a plain ear tag, they are always cleared.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.siglaAnterior) + " " + c.limpaBrinco.toString().toStdString());
        TParametros p;
        p.limpa_brinco_primeiro_ponto = c.limpaBrinco;
        TRegistroAbate r;
        // Every kind of value is filled in first, so each reset below can be seen on its own.
        r.idRegistroAbate = 9;
        r.numeroBrinco = u"999990"_s;
        r.sexo.value = u"M"_s;
        r.raca.idRaca = 1;
        r.DIA.idDIA = 800;
        r.DIA.idade.meses = 30;
        r.tagRFID = u"982000123456789"_s;
        r.anomalias.sexo = {u"S#D.I.A."_s, true, true, {}};
        r.anomalias.desclassificadoCanaleta = true;
        TOperacao o;
        o.leuBrinco = true;
        o.erroLeituraRFID = true;

        // The return value tells whether the attributes were cleared, and it matches what happened
        // to the ear tag, sex, breed and age.
        EXPECT_EQ(animal::limpaAnimal(r, o, p, c.siglaAnterior), c.limpaAtributos);
        // The record id and the document id are cleared in every case; only the attributes follow
        // the sigla rule.
        EXPECT_TRUE(r.idRegistroAbate.isNull());
        EXPECT_TRUE(r.DIA.idDIA.isNull());
        EXPECT_EQ(r.numeroBrinco.isNull(), c.limpaAtributos);
        EXPECT_EQ(r.sexo.value.isNull(), c.limpaAtributos);
        EXPECT_EQ(r.raca.idRaca.isNull(), c.limpaAtributos);
        EXPECT_EQ(r.DIA.idade.meses.isNull(), c.limpaAtributos);
        EXPECT_FALSE(r.anomalias.sexo.desclassificado);
        EXPECT_TRUE(r.anomalias.sexo.validar) << "the destination's rule stays with the lot";
        EXPECT_FALSE(r.anomalias.desclassificadoCanaleta);
        EXPECT_FALSE(o.leuBrinco);
        EXPECT_EQ(r.tagRFID, u"982000123456789"_s) << "the RFID tag has its own reset";
        EXPECT_TRUE(o.erroLeituraRFID);

        // limpaRFID is the separate reset: it clears the tag and the read-error flag.
        animal::limpaRFID(r, o);
        EXPECT_TRUE(r.tagRFID.isNull());
        EXPECT_FALSE(o.erroLeituraRFID);
    }
}

// The destination's rules as a table: destination -> motive -> disqualifies.
animal::Desclassifica regrasDe(std::map<std::pair<QString, QString>, bool> regras, int *consultas = nullptr)
{
    // A destination-motive pair with no rule gives nullopt, and the validation then treats that
    // motive as not counting. The optional counter records every lookup.
    return [regras, consultas](const QString &destino, const QString &motivo) -> std::optional<bool> {
        if (consultas)
            ++*consultas;
        const auto it = regras.find({destino, motivo});
        return it == regras.end() ? std::nullopt : std::optional<bool>(it->second);
    };
}

TEST(Animal, AnomaliasQueContamNoDestino)
{
    TAnomalia a;
    // defineMotivos sets the sigla each anomaly is looked up by in the destination's rules.
    animal::defineMotivos(a);
    EXPECT_EQ(a.DIA.siglaMotivo, u"B#D.I.A."_s);
    EXPECT_EQ(a.sexo.siglaMotivo, u"S#D.I.A."_s);
    EXPECT_EQ(a.idade.siglaMotivo, u"I#D.I.A."_s);
    EXPECT_EQ(a.raca.siglaMotivo, u"R#D.I.A."_s);
    EXPECT_EQ(a.sexoRecebimento.siglaMotivo, u"S#RECEB"_s);

    TDestino ue;
    ue.siglaDestinoAbate = u"UE"_s;
    ue.motivoDesclassCronologia = u"CRONO"_s;
    // UE disqualifies on the document, sex and chronology motives. It has a non-disqualifying rule
    // for breed and no rule for age or for sex at reception.
    const auto regras = regrasDe({{{u"UE"_s, u"B#D.I.A."_s}, true},
                                  {{u"UE"_s, u"S#D.I.A."_s}, true},
                                  {{u"UE"_s, u"R#D.I.A."_s}, false},
                                  {{u"UE"_s, u"CRONO"_s}, true}});
    a.idade.validar = true; // left from an earlier lot
    // An anomaly's validar becomes true only when a rule exists and says the motive disqualifies.
    // Because the document motive counts, the classification form is DIA.
    animal::validaAnomalias(a, ue, true, regras);
    EXPECT_TRUE(a.validarPreAbate);
    EXPECT_TRUE(a.DIA.validar);
    EXPECT_TRUE(a.sexo.validar);
    EXPECT_FALSE(a.sexoRecebimento.validar) << "no rule for the motive";
    EXPECT_FALSE(a.idade.validar) << "cleared at every validation";
    EXPECT_FALSE(a.raca.validar) << "a rule that does not disqualify";
    EXPECT_TRUE(a.cronologia.validar);
    EXPECT_EQ(a.formaClassificacao, u"DIA"_s);

    // Without the document rule the destination judges by the transit
    // documents; without a chronology motive the chronology is not asked.
    TDestino lista;
    lista.siglaDestinoAbate = u"LISTA"_s;
    int consultas = 0;
    // LISTA has only the sex rule. There are five lookups, one fewer than for UE, because the
    // chronology is not asked without a chronology motive.
    animal::validaAnomalias(a, lista, true, regrasDe({{{u"LISTA"_s, u"S#D.I.A."_s}, true}}, &consultas));
    EXPECT_FALSE(a.DIA.validar);
    EXPECT_TRUE(a.sexo.validar);
    EXPECT_FALSE(a.cronologia.validar);
    // With no disqualifying document rule, the form falls back to GTA.
    EXPECT_EQ(a.formaClassificacao, u"GTA"_s);
    EXPECT_EQ(consultas, 5);

    // No lot, or a lot without a destination: nothing is asked, nothing counts.
    for (const bool selecionou : {false, true}) {
        consultas = 0;
        // When nothing is selected the UE destination is used; when a lot is selected an empty
        // destination is used. Both ask nothing and clear the flags left by the run above.
        animal::validaAnomalias(a, selecionou ? TDestino() : ue, selecionou, regrasDe({}, &consultas));
        EXPECT_EQ(consultas, 0);
        EXPECT_FALSE(a.sexo.validar);
        EXPECT_EQ(a.formaClassificacao, u"GTA"_s);
    }
}

} // namespace
} // namespace pcr1::test
