#pragma once

#include "forms/C_Single_Form.h"
#include "labels/PortaImpressora.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace pcr1::labels
{

// The port names a printer list offers: the system's, then the names the
// workstation's configuration adds (a plant's network printer), sorted.
QStringList itensPortaImpressao(const MapaPortas &configuradas = {});

// Puts a pick-only list on the name (without regard to case); no selection
// when the list does not hold it.
void posicionaPorta(QComboBox &lista, const QString &nome);

// Chooses the identification label's printer port. The caller positions
// the list before exec() and reads it after Accepted; any other way of
// closing leaves the caller's value as it was.
class TF_Impressora : public TCF_Single_Form7
{
    Q_OBJECT

public:
    explicit TF_Impressora(const MapaPortas &configuradas = {}, QWidget *parent = nullptr);

    QFrame *pnl;
    QLabel *lblPorta;
    QComboBox *cbPortaImpressao;
    QPushButton *btnOk = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    QComboBox *criaLista(const QString &nome, const QString &rotulo, QLabel *&label);

private:
    void FormShow();
    void btnOkClick();

    QStringList m_itens;
};

} // namespace pcr1::labels
