#pragma once

#include "forms/C_Single_Form.h"

class QCheckBox;
class QPushButton;

namespace pcr1::labels
{

// Which labels a reprint asks for. The caller reads both boxes however the
// dialog was closed.
class TF_PontoControleRastreabilidade1SelecionarEtiqueta : public TCF_Single_Form7
{
    Q_OBJECT

public:
    explicit TF_PontoControleRastreabilidade1SelecionarEtiqueta(QWidget *parent = nullptr);

    QCheckBox *chkEtiquetaIdentificacao;
    QCheckBox *chkEtiquetaCouro;
    QPushButton *btnOk;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnOkClick();
};

} // namespace pcr1::labels
