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

// The rule and the highlighter are the core's (tested there by a table);
// here real keys prove the form paints what they decide.
TEST_F(AtalhoTest, HighlighterAndConfirmFollowTheKeys)
{
    lote(501, 1, 10, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(0);
    ASSERT_TRUE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_EQ(destacados(f), QStringList{u"pnlAtalhoBrinco"_s}) << "waiting for the ear tag";
    EXPECT_FALSE(f.btnConfirma->isEnabled());

    // Without the ear tag the sex keeps its state and says why; the age
    // goes back to the ear tag.
    tecla(Qt::Key_F5);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F5);
    EXPECT_EQ(destacados(f), QStringList{u"pnlAtalhoSexo"_s});
    EXPECT_EQ(f.lblMensagem->text(), u"É necessário LER O BRINCO antes !"_s);
    EXPECT_FALSE(f.btnConfirma->isEnabled());
    tecla(Qt::Key_F6);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F2);
    EXPECT_EQ(destacados(f), QStringList{u"pnlAtalhoBrinco"_s});

    // Ear tag and badge read: Confirm is enabled at the next key, and every
    // attribute's panel lights up with it.
    f.operacaoTela.leuBrinco = true;
    f.operacaoTela.leuCracha = true;
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    tecla(Qt::Key_F8);
    EXPECT_TRUE(f.btnConfirma->isEnabled());
    QStringList visto = destacados(f);
    std::sort(visto.begin(), visto.end());
    EXPECT_EQ(visto, (QStringList{u"pnlAtalhoConfirma"_s, u"pnlAtalhoGenero"_s, u"pnlAtalhoIdade"_s,
                                  u"pnlAtalhoQualidade"_s, u"pnlAtalhoRaca"_s, u"pnlAtalhoSexo"_s,
                                  u"pnlAtalhoTipificacao"_s}));

    // Shift or Ctrl held with a function key: still that key.
    for (const auto &[modificador, key, atalho] : {std::tuple{Qt::ShiftModifier, Qt::Key_F7, Atalho::F7},
                                                   std::tuple{Qt::ControlModifier, Qt::Key_F6, Atalho::F6}}) {
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        tecla(key, modificador);
        EXPECT_EQ(f.operacaoTela.atalhoAcionado, atalho);
    }

    // A refused RFID tag takes Confirm away again.
    f.operacaoTela.erroLeituraRFID = true;
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    tecla(Qt::Key_F5);
    EXPECT_FALSE(f.btnConfirma->isEnabled());
}

// Each field's colour follows the core's anomaly flags.
TEST_F(AtalhoTest, FieldsTurnRedOnlyForCountingAnomalies)
{
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    TAnomalia &a = f.RegistroAbate.anomalias;
    const QList<QWidget *> campos{f.edtBrinco, f.edtSexo, f.edtIdade, f.dblkRaca, f.dblkDesclassificacao};
    for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca}) {
        item->validar = true;
        item->desclassificado = true;
    }
    a.desclassificadoCanaleta = true;
    f.ColoreCamposAnomalia();
    for (QWidget *campo : campos) {
        SCOPED_TRACE(campo->objectName().toStdString());
        EXPECT_EQ(corFundo(campo), CorAnomalia);
        EXPECT_EQ(corTexto(campo), QColor(Qt::white));
        EXPECT_EQ(corFundo(campo->parentWidget()), CorAnomalia);
    }
    for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca})
        item->desclassificado = false;
    a.desclassificadoCanaleta = false;
    f.ColoreCamposAnomalia();
    for (QWidget *campo : campos) {
        SCOPED_TRACE(campo->objectName().toStdString());
        EXPECT_EQ(corFundo(campo), CorPainel);
        EXPECT_EQ(corTexto(campo), CorTextoCampo);
        EXPECT_EQ(corFundo(campo->parentWidget()), CorPainel);
    }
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
