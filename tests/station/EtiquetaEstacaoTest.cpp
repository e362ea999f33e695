// The station's labels: the identification label of a new record and what
// happens when it cannot be printed, the reprints ("Segunda Via", "Ultima
// Etiqueta"), the leather label and the printer ports chosen for the session.

#include "LeituraFixture.h"

#include "forms/AvisoTestSupport.h"
#include "forms/NumEdit.h"
#include "labels/forms/U_ImpressaoGRF7.h"
#include "labels/forms/U_Impressora.h"
#include "labels/forms/U_PontoControleRastreabilidade1SelecionarEtiqueta.h"

#include <QCheckBox>

namespace pcr1::test
{
namespace
{

using smallplant::LayoutField;

LayoutField fixo(const QString &texto)
{
    // This is a literal field of type "V" whose width is the text's length, so the whole text goes
    // out unchanged.
    return {.type = u"V"_s, .content = texto, .width = int(texto.size())};
}

LayoutField coluna(const char *nome, int largura, const QVariant &formato = {})
{
    // This field is filled from the named column of the layout query, with a width and an optional
    // format. With width 3 and format "000", sequence 1 prints as 001, as etiqueta("ID", "001")
    // expects.
    return {.content = QString::fromUtf8(nome), .width = largura, .format = formato};
}

// A column layout whose one line is a ZPL label: the text and the record's
// sequence.
smallplant::Layout layoutZpl(qint64 id, const QString &texto)
{
    // The query binds ID_REGISTRO_ABATE, so the label carries the sequence of the record just
    // confirmed or asked for in a reprint.
    return {.id = id,
            .description = u"Etiqueta"_s,
            .sql = u"SELECT R.SEQUENCIA_ABATE, R.CRACHA FROM ZANTO_PEC.REGISTRO_ABATE R "
                   u"WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s,
            .lines = {{.order = 1,
                       .fields = {fixo(u"^XA^FO20,20^A0N,40,40^FD"_s + texto + u' '),
                                  coluna("SEQUENCIA_ABATE", 3, u"000"_s), fixo(u"^FS^XZ"_s)}}}};
}

QByteArray etiqueta(const char *texto, const char *sequencia)
{
    // These are the exact bytes expected at a port for layoutZpl's text and a three-digit
    // sequence. The line ends with CR LF.
    return QByteArray("^XA^FO20,20^A0N,40,40^FD") + texto + ' ' + sequencia + "^FS^XZ\r\n";
}

// While it lives, answers the next modal dialog of that class that shows.
template <class Dialogo> class RespostaDialogo
{
public:
    // The timer scans the top-level widgets and answers the first visible dialog of the given
    // class. m_respondeu stops a second answer while that dialog stays visible. The timer dies
    // with the object, so the answerer must outlive the click that opens the dialog.
    explicit RespostaDialogo(std::function<void(Dialogo &)> resposta) : m_resposta(std::move(resposta))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Dialogo *>(w); d && d->isVisible() && !m_respondeu) {
                    m_respondeu = true;
                    m_resposta(*d);
                }
        });
        // An interval of 0 fires on every idle pass of the event loop, including the nested loop
        // of a modal dialog. That is how the answerer reaches a dialog whose exec is still
        // blocking the test's click.
        m_poll.start(0);
    }
    bool respondeu() const { return m_respondeu; }

private:
    std::function<void(Dialogo &)> m_resposta;
    bool m_respondeu = false;
    QTimer m_poll;
};

using Selecao = labels::TF_PontoControleRastreabilidade1SelecionarEtiqueta;

class EtiquetasEstacao : public LeituraFixture
{
protected:
    static constexpr int kOrdem = kLote + 1000;

    void SetUp() override
    {
        LeituraFixture::SetUp();
        parametro(u"INFORMA_GENERO_PRIMEIRO_PONTO"_s, 0);
        parametro(u"INFORMAR_VEICULO_PONTO1"_s, 0);
        parametro(u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, u"E"_s);
        // Layouts 41 and 42 differ only in their text, "ID" or "COURO", so the bytes at each port
        // tell which label printed there. The leather label goes to LPT2, and the identification
        // label goes to the default TSPRN.
        parametro(u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE"_s, 41);
        parametro(u"ID_LAYOUT_ETIQUETA_COURO"_s, 42);
        parametro(u"PORTA_IMPRESSAO_PONTO1_COURO"_s, u"LPT2"_s);
        planta().write({.layouts = {layoutZpl(41, u"ID"_s), layoutZpl(42, u"COURO"_s)}});
    }

    // The lot's purchase order asks for leather labels.
    void loteComCouro() { sql(u"UPDATE ZANTO_PEC.ORDEM_COMPRA_GADO SET IMPRIMIR_ETIQUETA_COURO = 1"_s); }

    void confirmaAnimal()
    {
        tecla(Qt::Key_F2);
        // On the fixture's fresh lot, this first confirmed animal gets sequence 001.
        le(u"105350012345678"_s);
        le(u"C-77"_s);
        le(u"S1"_s);
        tecla(Qt::Key_F12);
    }

    // "Segunda Via" with the labels the selection dialog is given (when it
    // shows), then the sequence and Enter.
    void segundaVia(const QString &sequencia, bool identificacao = true, bool couro = false)
    {
        // The answerer is created before the click because the selection dialog is modal. If the
        // dialog never shows, the answerer simply stays unused.
        RespostaDialogo<Selecao> selecao([=](Selecao &d) {
            d.chkEtiquetaIdentificacao->setChecked(identificacao);
            d.chkEtiquetaCouro->setChecked(couro);
            QTest::mouseClick(d.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(estacao().SpeedButton2, Qt::LeftButton);
        // Back from the selection dialog, the station is the active window again.
        EXPECT_TRUE(showActive(estacao()));
        // When the sequence panel stays hidden, there is no entry to type into. This happens when
        // the selection was refused or the identification method has no labels.
        if (estacao().PanelSequenciaAbate->isHidden())
            return;
        QTest::keyClicks(estacao().edtSequenciaAbate, sequencia);
        QTest::keyClick(estacao().edtSequenciaAbate, Qt::Key_Return);
    }

    // This counts every row of REGISTRO_ABATE, with no filter on the date.
    int registrosDoDia() { return linhas(u"SELECT * FROM ZANTO_PEC.REGISTRO_ABATE"_s).size(); }
};

TEST_F(EtiquetasEstacao, ConfirmationPrintsTheIdentificationLabelOnTsprn)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    confirmaAnimal();
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_EQ(impresso(u"TSPRN"_s), etiqueta("ID", "001"));
    EXPECT_TRUE(impresso(u"LPT2"_s).isEmpty()) << "the lot prints no leather label";
    // After a normal confirmation, none of the reprint flags remain set.
    EXPECT_FALSE(f.segundaVia || f.ultimaEtiqueta || f.vReimprimirEtiquetaIdentificacao);
}

TEST_F(EtiquetasEstacao, MissingLayoutShowsTheNoticeDeletesTheRecordAndKeepsTheScreen)
{
    // Without the identification layout, F12 writes the record, fails to print, and deletes the
    // record again.
    parametro(u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE"_s, QVariant());
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    AvisoAnswerer avisos;
    int tamanho = 0;
    avisos.inspect = [&](TF_Aviso &a) { tamanho = a.findChild<QLabel *>(u"lblAviso"_s)->font().pointSize(); };
    confirmaAnimal();
    ASSERT_EQ(avisos.texts().size(), 1);
    EXPECT_EQ(
        avisos.texts()[0],
        u"É necessário informar o layout a ser impresso no programa \"Parâmetros Compra de Gado\" - Aba "
        u"\"Abate\" - \"Rastreabilidade\" - \"Ponto de Controle\" - Campo \"Layout Etiqueta Identificação!"_s);
    // The notice explaining where to set the layout is shown at point size 15.
    EXPECT_EQ(tamanho, 15);
    EXPECT_EQ(registrosDoDia(), 0) << "an animal without its label leaves no record";
    // The red message still gives the sequence the deleted record had, 1. The tag and other
    // entries stay on the screen for another F12.
    EXPECT_EQ(f.lblMensagem->text(), u"Atenção! Falha na Impressão da Etiqueta! Sequência: 1"_s);
    EXPECT_EQ(estilo::corTexto(f.lblMensagem), QColor(Qt::red));
    EXPECT_TRUE(f.lblMensagemTecnica->text().startsWith(u"Mensagem Técnica: "_s));
    EXPECT_EQ(f.edtBrinco->text(), u"105350012345678"_s) << "the screen is not reset";
    EXPECT_TRUE(impresso(u"TSPRN"_s).isEmpty());

    // With the layout back, the same animal is confirmed again.
    parametro(u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE"_s, 41);
    // The loaded field is set as well as the database parameter, because the station reads its
    // parameters when it opens. Changing only the table would not reach this F12.
    f.Parametros.idLayoutEtqIdentificaAbate = 41;
    tecla(Qt::Key_F12);
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_EQ(registrosDoDia(), 1);
}

TEST_F(EtiquetasEstacao, UnreachablePortDeletesTheNewRecordButNotOnAReprint)
{
    // One earlier record makes the new animal's sequence 2. The print failure deletes only that
    // new record.
    registros(kLote, 1, 1);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    f.Parametros.portaImpressora = m_portas.filePath(u"nao-existe/porta"_s);
    confirmaAnimal();
    EXPECT_EQ(registrosDoDia(), 1) << "the new record was deleted, the earlier one stays";
    EXPECT_EQ(f.lblMensagem->text(), u"Atenção! Falha na Impressão da Etiqueta! Sequência: 2"_s);

    parametro(u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 0);
    f.Parametros.imprimir_etiqueta_couro_p1 = 0;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // A reprint of sequence 1 to the same unreachable port raises one error box, but it deletes
    // nothing.
    segundaVia(u"1"_s);
    const auto caixas = MessageBox::takeAnswered();
    ASSERT_EQ(caixas.size(), 1u) << "the standard error box";
    EXPECT_EQ(registrosDoDia(), 1) << "a reprint never deletes";
}

TEST_F(EtiquetasEstacao, SecondCopyOfAMissingSequenceSaysSoAndPrintsNothing)
{
    parametro(u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 0);
    registros(kLote, 1, 2);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Sequence 7 does not exist among records 1 and 2. One box says so, the panel closes, the
    // entry is cleared, nothing prints, and segundaVia goes back to false.
    segundaVia(u"7"_s);
    const auto caixas = MessageBox::takeAnswered();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text, u"Etiqueta não encontrada"_s);
    EXPECT_TRUE(f.PanelSequenciaAbate->isHidden());
    EXPECT_TRUE(f.edtSequenciaAbate->text().isEmpty());
    EXPECT_TRUE(impresso(u"TSPRN"_s).isEmpty());
    EXPECT_FALSE(f.segundaVia);
}

TEST_F(EtiquetasEstacao, SecondCopyOfBothLabelsPrintsTheSameSequenceTwice)
{
    loteComCouro();
    registros(kLote, 1, 2);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    ASSERT_EQ(f.RegistroAbate.ImprimirEtiquetaCouro, 1);
    // Both labels are reprinted with the same sequence, 002, each on its own port. All the reprint
    // flags are then cleared.
    segundaVia(u"2"_s, true, true);
    EXPECT_EQ(impresso(u"TSPRN"_s), etiqueta("ID", "002"));
    EXPECT_EQ(impresso(u"LPT2"_s), etiqueta("COURO", "002"));
    EXPECT_TRUE(f.PanelSequenciaAbate->isHidden());
    EXPECT_TRUE(f.edtSequenciaAbate->text().isEmpty());
    EXPECT_FALSE(f.segundaVia || f.vReimprimirEtiquetaCouro || f.vReimprimirEtiquetaIdentificacao);
}

TEST_F(EtiquetasEstacao, LotWithoutLeatherLabelsReprintsNoLeatherLabel)
{
    registros(kLote, 1, 2);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    ASSERT_EQ(f.RegistroAbate.ImprimirEtiquetaCouro, 0);
    // The leather box is checked, but the lot does not ask for leather labels, so nothing reaches
    // LPT2. The identification box is unchecked, so TSPRN also stays empty.
    segundaVia(u"1"_s, false, true);
    EXPECT_TRUE(impresso(u"LPT2"_s).isEmpty());
    EXPECT_TRUE(impresso(u"TSPRN"_s).isEmpty()) << "the identification label was not asked for";
    EXPECT_TRUE(f.PanelSequenciaAbate->isHidden());
}

TEST_F(EtiquetasEstacao, LastLabelOnADayWithoutRecordsSendsNothingAndTellsTheLeatherPart)
{
    loteComCouro();
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    AvisoAnswerer avisos;
    // The dialog is closed without OK, yet the checked boxes still count. With no record that day,
    // nothing prints, and one notice names the date shown on the screen.
    RespostaDialogo<Selecao> selecao([](Selecao &d) {
        d.chkEtiquetaCouro->setChecked(true);
        d.close(); // closed without OK: the boxes still count
    });
    QTest::mouseClick(f.B_UltimaEtiqueta, Qt::LeftButton);
    EXPECT_TRUE(selecao.respondeu());
    EXPECT_TRUE(impresso(u"TSPRN"_s).isEmpty());
    ASSERT_EQ(avisos.texts().size(), 1);
    EXPECT_EQ(avisos.texts()[0], u"Atenção! Nenhum Animal localizado para esta Data de Abate "_s +
                                     f.edtDataAbate->text() + u'!');
    EXPECT_TRUE(MessageBox::takeAnswered().empty());
}

TEST_F(EtiquetasEstacao, LastLabelReprintsTheHighestSequenceAndShiftShowsIt)
{
    parametro(u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 0);
    // Records 1 to 3 exist, so "Ultima Etiqueta" reprints 003. A plain click opens no preview.
    registros(kLote, 1, 3);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    QTest::mouseClick(f.B_UltimaEtiqueta, Qt::LeftButton);
    EXPECT_EQ(impresso(u"TSPRN"_s), etiqueta("ID", "003"));
    EXPECT_EQ(f.findChild<QDialog *>(u"F_VisualizaUltimaEtiqueta"_s), nullptr) << "a plain click only prints";

    // Shift-click opens the F_VisualizaUltimaEtiqueta preview with an image of the label. The
    // visualizaUltimaEtiqueta flag stays false afterwards.
    QTest::mouseClick(f.B_UltimaEtiqueta, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(f.visualizaUltimaEtiqueta) << "Shift asks for this label only";
    auto *janela = f.findChild<QDialog *>(u"F_VisualizaUltimaEtiqueta"_s);
    ASSERT_NE(janela, nullptr);
    const QLabel *imagem = janela->findChild<QLabel *>(u"imgEtiqueta"_s);
    EXPECT_FALSE(imagem->pixmap().isNull());
}

TEST_F(EtiquetasEstacao, PortChosenWithImpressoraIsUsedUntilTheStationCloses)
{
    parametro(u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 0);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    RespostaDialogo<labels::TF_Impressora> escolha([](labels::TF_Impressora &d) {
        // The dialog starts on the current port. Choosing LPT1 sends the next confirmation's label
        // there instead of to TSPRN.
        EXPECT_EQ(d.cbPortaImpressao->currentText(), u"TSPRN"_s);
        d.cbPortaImpressao->setCurrentText(u"LPT1"_s);
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(f.B_Impressora, Qt::LeftButton);
    ASSERT_TRUE(escolha.respondeu());
    confirmaAnimal();
    EXPECT_EQ(f.lblMensagem->text(), u"CONFIRMADO!"_s);
    EXPECT_EQ(impresso(u"LPT1"_s), etiqueta("ID", "001"));
    EXPECT_TRUE(impresso(u"TSPRN"_s).isEmpty());

    // A new opening starts from TSPRN again.
    abreEstacao();
    EXPECT_EQ(estacao().Parametros.portaImpressora.toString(), u"TSPRN"_s);
}

TEST_F(EtiquetasEstacao, WithoutTheLabelMethodSecondCopyShowsNoEntry)
{
    // Method "C" is not the label method, so "Segunda Via" shows no sequence entry.
    parametro(u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, u"C"_s);
    parametro(u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 0);
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(f.PanelSequenciaAbate->isHidden());
}

TEST_F(EtiquetasEstacao, CarregarGrfOpensThePackagesOfTheIdentificationLayout)
{
    TF_PontoControleRastreabilidade1 &f = abreComLote();
    ASSERT_FALSE(f.B_CarregarGRF->isHidden()) << "the graphics tables exist";
    QStringList layouts;
    RespostaDialogo<labels::TF_ImpressaoGRF7> grf([&](labels::TF_ImpressaoGRF7 &d) {
        // The GRF dialog lists only layout 41, the identification layout, and not the leather
        // layout 42.
        for (int i = 0; i < d.Q_Layout->recordCount(); ++i)
            layouts << d.Q_Layout->value(i, u"ID_LAYOUT_EXP"_s).toString();
        QTest::mouseClick(d.findChild<QToolButton *>(u"B_Sair"_s), Qt::LeftButton);
    });
    QTest::mouseClick(f.B_CarregarGRF, Qt::LeftButton);
    ASSERT_TRUE(grf.respondeu());
    EXPECT_EQ(layouts, QStringList{u"41"_s});
    // The CLAUSULA_IN rows with key 99 are gone once the dialog is left.
    EXPECT_TRUE(linhas(u"SELECT * FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 99"_s).isEmpty())
        << "cleared on leaving";
}

} // namespace
} // namespace pcr1::test
