// The confirmation at the station: the record and its history written in
// one transaction, the refusals, the repeated document and the next animal.

#include "LeituraFixture.h"

#include "session/SerialTestSupport.h"
#include "station/core/Confirmacao.h"
#include "station/turno/Turno.h"

namespace pcr1::test
{
namespace
{

class Confirmacao : public LeituraFixture
{
protected:
    void SetUp() override
    {
        LeituraFixture::SetUp();
        parametro(u"INFORMA_GENERO_PRIMEIRO_PONTO"_s, 0);
        parametro(u"INFORMAR_VEICULO_PONTO1"_s, 0);
    }
};

TEST_F(Confirmacao, RecordAndHistoryThenTheNextAnimal)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"105350012345678"_s);
    ASSERT_TRUE(f.operacaoTela.leuBrinco);

    // A refusal first: the badge is missing.
    le(u"900000"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Informe o CRACHÁ para poder CONFIRMAR!"_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F4);
    EXPECT_TRUE(linhas(u"SELECT * FROM ZANTO_PEC.REGISTRO_ABATE"_s).isEmpty());

    le(u"C-77"_s);
    ASSERT_TRUE(f.operacaoTela.leuCracha);
    // Female against a male document: the destination judges by the
    // transit documents' counts, which the female fits.
    le(u"S2"_s);
    EXPECT_FALSE(f.RegistroAbate.anomalias.sexo.desclassificado);
    tecla(Qt::Key_F12);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F2) << "ready for the next animal";

    const auto registros =
        linhas(u"SELECT NUMERO_BRINCO, CRACHA, ID_DIA, ID_LOTE_ABATE, SEQUENCIA_ABATE, SEXO, ID_IDADE, "
               u"IDADE_MESES, RESULTADO_CLASSIFICACAO, MANUAL, CODIGO_EMPRESA, ID_RACA, TAG_RFID, DATA_ABATE "
               u"FROM ZANTO_PEC.REGISTRO_ABATE"_s);
    ASSERT_EQ(registros.size(), 1);
    const QVariantList &reg = registros[0];
    EXPECT_EQ(reg[0], u"105350012345678"_s);
    EXPECT_EQ(reg[1], u"C-77"_s);
    EXPECT_EQ(reg[2].toInt(), 801);
    EXPECT_EQ(reg[3].toInt(), 501);
    EXPECT_EQ(reg[4].toInt(), 1);
    EXPECT_EQ(reg[5], u"F"_s);
    EXPECT_EQ(reg[6].toInt(), 2);
    EXPECT_EQ(reg[7].toInt(), 20);
    EXPECT_EQ(reg[8], u"EX"_s);
    EXPECT_EQ(reg[9].toInt(), 0) << "read, not typed";
    EXPECT_EQ(reg[10].toInt(), kEmpresa);
    EXPECT_TRUE(reg[11].isNull());
    EXPECT_TRUE(reg[12].isNull());
    EXPECT_EQ(reg[13].toDateTime().date(), kHoje);

    // The same document again that day: refused with its sequence.
    tecla(Qt::Key_F2);
    le(u"105350012345678"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Brinco já foi lido"_s);
    f.operacaoTela.leuBrinco = true;
    f.operacaoTela.leuCracha = true;
    f.RegistroAbate.numeroCracha = u"C-78"_s;
    le(u"900000"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Atenção! Brinco já registrado na sequência 001"_s);
    EXPECT_EQ(f.lblMensagemTecnica->text(), u"Mensagem Técnica:  "_s);
    EXPECT_EQ(linhas(u"SELECT * FROM ZANTO_PEC.REGISTRO_ABATE"_s).size(), 1);
}

TEST_F(Confirmacao, AnimalWithoutTagKeepsTheDaysRecordsApartAndHistoryOnce)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"999990"_s); // the lot's NR identification
    ASSERT_TRUE(f.operacaoTela.leuBrinco);
    le(u"C-1"_s);
    le(u"S1"_s);
    f.edtIdade->setText(u"2"_s);
    le(u"I2"_s);
    le(u"900000"_s);
    ASSERT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_EQ(linhas(u"SELECT RESULTADO_CLASSIFICACAO FROM ZANTO_PEC.REGISTRO_ABATE"_s),
              (QList<QVariantList>{{u"NR"_s}}));

    // The history writer keeps one row per record, motive and point.
    const QVariant id = linhas(u"SELECT ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE"_s)[0][0];
    const std::vector<confirmacao::LinhaHistorico> duas{
        {u"NE"_s, u"X1"_s, u""_s}, {u"NE"_s, u"X1"_s, u"CAL"_s}, {u"NE"_s, u"X1"_s, u"CUR"_s}};
    confirmacao::gravaHistorico(conexao(), id, duas);
    EXPECT_EQ(linhas(u"SELECT MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE FROM ZANTO_PEC.HISTORICO_ANOMALIA "
                     u"ORDER BY PONTO_CONTROLE"_s),
              (QList<QVariantList>{{u"X1"_s, u"CAL"_s}, {u"X1"_s, u"CUR"_s}}));
}

} // namespace
} // namespace pcr1::test

namespace pcr1::test
{
namespace
{

// A shift from a file of reader codes, as pcr1-turno runs it.
TEST_F(Confirmacao, ScriptedShiftFromReaderCodes)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    const QStringList codigos = TTurno::leCodigos(u"# one animal, then one refused\n\nF2\n105350012345678\n"
                                                  u"C-1\n900000\n  \nF2\n999990\n900000\n"_s);
    EXPECT_EQ(codigos.size(), 7);
    TTurno turno(f);
    std::vector<int> progresso;
    turno.executa(codigos, [&](int feitos, int total) { progresso.push_back(feitos * 10 + total); });
    ASSERT_EQ(turno.animais().size(), 2u);
    EXPECT_TRUE(turno.animais()[0].confirmado);
    EXPECT_FALSE(turno.animais()[1].confirmado);
    EXPECT_EQ(turno.animais()[1].mensagem, u"Informe o CRACHÁ para poder CONFIRMAR!"_s);
    EXPECT_GT(turno.animais()[0].ms, 0.0);
    EXPECT_EQ(progresso, (std::vector<int>{12, 22}));
    EXPECT_EQ(linhas(u"SELECT NUMERO_BRINCO FROM ZANTO_PEC.REGISTRO_ABATE"_s),
              (QList<QVariantList>{{u"105350012345678"_s}}));
    EXPECT_EQ(percentis({3, 1, 2}), std::make_pair(2.0, 3.0));
}

// Two stations sharing the line take the lot's animals in turn: together
// they read each animal the single station reads, once, and each waits for
// the schedule to give a lot before it begins it.
TEST_F(Confirmacao, SharedShiftSplitsTheAnimalsBetweenTheStations)
{
    parametro(u"UTILIZA_SEQ_ESCALA_ABATE"_s, 1);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    const auto animais = [](const QStringList &codigos) {
        QStringList lidos;
        for (qsizetype i = 0; i + 1 < codigos.size(); ++i)
            if (codigos[i] == u"F2"_s)
                lidos << codigos[i + 1];
        return lidos;
    };
    const QStringList sozinha = geraCodigos(conexao(), f, 100);
    const QStringList todos = animais(sozinha);
    ASSERT_GE(todos.size(), 3);
    EXPECT_FALSE(sozinha.join(u'|').contains(TTurno::kAguardaLote));

    const QStringList primeira = geraCodigos(conexao(), f, 100, 0, 2);
    const QStringList segunda = geraCodigos(conexao(), f, 100, 1, 2);
    QStringList juntas;
    const QStringList a = animais(primeira), b = animais(segunda);
    for (qsizetype i = 0; i < a.size() || i < b.size(); ++i) {
        if (i < a.size())
            juntas << a[i];
        if (i < b.size())
            juntas << b[i];
    }
    EXPECT_EQ(juntas, todos);
    // Each lot begins with the wait for it, then F3.
    for (const QStringList *codigos : {&primeira, &segunda}) {
        ASSERT_TRUE(codigos->value(0).startsWith(TTurno::kAguardaLote)) << codigos->value(0).toStdString();
        EXPECT_EQ(codigos->value(1), u"F3"_s);
    }

    // The station waits until the schedule gives that lot: it does at once.
    const qint64 lote = primeira[0].mid(TTurno::kAguardaLote.size()).toLongLong();
    TTurno turno(f);
    turno.executa(primeira.mid(0, primeira.indexOf(u"900000"_s) + 1));
    ASSERT_EQ(turno.animais().size(), 1u);
    EXPECT_EQ(Valor::inteiro(f.RegistroAbate.idLoteAbate), lote);
}

} // namespace
} // namespace pcr1::test

namespace pcr1::test
{
namespace
{

// A database error after the record's insert (its history cannot be
// written) leaves nothing of the record, and the operator sees why.
TEST_F(Confirmacao, DatabaseErrorInTheMiddleLeavesNothing)
{
    sql(u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO) "
        u"VALUES (2, 'B#D.I.A.', 'Sem D.I.A.')"_s);
    sql(u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
        u"DESCLASSIFICA) "
        u"VALUES (1, 'B#D.I.A.', 1)"_s);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"123456789"_s); // no document: the destination counts it
    le(u"C-5"_s);
    le(u"S1"_s);
    f.edtIdade->setText(u"2"_s);
    le(u"I2"_s);
    ASSERT_TRUE(f.RegistroAbate.anomalias.DIA.conta());
    zanto::engine::Database::openAsOwner(m_path)->execute(u"DROP TABLE ZANTO_PEC.HISTORICO_ANOMALIA"_s);
    le(u"900000"_s);
    EXPECT_TRUE(f.lblMensagemTecnica->text().startsWith(u"Mensagem Técnica: "_s));
    EXPECT_TRUE(f.lblMensagemTecnica->text().contains(u"HISTORICO_ANOMALIA"_s))
        << f.lblMensagemTecnica->text().toStdString();
    EXPECT_NE(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_TRUE(linhas(u"SELECT * FROM ZANTO_PEC.REGISTRO_ABATE"_s).isEmpty()) << "rolled back";
    EXPECT_FALSE(conexao().inTransaction());
    EXPECT_TRUE(f.operacaoTela.leuBrinco) << "the entries stay for another attempt";
}

} // namespace
} // namespace pcr1::test

namespace pcr1::test
{
namespace
{

// Another station filled the lot after this one chose it: the count read
// then is stale, and the confirmation refuses to overfill the lot (its
// sequence would be the next lot's first).
TEST_F(Confirmacao, LotFilledMeanwhileByAnotherStation)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"105350012345678"_s);
    le(u"C-1"_s);
    ASSERT_TRUE(f.btnConfirma->isEnabled());
    registros(501, 101, 115); // the lot's 15 heads, by the other station
    le(u"900000"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Lote Esgotado !"_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F3);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE"_s)[0][0].toInt(), 15);
}

} // namespace
} // namespace pcr1::test

namespace pcr1::test
{
namespace
{

// The shift through a real serial line: the codes go into the far end of a
// socat pair, the station's barcode port reads them.
TEST_F(Confirmacao, ScriptedShiftThroughTheReadersSerialLine)
{
    TempPathGuard temporaria;
    SerialPair linha(temporaria.path());
    ASSERT_TRUE(linha.start());
    planta().workstation({.company = kEmpresa,
                          .name = u"ABATE01"_s,
                          .devices = {{u"TIPO_LEITOR"_s, u"S"_s},
                                      {u"PORTA_LEITOR"_s, linha.portPath()},
                                      {u"STRING_FIM_LEITOR"_s, u"\r"_s},
                                      {u"BITS_SEGUNDOS_LEITOR"_s, 9600},
                                      {u"TERMINAL_SEM_PORTA_SERIAL"_s, 0}}});
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    ASSERT_TRUE(f.ComPort->connected());
    TTurno turno(f);
    ASSERT_TRUE(turno.usaDispositivo(linha.devicePath()));
    turno.executa({u"F2"_s, u"105350012345678"_s, u"C-1"_s, u"900000"_s});
    ASSERT_EQ(turno.animais().size(), 1u);
    EXPECT_TRUE(turno.animais()[0].confirmado) << turno.animais()[0].mensagem.toStdString();
    EXPECT_EQ(linhas(u"SELECT CRACHA FROM ZANTO_PEC.REGISTRO_ABATE"_s), (QList<QVariantList>{{u"C-1"_s}}));
}

} // namespace
} // namespace pcr1::test
