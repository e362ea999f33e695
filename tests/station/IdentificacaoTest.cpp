// The animal's identification and attributes at the station, through real
// keys, reader packets (fed to the packet splitter, and through real
// pseudo-terminal pairs) and keystrokes of a keyboard-type reader.

#include "LeituraFixture.h"

#include "forms/AvisoTestSupport.h"
#include "session/SerialTestSupport.h"
#include "station/core/Identificacao.h"

#include <QStandardItemModel>
#include <QTimerEvent>

namespace pcr1::test
{
namespace
{

using estilo::corFundo;
using estilo::corTexto;

// Adds to the lot fixture a helper that types into a field as an operator would, and a count of
// slaughter records that the noise test compares before and after.
class Identificacao : public LeituraFixture
{
protected:
    // Types the text and then one ending key, Return by default, so the field's own key handling
    // sees a finished entry rather than loose characters.
    void digita(QWidget *campo, const QString &texto, int fim = Qt::Key_Return)
    {
        QTest::keyClicks(campo, texto);
        // The ending key arrives as an int so callers can pass any key code; it is cast back for
        // QTest.
        QTest::keyClick(campo, Qt::Key(fim));
    }

    // Counts every row of REGISTRO_ABATE, whatever the lot or date, so any stray insert shows up
    // as a change in the total.
    qint64 contaRegistros()
    {
        return Valor::inteiro(valor(u"SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE"_s));
    }
};

// A typed ear tag with a letter is refused and leaves the flag off. Fifteen digits find document
// 801 (male, 20 months), mark the read as typed, and move the state on to the badge. The badge
// then moves it to F5 and enables Confirm.
TEST_F(Identificacao, TypedEarTagFindsItsDocumentThenTheBadge)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    // F2 must put focus on the ear-tag field; otherwise the keystrokes below would land elsewhere
    // and the test would prove nothing.
    tecla(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), f.edtBrinco);
    digita(f.edtBrinco, u"12A45"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"NÚMERO DO BRINCO INVÁLIDO!"_s);
    EXPECT_FALSE(f.operacaoTela.leuBrinco);

    // keyClicks appends to what is there, so the refused text is cleared first.
    f.edtBrinco->clear();
    digita(f.edtBrinco, u"105350012345678"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Brinco OK"_s);
    EXPECT_TRUE(f.operacaoTela.leuBrinco);
    // brincoManual is 1 for typed entry; the serial-reader test expects 0 for the same number read
    // from a port.
    EXPECT_EQ(f.operacaoTela.brincoManual, 1);
    EXPECT_EQ(f.edtSexo->text(), u"M"_s);
    // The age field shows the range id 2, while the months label shows the document's own 20
    // months from the fixture.
    EXPECT_EQ(f.edtIdade->text(), u"2"_s);
    EXPECT_EQ(f.lblDescricaoIdadeMeses->text(), u"20"_s);
    EXPECT_EQ(f.RegistroAbate.DIA.idDIA, 801);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F4) << "the badge comes next";

    tecla(Qt::Key_F4);
    ASSERT_EQ(QApplication::focusWidget(), f.edtCracha);
    // The badge text is stored as read, dash included.
    digita(f.edtCracha, u"C-12"_s);
    EXPECT_TRUE(f.operacaoTela.leuCracha);
    EXPECT_EQ(f.RegistroAbate.numeroCracha, u"C-12"_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F5);
    // With both the ear tag and the badge read, Confirm becomes available.
    EXPECT_TRUE(f.btnConfirma->isEnabled());
}

// Covers four outcomes: a number already slaughtered, a short number found by its ending, a text
// matching no document, and the destination's NR sigla.
TEST_F(Identificacao, RepeatsUnknownNumbersSiglasAndThePenRegistration)
{
    registros(kLote, 1, 1);
    // Pointing the lot's one record at document 802 makes 802's number, 105350012345679, a repeat
    // within the lot.
    sql(u"UPDATE ZANTO_PEC.REGISTRO_ABATE SET ID_DIA = 802"_s);
    // A pen registration for document 801 saying female, age range 2, which the station reads when
    // 801 is identified.
    sql(u"INSERT INTO ZANTO_PEC.REGISTRO_CURRAL (ID_REGISTRO_CURRAL, ID_LOTE_ABATE, ID_DIA, SEXO, ID_IDADE) "
        u"VALUES (1, 501, 801, 'F', 2)"_s);
    // The destination judges the animal by its own document.
    sql(u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
        u"DESCLASSIFICA) "
        u"VALUES (1, 'B#D.I.A.', 1)"_s);
    // A disqualification motive whose sigla matches the destination's motive row above, so the sex
    // anomaly counts against the animal.
    sql(u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO) "
        u"VALUES (2, 'B#D.I.A.', 'Sem D.I.A.')"_s);
    TF_PontoControleRastreabilidade1 &f = abreComLote();

    tecla(Qt::Key_F2);
    // le delivers the text as one reader packet, not as keystrokes.
    le(u"105350012345679"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Brinco já foi lido"_s);
    EXPECT_EQ(corTexto(f.lblMensagem), QColor(Qt::red));
    EXPECT_FALSE(f.operacaoTela.leuBrinco);

    // The pen says female: it wins over the document, and in mode 2 the
    // sex then differs from the document's.
    tecla(Qt::Key_F2);
    // Only 105350012345678 of the two fixture documents ends in 345678 (the other ends in 345679),
    // so the short number resolves to one document.
    le(u"345678"_s);
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s) << "the short number found its document";
    EXPECT_TRUE(f.operacaoTela.leuBrinco);
    EXPECT_EQ(f.edtSexo->text(), u"F"_s);
    EXPECT_EQ(f.RegistroAbate.sexo.value, u"F"_s);
    // The pen's F differs from the document's M, so the sex anomaly is flagged as disqualifying.
    EXPECT_TRUE(f.RegistroAbate.anomalias.sexo.desclassificado);
    EXPECT_EQ(corFundo(f.edtSexo), estilo::CorAnomalia) << "the destination counts the sex motive";

    tecla(Qt::Key_F2);
    // A text with quotes that matches no document is reported as not found; it also sets the
    // document anomaly and leaves no document id.
    le(u"1' OR '1'='1"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"D.I.A. Não Localizado!"_s);
    EXPECT_TRUE(f.RegistroAbate.anomalias.DIA.desclassificado);
    EXPECT_TRUE(f.RegistroAbate.DIA.idDIA.isNull());

    // The lot's NR identification.
    tecla(Qt::Key_F2);
    // 999990 is destination 1's NR sigla (see LoteTest). Read as an ear tag, it is accepted as an
    // untracked animal rather than refused.
    le(u"999990"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Animal Não Rastreado!"_s);
    EXPECT_TRUE(f.operacaoTela.leuBrinco);
}

// Two animal documents whose numbers both contain the digits 555555 make that short number
// ambiguous, so the station shows a notice instead of choosing one.
TEST_F(Identificacao, AmbiguousShortNumberIsRefusedWithTheNotice)
{
    planta().lot(
        {.id = 502,
         .company = kEmpresa,
         .date = kHoje,
         .position = 2,
         .destination = 1,
         .owner = 1,
         .received = {{.species = 1, .quantity = 2}},
         .transitDocuments = {{.id = 702,
                               .number = u"G702"_s,
                               .animals = {{.id = 811, .number = u"0105350095555557"_s, .sex = u"M"_s},
                                           {.id = 812, .number = u"0105350085555557"_s, .sex = u"M"_s}}}}});
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    // A marker text, so the check below shows that the field was overwritten by the packet read
    // during the notice.
    f.edtBrinco->setText(u"anterior"_s);
    // Answers each notice and keeps its text. inspect runs while a notice is on screen.
    AvisoAnswerer aviso;
    // A reader's packet handled while the notice waits for OK: it is taken,
    // and the dropped read changes nothing after it.
    aviso.inspect = [&](TF_Aviso &) {
        // The nested read happens only on the first notice, so a read inside the notice cannot
        // trigger itself again.
        if (aviso.texts().size() == 1)
            le(u"105350012345678"_s);
    };
    le(u"555555"_s);
    EXPECT_EQ(aviso.texts(),
              QStringList{u"Operação não permitida! \nIdentificado mais de um brinco com o número "
                          u"informado.\nInforme o brinco inteiro."_s});
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s) << "the packet read meanwhile";
    EXPECT_TRUE(f.operacaoTela.leuBrinco);

    // The accepted read moved the state on; putting it back to F2 makes the second ambiguous read
    // land in the ear-tag state.
    f.operacaoTela.atalhoAcionado = Atalho::F2;
    aviso.inspect = nullptr;
    le(u"555555"_s);
    // The second ambiguous read shows a second notice but leaves the earlier ear tag in place.
    EXPECT_EQ(aviso.texts().size(), 2);
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s) << "the ambiguous read is dropped";
}

// Dropping the pen-registration table makes the lookup that follows an accepted ear tag fail.
TEST_F(Identificacao, DatabaseErrorReachesTheReportAndLeavesTheStateAsItWas)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    // The drop goes through its own owner connection, so the station only finds out when its next
    // pen query runs.
    zanto::engine::Database::openAsOwner(m_path)->execute(u"DROP TABLE ZANTO_PEC.REGISTRO_CURRAL"_s);
    // Clears message boxes left from opening, so exactly one box, the failure's, is counted.
    MessageBox::takeAnswered();
    tecla(Qt::Key_F2);
    // The error box is answered OK, so the read returns and the state can be checked.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    le(u"105350012345678"_s);
    const std::vector<MessageBox::Shown> relatados = MessageBox::takeAnswered();
    ASSERT_EQ(relatados.size(), 1u);
    // The report names the missing table; the full text is printed if it does not.
    EXPECT_TRUE(relatados[0].text.contains(u"REGISTRO_CURRAL"_s)) << relatados[0].text.toStdString();
    // Accepted before the pen registration failed.
    EXPECT_TRUE(f.operacaoTela.leuBrinco);
    EXPECT_EQ(f.lblMensagem->text(), u"Brinco OK"_s);
    EXPECT_EQ(f.RegistroAbate.numeroBrinco, u"105350012345678"_s);
}

TEST_F(Identificacao, CommandCodesActAsTheirKeysAndValues)
{
    // Mode 1 is set before the station opens.
    parametro(u"MODO_DESCLASSIFICACAO_RASTREAB"_s, 1);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"105350012345678"_s);
    ASSERT_TRUE(f.operacaoTela.leuBrinco);

    // Mode 1: the sex state and the sex check each toggle the flag.
    const bool sexoAntes = f.RegistroAbate.anomalias.sexo.desclassificado;
    // S2 sets F and S1 sets M.
    le(u"S2"_s);
    EXPECT_EQ(f.edtSexo->text(), u"F"_s);
    EXPECT_EQ(f.RegistroAbate.anomalias.sexo.desclassificado, sexoAntes);
    le(u"S1"_s);
    EXPECT_EQ(f.edtSexo->text(), u"M"_s);
    EXPECT_EQ(f.RegistroAbate.anomalias.sexo.desclassificado, sexoAntes);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F5);

    const bool idadeAntes = f.RegistroAbate.anomalias.idade.desclassificado;
    // I01 converts to range 1, shown as "1".
    le(u"I01"_s);
    EXPECT_EQ(f.edtIdade->text(), u"1"_s);
    EXPECT_EQ(f.RegistroAbate.idade.idFaixa, 1);
    EXPECT_EQ(f.RegistroAbate.anomalias.idade.desclassificado, idadeAntes) << "two age checks";
    // "xyz" does not convert, so the age stays at 1, but the code still moves the state to F6.
    le(u"Ixyz"_s);
    EXPECT_EQ(f.edtIdade->text(), u"1"_s) << "a number that does not convert changes nothing";
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F6) << "the action still ran";

    // A plain code in a state that takes none is ignored.
    le(u"105350012345679"_s);
    // At F6 the plain number is neither a command nor wanted, so the ear tag is unchanged.
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s);

    // "BC" takes the number as the ear tag from any state.
    le(u"BC105350012345679"_s);
    // With the BC prefix the same number replaces the ear tag and finds document 802.
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345679"_s);
    EXPECT_EQ(f.RegistroAbate.DIA.idDIA, 802);

    // Every read leaves no field with an enabled edit panel.
    for (QFrame *p : {f.pnlEdtBrinco, f.pnlEdtCracha, f.pnlEdtSexo, f.pnlEdtIdade, f.pnlEdtRaca})
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
}

// DM followed by a motive's sigla checks that motive in the list and sets the
// channel-disqualification flag.
TEST_F(Identificacao, DisqualificationMotiveByCode)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"105350012345678"_s);
    // The sigla after DM matches one motive, which becomes the only row, checked.
    le(u"DMS#D.I.A."_s);
    ASSERT_EQ(f.itensDesclassificacao->rowCount(), 1);
    EXPECT_EQ(f.itensDesclassificacao->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(f.RegistroAbate.anomalias.desclassificadoCanaleta);

    // More than eight motives on the line: the scanned one stands alone.
    for (int i = 0; i < 9; ++i)
        sql(u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO, "
            u"VISIB_CALHA) VALUES (:ID, :SIGLA, 'x', 1)"_s,
            {{u"ID"_s, 50 + i}, {u"SIGLA"_s, u"M%1"_s.arg(i)}});
    // With more than eight channel-visible motives, scanning M3 shows M3 as the single checked
    // row.
    le(u"DMM3"_s);
    ASSERT_EQ(f.itensDesclassificacao->rowCount(), 1);
    EXPECT_EQ(f.itensDesclassificacao->item(0)->text(), u"M3"_s);
    EXPECT_EQ(f.itensDesclassificacao->item(0)->checkState(), Qt::Checked);
}

// F9 (gender) refuses an age that is not a registered range, and then an empty age.
TEST_F(Identificacao, GenderNeedsAKnownAge)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    le(u"105350012345678"_s);
    // 77 is not a registered age range.
    f.edtIdade->setText(u"77"_s);
    tecla(Qt::Key_F9);
    EXPECT_EQ(f.lblMensagemTecnica->text(), u"IDADE informada não cadastrada!!"_s);
    // After the refusal the state returns to F6, the age step.
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F6);
    f.edtIdade->clear();
    // Clears focus so the second F9 reaches the station with no field being edited.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    tecla(Qt::Key_F9);
    EXPECT_EQ(f.lblMensagemTecnica->text(), u"É necessário informar a Idade antes !"_s);
}

// Keys typed onto the form itself, ending in Return, are gathered as a keyboard-type reader's
// read. The leading X is not kept in the ear tag, and the buffer is emptied after use.
TEST_F(Identificacao, KeystrokeReaderAndReaderKeysLikeTheKeyboard)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    tecla(Qt::Key_F2);
    f.edtBrinco->clearFocus();
    f.setFocus();
    QTest::keyClicks(&f, u"X105350012345678"_s);
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s);
    EXPECT_TRUE(f.operacaoTela.leuBrinco);
    EXPECT_TRUE(f.vCodigoBarraUSB.isEmpty());

    // "F3" from the reader opens the lot dialog, as the key does.
    RespostaPesquisaLote resposta(RespostaPesquisaLote::Cancela);
    le(u"F3"_s);
    EXPECT_TRUE(resposta.respondeu());
}

// RFID tags taken from longer reader packets, and a tag already stored in the lot refused until
// the message timer clears the error.
TEST_F(Identificacao, RfidTagsAndTheirRepeatInTheLot)
{
    leitores(1);
    registros(kLote, 1, 1);
    // The lot's one record already carries tag 982000000000001.
    sql(u"UPDATE ZANTO_PEC.REGISTRO_ABATE SET TAG_RFID = '982000000000001'"_s);
    TF_PontoControleRastreabilidade1 &f = abreComLote();

    // The fifteen-digit tag inside the packet is taken; the text before and after it is dropped.
    leRFID(u"ABCDEFG982000000000002XXXXXXXXXXXXXXXXXX"_s);
    EXPECT_EQ(f.edtIdentificadorRFID->text(), u"982000000000002"_s);
    EXPECT_EQ(f.RegistroAbate.tagRFID, u"982000000000002"_s);
    EXPECT_FALSE(f.operacaoTela.erroLeituraRFID);

    // The tag that starts this packet is the one stored above, so it is refused and the field is
    // shown as an anomaly.
    leRFID(u"98200000000000199999"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"O Identificador RFID já foi lido neste lote!"_s);
    EXPECT_TRUE(f.operacaoTela.erroLeituraRFID);
    EXPECT_TRUE(f.RegistroAbate.tagRFID.isNull());
    EXPECT_EQ(corFundo(f.edtIdentificadorRFID), estilo::CorAnomalia);
    ASSERT_TRUE(f.TimerLimpaMensagem->isActive());
    // Sends the timer's own event directly instead of waiting: QTimer emits timeout for an event
    // with its id, which runs the clearing at once.
    QTimerEvent disparo(f.TimerLimpaMensagem->timerId());
    QCoreApplication::sendEvent(f.TimerLimpaMensagem, &disparo);
    EXPECT_FALSE(f.operacaoTela.erroLeituraRFID);
    EXPECT_TRUE(f.lblMensagem->text().isEmpty());
}

// Garbage on both readers, in each of four states, must not add a record or overflow the RFID
// field.
TEST_F(Identificacao, NoisePacketsNeverWriteAnything)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    // Counted after opening, so only what the packets cause is compared.
    const qint64 antes = contaRegistros();
    // An oversized packet, raw bytes, command prefixes with no value or with out-of-range values,
    // blanks, and a number matching no document.
    const QList<QByteArray> ruidos{QByteArray(100000, '7'), QByteArray("\xff\xfe\xc3\x28\x00\x01", 6),
                                   QByteArray("SB"),        QByteArray("DM"),
                                   QByteArray("I"),         QByteArray("G999999999999999999999"),
                                   QByteArray("R1e308"),    QByteArray("  "),
                                   QByteArray("900000")};
    for (const qint32 estado : {Atalho::F2, Atalho::F4, Atalho::F5, Atalho::F8}) {
        for (const QByteArray &ruido : ruidos) {
            // The state is reset before each packet, because a packet that is taken may move it.
            f.operacaoTela.atalhoAcionado = estado;
            lePacote(*f.ComDataPacket, ruido);
            lePacote(*f.ComDataPacketRFID, ruido);
        }
    }
    EXPECT_EQ(contaRegistros(), antes);
    // Even after the 100000-byte packet, the RFID field holds at most fifteen characters.
    EXPECT_LE(f.edtIdentificadorRFID->text().size(), 15);
}

// The workstation's readers on real serial lines: the port opens at show,
// its lamp lights, and what the reader sends between its start and end
// strings reaches the station.
TEST_F(Identificacao, SerialReadersThroughPseudoTerminals)
{
    // A temporary directory holds a pseudo-terminal pair for each reader; the station opens one
    // end as its serial port.
    TempPathGuard temporaria;
    SerialPair barras(temporaria.path() + u"/b"_s), rfid(temporaria.path() + u"/r"_s);
    // The pairs' directories are created before start, under the paths their port paths use.
    QDir().mkpath(temporaria.path() + u"/b"_s);
    QDir().mkpath(temporaria.path() + u"/r"_s);
    ASSERT_TRUE(barras.start());
    ASSERT_TRUE(rfid.start());
    // Reader 1 is serial at 9600 with start "#" and end CR. Reader 2 is active and serial with
    // only an end string, so everything up to CR is its packet.
    planta().workstation({.company = kEmpresa,
                          .name = u"ABATE01"_s,
                          .devices = {{u"TIPO_LEITOR"_s, u"S"_s},
                                      {u"PORTA_LEITOR"_s, barras.portPath()},
                                      {u"STRING_INICIO_LEITOR"_s, u"#"_s},
                                      {u"STRING_FIM_LEITOR"_s, u"\r"_s},
                                      {u"BITS_SEGUNDOS_LEITOR"_s, 9600},
                                      {u"ATIVA_LEITOR_2"_s, 1},
                                      {u"TIPO_LEITOR_2"_s, u"S"_s},
                                      {u"PORTA_LEITOR_2"_s, rfid.portPath()},
                                      {u"STRING_FIM_LEITOR_2"_s, u"\r"_s},
                                      {u"TERMINAL_SEM_PORTA_SERIAL"_s, 0}}});
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    // Both ports are open once the station is shown.
    ASSERT_TRUE(f.ComPort->connected());
    ASSERT_TRUE(f.ComPortRFID->connected());
    EXPECT_TRUE(f.ComLed1->isLit());

    tecla(Qt::Key_F2);
    // The "ru" before the start string is discarded; only what lies between "#" and CR is read.
    ASSERT_TRUE(barras.send("ru#105350012345678\r"));
    // Bytes arrive through the event loop, so the flag is polled up to WaitTimeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.operacaoTela.leuBrinco; }, WaitTimeout));
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s);
    EXPECT_EQ(f.operacaoTela.brincoManual, 0) << "read, not typed";

    // Reader 2 has no start string, so the whole line before CR is taken as the tag.
    ASSERT_TRUE(rfid.send("982000000000009\r"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.edtIdentificadorRFID->text() == u"982000000000009"_s; }, WaitTimeout));

    // Unplugged: the lamp goes dark.
    barras.stop();
    // Stopping the pair closes the line, and the port's lamp goes dark once the station notices.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.ComLed1->isLit(); }, WaitTimeout));
}

} // namespace
} // namespace pcr1::test

namespace pcr1::test
{
namespace
{

// A destination without siglas of its own keeps the defaults: animals read
// as "NR" are many in a lot, never a repeat.
TEST_F(Identificacao, DefaultSiglaIsNeverARepeat)
{
    // Lot 503 at schedule position 2 goes to destination 3, which has no siglas, so NR keeps its
    // default text.
    lote(503, 2, 5, 0, kEmpresa, kHoje, 3);
    registros(503, 1, 1);
    // A record already read as NR in the same lot; a repeat check would refuse the next NR.
    sql(u"UPDATE ZANTO_PEC.REGISTRO_ABATE SET NUMERO_BRINCO = 'NR'"_s);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    // Row 1 because the fixture's lot 501 at position 1 is row 0.
    escolheLote(1);
    ASSERT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 503);
    EXPECT_TRUE(showActive(f));
    tecla(Qt::Key_F2);
    digita(f.edtBrinco, u"NR"_s);
    EXPECT_EQ(f.lblMensagem->text(), u"Animal Não Rastreado!"_s);
    EXPECT_TRUE(f.operacaoTela.leuBrinco);
}

} // namespace
} // namespace pcr1::test
