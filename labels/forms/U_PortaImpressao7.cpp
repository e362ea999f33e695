/*
 * Edits the port stored in a port file. The path starts as caminhoArquivoPorta() and can be
 * replaced with setArquivoPorta before the dialog is shown. Each show loads the file's port into
 * the editable combo box. OK writes the picked or typed name back and accepts. Both slots run
 * through executaProtegido with this dialog.
 */
#include "labels/forms/U_PortaImpressao7.h"

#include "forms/ErrorReport.h"
#include "forms/MessageBox.h"
#include "labels/ArquivoPorta.h"
#include "labels/forms/Titulos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcr1::labels
{

TF_PortaImpressao7::TF_PortaImpressao7(QWidget *parent)
    : TCF_Single_Form7(parent), m_arquivo(caminhoArquivoPorta())
{
    setObjectName(QStringLiteral("F_PortaImpressao7"));
    setWindowTitle(QStringLiteral("Porta Impressão"));
    resize(300, 130);

    B_OK = new QToolButton(ToolBar1);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setText(QStringLiteral("&OK"));
    B_OK->setAutoRaise(true);
    B_OK->setFocusPolicy(Qt::NoFocus);
    B_OK->resize(ToolButtonWidth, ToolButtonHeight);
    addToolBarControl(B_OK);
    connect(B_OK, &QToolButton::clicked, this, [this] { executaProtegido(this, [this] { B_OKClick(); }); });

    GroupBox1 = new QGroupBox(QStringLiteral("Porta"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // NoInsert keeps a typed name out of the items while currentText still returns it, so a path
    // or address can be saved without growing the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                         QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                         QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                         QStringLiteral("COM4")});
    auto *grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(ComboBox1);
    formLayout()->addWidget(GroupBox1, 1);
}

void TF_PortaImpressao7::showEvent(QShowEvent *event)
{
    TCF_Single_Form7::showEvent(event);
    executaProtegido(this, [this] { FormShow(); });
}

void TF_PortaImpressao7::FormShow()
{
    // Deselects first so the field shows exactly the stored name, even one that is not an item;
    // with no stored port the field is left empty.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(lePortaArquivo(m_arquivo).value_or(QString()));
    ComboBox1->setFocus();
}

void TF_PortaImpressao7::B_OKClick()
{
    const QString nome = ComboBox1->currentText();
    // An empty field, which is what a show with no stored port leaves, stops here with an error
    // and the file is not written.
    if (nome.isEmpty()) {
        MessageBox::critical(this, tituloErro(), QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    gravaPortaArquivo(nome, m_arquivo);
    accept();
}

} // namespace pcr1::labels
