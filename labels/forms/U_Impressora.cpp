/*
 * Builds the printer-port dialog. itensPortaImpressao lists the fixed system ports followed by the
 * configured extras, and the constructor keeps that list in m_itens. criaLista fills each combo
 * box from m_itens and keeps the OK button last in the panel. A subclass can add more lists
 * through criaLista after this constructor has run. OK only accepts, so reading the selection is
 * left to the caller.
 */
#include "labels/forms/U_Impressora.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pcr1::labels
{

QStringList itensPortaImpressao(const MapaPortas &configuradas)
{
    QStringList itens{QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                      QStringLiteral("LPT2"), QStringLiteral("LPT3"),  QStringLiteral("COM1"),
                      QStringLiteral("COM2"), QStringLiteral("COM3")};
    QStringList extras;
    // A configured name already among the system ports or earlier extras, compared in any case, is
    // skipped, so "lpt1" adds nothing and a second spelling of the same extra is dropped.
    for (auto it = configuradas.cbegin(); it != configuradas.cend(); ++it)
        if (!itens.contains(it.key(), Qt::CaseInsensitive) && !extras.contains(it.key(), Qt::CaseInsensitive))
            extras << it.key();
    // Only the extras are sorted; the system ports stay first in their fixed order.
    std::sort(extras.begin(), extras.end());
    return itens + extras;
}

void posicionaPorta(QComboBox &lista, const QString &nome)
{
    // An empty name clears the selection without searching. A name the list lacks also clears it,
    // since findText returns -1. MatchFixedString compares without regard to case.
    lista.setCurrentIndex(nome.isEmpty() ? -1 : lista.findText(nome, Qt::MatchFixedString));
}

TF_Impressora::TF_Impressora(const MapaPortas &configuradas, QWidget *parent)
    : TCF_Single_Form7(parent), m_itens(itensPortaImpressao(configuradas))
{
    setObjectName(QStringLiteral("F_Impressora"));
    setWindowTitle(QStringLiteral("Configurações de Impressão"));
    resize(300, 160);

    pnl = new QFrame(this);
    pnl->setObjectName(QStringLiteral("pnl"));
    pnl->setLayout(new QVBoxLayout);
    // btnOk is still null here, so this first list is appended to the panel; lblPorta is set
    // through criaLista's reference parameter.
    cbPortaImpressao = criaLista(QStringLiteral("cbPortaImpressao"), QStringLiteral("Porta"), lblPorta);

    btnOk = new QPushButton(QStringLiteral("&OK"), pnl);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setAutoDefault(false);
    pnl->layout()->addWidget(btnOk);
    formLayout()->addWidget(pnl, 1);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

QComboBox *TF_Impressora::criaLista(const QString &nome, const QString &rotulo, QLabel *&label)
{
    label = new QLabel(rotulo, pnl);
    auto *lista = new QComboBox(pnl);
    lista->setObjectName(nome);
    lista->setEditable(false);
    lista->addItems(m_itens);
    // Starts with no selection, so a value shows only once the caller positions the list.
    lista->setCurrentIndex(-1);
    label->setBuddy(lista);
    // Before the OK button, which stays last.
    auto *layout = static_cast<QVBoxLayout *>(pnl->layout());
    // When OK is the last item, new widgets go before it. For example, with [label, list, OK] the
    // count is 3, so posicao is 2: the new label lands at 2, its list at 3, and OK moves to 4.
    const int posicao = layout->count() > 0 && layout->itemAt(layout->count() - 1)->widget() == btnOk
                            ? layout->count() - 1
                            : layout->count();
    layout->insertWidget(posicao, label);
    layout->insertWidget(posicao + 1, lista);
    return lista;
}

void TF_Impressora::showEvent(QShowEvent *event)
{
    TCF_Single_Form7::showEvent(event);
    FormShow();
}

void TF_Impressora::FormShow()
{
    // Resets the result on every show, so a second showing closed without OK does not report the
    // earlier Accepted.
    setResult(0);
    cbPortaImpressao->setFocus();
}

void TF_Impressora::btnOkClick()
{
    accept();
}

} // namespace pcr1::labels
