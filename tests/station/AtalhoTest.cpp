// The shortcut dispatcher's feedback: Confirm rule, highlighter, anomaly
// colours, key map and the message timer.

#include "StationFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimerEvent>

namespace pcr1::test
{
namespace
{

using AtalhoTest = StationFixture;
using namespace estilo;

QStringList destacados(const TF_PontoControleRastreabilidade1 &f)
{
    QStringList out;
    for (QLabel *p : {f.pnlAtalhoLote, f.pnlAtalhoBrinco, f.pnlAtalhoCracha, f.pnlAtalhoSexo,
                      f.pnlAtalhoIdade, f.pnlAtalhoRaca, f.pnlAtalhoGenero, f.pnlAtalhoTipificacao,
                      f.pnlAtalhoQualidade, f.pnlAtalhoConfirma})
        if (corFundo(p) == CorDestaque)
            out << p->objectName();
    return out;
}

// Confirm is enabled exactly when every condition holds; the highlighter
// marks the current state's panel, the confirm panel while Confirm is
// enabled, and every attribute's panel once the animal is ready.
TEST_F(AtalhoTest, ConfirmRuleAndHighlighter)
{
    struct Caso {
        const char *caso;
        qint32 atalho;
        bool lote = true;
        bool brinco = true;
        int abatidos = 3;
        bool cracha = true;
        bool erroRFID = false;
        QString metodo = u"C"_s;
        int pontoCracha = 1;
        int rfid = 1;
        bool confirma = true;
        QStringList destaque;
    };
    const QStringList pronto{u"pnlAtalhoSexo"_s,    u"pnlAtalhoIdade"_s,       u"pnlAtalhoRaca"_s,
                             u"pnlAtalhoGenero"_s,  u"pnlAtalhoTipificacao"_s, u"pnlAtalhoQualidade"_s,
                             u"pnlAtalhoConfirma"_s};
    const Caso casos[] = {
        {"all read", Atalho::F5, true, true, 3, true, false, u"C"_s, 1, 1, true, pronto},
        {"after Enter, ready", Atalho::Enter, true, true, 3, true, false, u"C"_s, 1, 1, true, pronto},
        {"no lot", Atalho::F2, false, true, 3, true, false, u"C"_s, 1, 1, false, {u"pnlAtalhoBrinco"_s}},
        {"ear tag not read",
         Atalho::F2,
         true,
         false,
         3,
         true,
         false,
         u"C"_s,
         1,
         1,
         false,
         {u"pnlAtalhoBrinco"_s}},
        {"lot full", Atalho::F3, true, true, 10, true, false, u"C"_s, 1, 1, false, {u"pnlAtalhoLote"_s}},
        {"badge missing",
         Atalho::F4,
         true,
         true,
         3,
         false,
         false,
         u"C"_s,
         1,
         1,
         false,
         {u"pnlAtalhoCracha"_s}},
        // With a label printed here the badge is not required to confirm,
        // but the ready test still asks for it.
        {"label method",
         Atalho::F8,
         true,
         true,
         3,
         false,
         false,
         u"E"_s,
         1,
         1,
         true,
         {u"pnlAtalhoConfirma"_s}},
        {"badge at the second point", Atalho::F6, true, true, 3, false, false, u"C"_s, 2, 1, true, pronto},
        {"RFID refused", Atalho::F7, true, true, 3, true, true, u"C"_s, 1, 1, false, {u"pnlAtalhoRaca"_s}},
        // Without the RFID reader an RFID error blocks Confirm but not the
        // ready test.
        {"RFID error, no reader", Atalho::F6, true, true, 3, true, true, u"C"_s, 1, 0, false, pronto},
        {"start", Atalho::Inicio, false, false, 0, false, false, u"C"_s, 1, 1, false, {u"pnlAtalhoLote"_s}},
        {"next animal",
         Atalho::ProximoAnimal,
         true,
         false,
         3,
         false,
         false,
         u"C"_s,
         1,
         1,
         false,
         {u"pnlAtalhoBrinco"_s}},
        {"confirm key",
         Atalho::F12,
         true,
         false,
         3,
         false,
         false,
         u"C"_s,
         1,
         1,
         false,
         {u"pnlAtalhoConfirma"_s}},
        {"typification",
         Atalho::F1,
         true,
         false,
         3,
         false,
         false,
         u"C"_s,
         1,
         1,
         false,
         {u"pnlAtalhoTipificacao"_s}},
    };
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        f.Parametros.metodoIdentificaAnimalAbate = c.metodo;
        f.Parametros.pontoLeituraCracha = c.pontoCracha;
        f.parametroPeriferico.AtivaLeitor2 = c.rfid;
        f.RegistroAbate.quantidadeCbLote = 10;
        f.RegistroAbate.quantidadeCbAbatidaLote = c.abatidos;
        f.operacaoTela = {c.atalho, c.lote, 0, c.brinco, c.cracha, c.erroRFID};
        f.HabilitaBotaoConfirma();
        EXPECT_EQ(f.btnConfirma->isEnabled(), c.confirma);
        QStringList esperado = c.destaque;
        std::sort(esperado.begin(), esperado.end());
        QStringList visto = destacados(f);
        std::sort(visto.begin(), visto.end());
        EXPECT_EQ(visto, esperado);
    }
}

TEST_F(AtalhoTest, UnknownHeadCountsNeverAllowConfirm)
{
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    f.operacaoTela = {Atalho::F5, true, 0, true, true, false};
    f.RegistroAbate.quantidadeCbLote = QVariant();
    f.RegistroAbate.quantidadeCbAbatidaLote = 0;
    f.HabilitaBotaoConfirma();
    EXPECT_FALSE(f.btnConfirma->isEnabled());
}

// Only both flags together make a counting anomaly and a red field.
TEST_F(AtalhoTest, FieldsTurnRedOnlyForCountingAnomalies)
{
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    TAnomalia &a = f.RegistroAbate.anomalias;
    const struct {
        TAnomaliaItem *item;
        QWidget *campo;
    } itens[] = {{&a.DIA, f.edtBrinco},  {&a.sexo, f.edtSexo},        {&a.sexoRecebimento, f.edtSexo},
                 {&a.idade, f.edtIdade}, {&a.cronologia, f.edtIdade}, {&a.raca, f.dblkRaca}};
    for (const auto &i : itens) {
        for (const int flags : {0b00, 0b01, 0b10, 0b11}) {
            SCOPED_TRACE(i.campo->objectName().toStdString() + " " + std::to_string(flags));
            i.item->validar = flags & 1;
            i.item->desclassificado = flags & 2;
            f.ColoreCamposAnomalia();
            const bool vermelho = flags == 0b11;
            EXPECT_EQ(corFundo(i.campo), vermelho ? CorAnomalia : CorPainel);
            EXPECT_EQ(corTexto(i.campo), vermelho ? QColor(Qt::white) : CorTextoCampo);
            EXPECT_EQ(corFundo(i.campo->parentWidget()), vermelho ? CorAnomalia : CorPainel);
        }
        i.item->validar = i.item->desclassificado = false;
    }
    a.desclassificadoCanaleta = true;
    f.ColoreCamposAnomalia();
    EXPECT_EQ(corFundo(f.dblkDesclassificacao), CorAnomalia) << "the manual disqualification alone";
}

TEST_F(AtalhoTest, ShiftCtrlDChangesTheSlaughterDate)
{
    lote(501, 1, 10, 0);
    lote(502, 1, 10, 0, kEmpresa, QDate(2026, 11, 20));
    const struct {
        QString resposta;
        QDate data;
    } casos[] = {
        {u"20/11/2026"_s, QDate(2026, 11, 20)},
        {u"31/02/2026"_s, kHoje}, // not a date: the server's
        {u"1/12/2026"_s, QDate(2026, 12, 1)},
        {u"ontem"_s, kHoje},
        {u"  "_s, kHoje}, // blank: no change
    };
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        InputBox::setNextAnswer(c.resposta);
        tecla(Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_FALSE(InputBox::hasNextAnswer());
        EXPECT_EQ(InputBox::lastTitle(), u"Alteração Data Abate"_s);
        EXPECT_EQ(InputBox::lastPrompt(), u"Data Abate:"_s);
        EXPECT_EQ(f.edtDataAbate->date(), c.data);
        EXPECT_TRUE(f.lblMensagem->text().isEmpty()) << "no message";
    }
    // The new date takes effect at the next lot routine.
    InputBox::setNextAnswer(u"20/11/2026"_s);
    tecla(Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier);
    RespostaPesquisaLote resposta(0);
    tecla(Qt::Key_F3);
    ASSERT_EQ(resposta.linhas.size(), 1);
    EXPECT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 502);
}

TEST_F(AtalhoTest, ShiftCtrlBAsksForABarcode)
{
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    f.operacaoTela.atalhoAcionado = Atalho::F2;
    f.operacaoTela.brincoManual = 1;
    InputBox::setNextAnswer(u"105350012345678"_s);
    tecla(Qt::Key_B, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(InputBox::lastTitle(), u"Código de Barras - MANUAL"_s);
    EXPECT_EQ(InputBox::lastPrompt(), u"Código de Barras:"_s);
    EXPECT_EQ(f.operacaoTela.brincoManual, 0) << "as read by the barcode reader";
}

// The message timer clears a refused RFID tag after its 2 seconds.
TEST_F(AtalhoTest, MessageTimerClearsTheRfidError)
{
    leitores(1);
    lote(501, 1, 10, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(0);
    ASSERT_TRUE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_FALSE(f.TimerLimpaMensagem->isActive()) << "disabled at start";
    EXPECT_EQ(f.TimerLimpaMensagem->interval(), 2000);

    // As the RFID duplicate check leaves the screen.
    f.operacaoTela.leuBrinco = true;
    f.operacaoTela.leuCracha = true;
    f.operacaoTela.erroLeituraRFID = true;
    f.lblMensagem->setText(u"O Identificador RFID já foi lido neste lote!"_s);
    f.lblMensagemTecnica->setText(u"técnica"_s);
    f.edtIdentificadorRFID->setText(u"ABC"_s);
    colore(f.edtIdentificadorRFID, CorAnomalia, Qt::white);
    f.HabilitaBotaoConfirma();
    ASSERT_FALSE(f.btnConfirma->isEnabled());
    f.TimerLimpaMensagem->start();

    QTimerEvent disparo(f.TimerLimpaMensagem->timerId());
    QCoreApplication::sendEvent(f.TimerLimpaMensagem, &disparo);

    EXPECT_FALSE(f.TimerLimpaMensagem->isActive());
    EXPECT_FALSE(f.operacaoTela.erroLeituraRFID);
    EXPECT_TRUE(f.lblMensagem->text().isEmpty());
    EXPECT_TRUE(f.lblMensagemTecnica->text().isEmpty());
    EXPECT_TRUE(f.edtIdentificadorRFID->text().isEmpty());
    EXPECT_EQ(corFundo(f.edtIdentificadorRFID), CorPainel);
    EXPECT_EQ(corTexto(f.pnlEdtIdentificadorRFID), CorTextoCampo);
    EXPECT_TRUE(f.btnConfirma->isEnabled());
}

// The form's key preview is off while one of its edits has the focus;
// the edit then ends its entry with the function keys itself.
TEST_F(AtalhoTest, EditsTakeTheFunctionKeysWhileFocused)
{
    lote(501, 1, 10, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    ASSERT_TRUE(f.keyPreview());
    f.pnlEdtBrinco->setEnabled(true);
    f.edtBrinco->setFocus();
    ASSERT_TRUE(f.edtBrinco->hasFocus());
    EXPECT_FALSE(f.keyPreview());

    tecla(Qt::Key_1);
    EXPECT_EQ(f.operacaoTela.brincoManual, 1) << "typed by hand";

    // F2 keeps the ear tag field; F3 goes to the lot.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(f.keyPreview());
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F3);
    RespostaPesquisaLote resposta(0);
    f.edtBrinco->clearFocus();
    f.edtBrinco->setFocus();
    ASSERT_FALSE(f.keyPreview());
    tecla(Qt::Key_F3);
    EXPECT_TRUE(resposta.respondeu());
    EXPECT_TRUE(f.keyPreview());
    EXPECT_FALSE(f.pnlEdtBrinco->isEnabled()) << "the dispatcher's panel reset";
}

} // namespace
} // namespace pcr1::test
