// The printer graphics upload: packages pre-marked by the station's layout,
// the port file, and the files sent one by one with their log.

#include "labels/LabelsFixture.h"

#include "forms/Consulta.h"
#include "forms/FormsTestSupport.h"
#include "forms/MessageBox.h"
#include "labels/ArquivoPorta.h"
#include "labels/GrfQueries.h"
#include "labels/forms/U_ImpressaoGRF7.h"
#include "labels/forms/U_ImpressaoGRF7_Enviar.h"
#include "support/QueryRows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace pcr1::test
{
namespace
{

using namespace pcr1::labels;

// While it lives, closes every message box that shows (the send shows one
// per failed file, then its summary) and keeps their texts.
class RespostaCaixas
{
public:
    // A zero-interval timer fires whenever the event loop is idle, including inside a modal box's
    // own loop. That lets it close each box as it appears and record the texts in order.
    RespostaCaixas()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                    textos << caixa->text();
                    caixa->done(QMessageBox::Ok);
                }
        });
        m_poll.start(0);
    }
    QStringList textos;

private:
    QTimer m_poll;
};

class ImpressaoGrf : public LabelsFixture
{
protected:
    void SetUp() override
    {
        // The log test expects the workstation ABATE01 set here, and TearDown removes it.
        qputenv("ClientName", "ABATE01");
        // Layout 41 links packages 1 (Logos) and 3 (Carimbos), each holding one file, and layout
        // 42 links package 2.
        planta({{.id = 41, .description = QStringLiteral("Identificação")},
                {.id = 42, .description = QStringLiteral("Couro")}});
        for (const char *texto :
             {"INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'Logos')",
              "INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (2, 'Exportação')",
              "INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (3, 'Carimbos')",
              "INSERT INTO ZANTO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
              "VALUES (10, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,2,1,FF')",
              "INSERT INTO ZANTO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
              "VALUES (20, 2, 'UE.GRF', '~DGR:UE.GRF,2,1,0F')",
              "INSERT INTO ZANTO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
              "VALUES (30, 3, 'SIF.GRF', '~DGR:SIF.GRF,2,1,F0')",
              "INSERT INTO ZANTO_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (41, 1)",
              "INSERT INTO ZANTO_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (41, 3)",
              "INSERT INTO ZANTO_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (42, 2)"}) {
            zanto::db::Statement s(connection, QString::fromUtf8(texto));
            s.execute();
        }
        // The station's identification layout, as "Carregar GRF" leaves it.
        U_ZANTO7::limpaClausulaIn(connection, GrfQueries::kChaveLayouts);
        // Listing only layout 41 is what makes packages 1 and 3 come up marked and package 2
        // unmarked.
        U_ZANTO7::insereClausulaIn(connection, GrfQueries::kChaveLayouts, 41.0);
        contexto.portas.insert(QStringLiteral("ZEBRA"), porta(QStringLiteral("zebra")));
        // Points to a path inside a missing folder, so sending to it fails.
        contexto.portas.insert(QStringLiteral("DESLIGADA"), portaInexistente());
        m_dialogo = std::make_unique<TF_ImpressaoGRF7>(connection, contexto.portas);
        // The port file is kept in the temporary folder and stays absent until a test calls
        // gravaPortaArquivo.
        m_dialogo->setArquivoPorta(porta(QStringLiteral("PORT.INI")));
    }

    void TearDown() override
    {
        // The dialog is destroyed before the environment is restored. Resetting the next answer
        // and draining the answered list keeps one test's boxes from affecting the next.
        m_dialogo.reset();
        qunsetenv("ClientName");
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        MessageBox::takeAnswered();
    }

    QList<bool> marcas(const QStandardItemModel &m, int coluna = 0) const
    {
        QList<bool> r;
        // Each row must have an item in that column, or item() gives null.
        for (int i = 0; i < m.rowCount(); ++i)
            r << (m.item(i, coluna)->checkState() == Qt::Checked);
        return r;
    }

    QStringList status() const
    {
        QStringList r;
        // Q_GrfItem holds one row per file of the marked packages, here LOGO.GRF then SIF.GRF.
        for (int i = 0; i < m_dialogo->Q_GrfItem->rowCount(); ++i)
            r << m_dialogo->Q_GrfItem->item(i, ArquivoStatus)->text().trimmed();
        return r;
    }

    // "&Arquivos", and in the send dialog what the case does.
    bool arquivos(const std::function<void(TF_ImpressaoGRF7_Enviar &)> &noEnvio)
    {
        // abriu can only become true while the click is still being handled, so the send dialog
        // has to run its own event loop for the callback to run. The guard runs the callback once.
        // False means the main dialog refused before opening it.
        bool abriu = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TF_ImpressaoGRF7_Enviar *>(w); d && d->isVisible() && !abriu) {
                    abriu = true;
                    noEnvio(*d);
                    d->close();
                }
        });
        poll.start(0);
        QTest::mouseClick(m_dialogo->btnConfirmar, Qt::LeftButton);
        return abriu;
    }

    std::unique_ptr<TF_ImpressaoGRF7> m_dialogo;
};

TEST_F(ImpressaoGrf, packagesOfTheStationLayoutComeMarkedAndTheLayoutIsListed)
{
    ASSERT_TRUE(showActive(*m_dialogo));
    EXPECT_EQ(m_dialogo->windowTitle(), QStringLiteral("Impressão Etiquetas GRF"));
    // Packages are listed in id order 1, 2, 3.
    EXPECT_EQ(marcas(*m_dialogo->Q_Grf), (QList<bool>{true, false, true}));
    EXPECT_EQ(m_dialogo->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(m_dialogo->btnConfirmar->isEnabled());
    // Only the station's layout is listed; 42 is not.
    ASSERT_EQ(m_dialogo->Q_Layout->recordCount(), 1);
    EXPECT_EQ(m_dialogo->Q_Layout->value(0, QStringLiteral("DESCRICAO")).toString(),
              QStringLiteral("Identificação"));

    QTest::mouseClick(m_dialogo->b_InverterSelecao, Qt::LeftButton);
    EXPECT_EQ(marcas(*m_dialogo->Q_Grf), (QList<bool>{false, true, false}));
    QTest::mouseClick(m_dialogo->b_SelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(marcas(*m_dialogo->Q_Grf), (QList<bool>{true, true, true}));
    QTest::mouseClick(m_dialogo->b_DesmarcarTodos, Qt::LeftButton);
    EXPECT_EQ(marcas(*m_dialogo->Q_Grf), (QList<bool>{false, false, false}));

    // Leaving clears the layouts' key list.
    QTest::keyClick(m_dialogo.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_dialogo->isVisible());
    EXPECT_TRUE(
        queryRows(connection, QStringLiteral("SELECT * FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 99")).isEmpty());
}

TEST_F(ImpressaoGrf, withoutAPortFileNothingIsListedEvenWithPackagesMarked)
{
    ASSERT_TRUE(showActive(*m_dialogo));
    // Answers the single warning box, which is then read back from takeAnswered.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(arquivos([](TF_ImpressaoGRF7_Enviar &) {}));
    const auto caixas = MessageBox::takeAnswered();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("A porta de impressão não foi selecionada!"));
}

TEST_F(ImpressaoGrf, filesAreSentOneByOneAndLoggedAndOnlyFailuresStayMarked)
{
    // The send dialog takes its sPorta from this file.
    gravaPortaArquivo(QStringLiteral("DESLIGADA"), m_dialogo->arquivoPorta());
    ASSERT_TRUE(showActive(*m_dialogo));
    RespostaCaixas caixas;
    ASSERT_TRUE(arquivos([&](TF_ImpressaoGRF7_Enviar &d) {
        EXPECT_EQ(d.sPorta, QStringLiteral("DESLIGADA"));
        // The operator leaves SIF.GRF out of the first run.
        d.gridArquivos->model()->setData(d.gridArquivos->model()->index(1, ArquivoMarca), Qt::Unchecked,
                                         Qt::CheckStateRole);
        // Only LOGO.GRF is sent. It fails into the memo, stays marked and shows Falhou, while the
        // unmarked SIF.GRF keeps an empty status.
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("FALHA: Acesso Negado. Arquivo LOGO.GRF"));
        EXPECT_EQ(status(), (QStringList{QStringLiteral("Falhou"), QString()}));
        EXPECT_EQ(marcas(*m_dialogo->Q_GrfItem), (QList<bool>{true, false}))
            << "the failed file stays marked";

        // Setting sPorta directly redirects the second run. It sends only what is still marked,
        // which is LOGO.GRF.
        d.sPorta = QStringLiteral("ZEBRA");
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"));
    }));
    // A failed send to a port that cannot be opened shows no box of its own, only the run's
    // summary, so there is one box per run.
    EXPECT_EQ(caixas.textos,
              (QStringList{
                  QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"),
                  QStringLiteral("Procedimento de Envio concluído!")}));
    EXPECT_EQ(status(), (QStringList{QStringLiteral("Enviado com sucesso!"), QString()}));
    EXPECT_EQ(conteudo(QStringLiteral("zebra")), QByteArray("~DGR:LOGO.GRF,2,1,FF")) << "no line end";
    const auto log =
        queryRows(connection, QStringLiteral("SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, "
                                             "USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO, "
                                             "DATA_IMPRESSAO FROM ZANTO_PCP.ARQUIVOS_GRF_IMPRESSAO"));
    // Only the successful send leaves a row. It records the login user, the ClientName station and
    // the port by name, not its path.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toInt(), 10);
    EXPECT_EQ(log[0][1].toString(), QStringLiteral("Logos"));
    EXPECT_EQ(log[0][2].toString(), QStringLiteral("LOGO.GRF"));
    EXPECT_EQ(log[0][3].toString(), QStringLiteral("ESTACAO"));
    EXPECT_EQ(log[0][4].toString(), QStringLiteral("ABATE01"));
    EXPECT_EQ(log[0][5].toString(), QStringLiteral("ZEBRA"));
    EXPECT_FALSE(log[0][6].isNull());
}

TEST_F(ImpressaoGrf, genericPortFailsEveryMarkedFile)
{
    // Unlike DESLIGADA, GENERIC gives one box for each of the two marked files before the summary,
    // and nothing is logged.
    gravaPortaArquivo(QStringLiteral("GENERIC"), m_dialogo->arquivoPorta());
    ASSERT_TRUE(showActive(*m_dialogo));
    RespostaCaixas caixas;
    ASSERT_TRUE(
        arquivos([](TF_ImpressaoGRF7_Enviar &d) { QTest::mouseClick(d.btnConfirmar, Qt::LeftButton); }));
    EXPECT_EQ(
        caixas.textos,
        (QStringList{
            QStringLiteral("Porta inválida! (GENERIC)"), QStringLiteral("Porta inválida! (GENERIC)"),
            QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")}));
    EXPECT_EQ(status(), (QStringList{QStringLiteral("Falhou"), QStringLiteral("Falhou")}));
    EXPECT_TRUE(
        queryRows(connection, QStringLiteral("SELECT * FROM ZANTO_PCP.ARQUIVOS_GRF_IMPRESSAO")).isEmpty());
}

TEST_F(ImpressaoGrf, noMarkedPackageWithFilesIsRefused)
{
    gravaPortaArquivo(QStringLiteral("ZEBRA"), m_dialogo->arquivoPorta());
    ASSERT_TRUE(showActive(*m_dialogo));
    // With no package marked there are no files, so the send dialog never opens.
    QTest::mouseClick(m_dialogo->b_DesmarcarTodos, Qt::LeftButton);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(arquivos([](TF_ImpressaoGRF7_Enviar &) {}));
    const auto caixas = MessageBox::takeAnswered();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
}

} // namespace
} // namespace pcr1::test
