// The port and printer dialogs driven as the operator does, with keys and
// clicks on the offscreen platform.

#include "forms/FormsTestSupport.h"
#include "forms/MessageBox.h"
#include "labels/forms/U_Impressora.h"
#include "labels/forms/U_ImpressoraCouro.h"
#include "labels/forms/U_PontoControleRastreabilidade1SelecionarEtiqueta.h"
#include "labels/forms/U_PortaImpressao7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

using namespace pcr1;
using namespace pcr1::labels;

// Each test gets a new temporary directory, and a port file path inside it that does not exist
// until a dialog writes it.
class PortaImpressao : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // MessageBox keeps its queued answer and its record of shown boxes in static state, so
        // both are reset here; a test that stops early cannot pass them on to the next test.
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        MessageBox::takeAnswered();
    }

    // Returns a marker instead of an empty array when the file cannot be opened, so a missing file
    // fails EXPECT_EQ with readable text.
    QByteArray conteudo() const
    {
        QFile f(m_caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    QTemporaryDir m_pasta;
    // Members are initialised in declaration order, so m_pasta must stay above this line; the path
    // is taken from an already-created directory.
    QString m_caminho = m_pasta.filePath(QStringLiteral("PORT.INI"));
};

// The inner block destroys the first dialog before the file is checked, so the second dialog sees
// only what the first one left on disk.
TEST_F(PortaImpressao, typedSharedPrinterIsStoredAndShownAtTheNextOpening)
{
    {
        TF_PortaImpressao7 d;
        d.setArquivoPorta(m_caminho);
        ASSERT_TRUE(pcr1::test::showActive(d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Porta Impressão"));
        EXPECT_TRUE(d.ComboBox1->currentText().isEmpty()) << "no port file yet";
        EXPECT_EQ(d.ComboBox1->count(), 10);
        // Each C++ backslash is doubled, so the operator types two leading backslashes, then srv,
        // one backslash and zebra.
        QTest::keyClicks(d.ComboBox1->lineEdit(), QStringLiteral("\\\\srv\\zebra"));
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The stored file is the section name and the typed value on one line, separated by a space.
    EXPECT_EQ(conteudo(), QByteArray("[PORTA] \\\\srv\\zebra"));
    TF_PortaImpressao7 d;
    d.setArquivoPorta(m_caminho);
    ASSERT_TRUE(pcr1::test::showActive(d));
    EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("\\\\srv\\zebra"));
}

TEST_F(PortaImpressao, emptyNameIsRefusedAndNothingIsWritten)
{
    TF_PortaImpressao7 d;
    d.setArquivoPorta(m_caminho);
    ASSERT_TRUE(pcr1::test::showActive(d));
    // The queued answer closes the critical box as soon as it opens, so the modal box cannot block
    // the click.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(d.B_OK, Qt::LeftButton);
    const auto caixas = MessageBox::takeAnswered();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icon, QMessageBox::Critical);
    EXPECT_EQ(caixas[0].text, QStringLiteral("A porta de impressão não foi selecionada!"));
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_FALSE(QFile::exists(m_caminho));
}

TEST(ImpressoraCouro, listsArePositionedAndAnUnknownPortShowsNoSelection)
{
    const MapaPortas configuradas{{QStringLiteral("ZEBRA2"), QStringLiteral("tcp://10.0.0.52")},
                                  {QStringLiteral("LPT1"), QStringLiteral("/dev/usb/lp1")}};
    TF_ImpressoraCouro d(configuradas);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configurações de Impressão"));
    EXPECT_EQ(d.cbPortaImpressao->count(), 9) << "the system's eight and the configured network printer";
    EXPECT_EQ(d.cbPortaImpressaoEtqCouro->itemText(8), QStringLiteral("ZEBRA2"));
    // posicionaPorta matches without regard to case: "lpt3" selects the item "LPT3", while a name
    // missing from the list leaves the combo at index -1.
    posicionaPorta(*d.cbPortaImpressao, QStringLiteral("lpt3"));
    posicionaPorta(*d.cbPortaImpressaoEtqCouro, QStringLiteral("COURO-01"));
    EXPECT_EQ(d.cbPortaImpressao->currentText(), QStringLiteral("LPT3"));
    EXPECT_EQ(d.cbPortaImpressaoEtqCouro->currentIndex(), -1);
    ASSERT_TRUE(pcr1::test::showActive(d));
    EXPECT_EQ(QApplication::focusWidget(), d.cbPortaImpressao);
    // The Down arrow moves from LPT3 to COM1, so COM1 is the item listed right after LPT3.
    QTest::keyClick(d.cbPortaImpressao, Qt::Key_Down);
    EXPECT_EQ(d.cbPortaImpressao->currentText(), QStringLiteral("COM1"));
    QTest::mouseClick(d.btnOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(Impressora, closingOtherwiseThanOkIsNotAccepted)
{
    TF_Impressora d;
    ASSERT_TRUE(pcr1::test::showActive(d));
    // Ctrl+F4 closes the dialog without going through OK, so result() is left at something other
    // than Accepted.
    QTest::keyClick(&d, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST(SelecionarEtiqueta, opensWithIdentificationOnlyAndOkAccepts)
{
    TF_PontoControleRastreabilidade1SelecionarEtiqueta d;
    ASSERT_TRUE(pcr1::test::showActive(d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecionar a Etiqueta para Reimpressão"));
    EXPECT_TRUE(d.chkEtiquetaIdentificacao->isChecked());
    EXPECT_FALSE(d.chkEtiquetaCouro->isChecked());
    // Space toggles the leather-label box, and OK keeps it checked, so both labels can be chosen
    // together.
    QTest::keyClick(d.chkEtiquetaCouro, Qt::Key_Space);
    QTest::mouseClick(d.btnOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.chkEtiquetaCouro->isChecked());
}

} // namespace
