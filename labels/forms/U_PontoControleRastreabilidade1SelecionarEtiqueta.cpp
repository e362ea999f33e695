/*
 * Shows two check boxes for the labels to reprint, with identification checked and leather
 * unchecked at first; OK only accepts.
 */
#include "labels/forms/U_PontoControleRastreabilidade1SelecionarEtiqueta.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pcr1::labels
{

TF_PontoControleRastreabilidade1SelecionarEtiqueta::TF_PontoControleRastreabilidade1SelecionarEtiqueta(
    QWidget *parent)
    : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade1SelecionarEtiqueta"));
    setWindowTitle(QStringLiteral("Selecionar a Etiqueta para Reimpressão"));
    resize(330, 160);

    auto *conteudo = new QWidget(this);
    auto *layout = new QVBoxLayout(conteudo);
    chkEtiquetaIdentificacao = new QCheckBox(QStringLiteral("Etiqueta Identificação"), conteudo);
    chkEtiquetaIdentificacao->setObjectName(QStringLiteral("chkEtiquetaIdentificacao"));
    // Identification is preselected, so an OK with no change asks for just that label; nothing
    // here resets the boxes, so they keep their state between shows of the same dialog.
    chkEtiquetaIdentificacao->setChecked(true);
    chkEtiquetaCouro = new QCheckBox(QStringLiteral("Etiqueta Couro"), conteudo);
    chkEtiquetaCouro->setObjectName(QStringLiteral("chkEtiquetaCouro"));
    btnOk = new QPushButton(QStringLiteral("&OK"), conteudo);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setAutoDefault(false);
    layout->addWidget(chkEtiquetaIdentificacao);
    layout->addWidget(chkEtiquetaCouro);
    layout->addWidget(btnOk);
    formLayout()->addWidget(conteudo, 1);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

void TF_PontoControleRastreabilidade1SelecionarEtiqueta::showEvent(QShowEvent *event)
{
    TCF_Single_Form7::showEvent(event);
    // Clears a previous Accepted on every show, so a later close without OK does not report the
    // earlier acceptance.
    setResult(0);
}

void TF_PontoControleRastreabilidade1SelecionarEtiqueta::btnOkClick()
{
    accept();
}

} // namespace pcr1::labels
