#pragma once

#include "forms/C_Single_Form.h"

class QComboBox;
class QGroupBox;
class QToolButton;

namespace pcr1::labels
{

// Chooses the port printer graphics are sent to and keeps it in the
// workstation's port file. The name may be picked or typed (a shared
// printer's path, tcp://HOST:PORT).
class TF_PortaImpressao7 : public TCF_Single_Form7
{
    Q_OBJECT

public:
    explicit TF_PortaImpressao7(QWidget *parent = nullptr);

    // The port file read and written; the current folder's by default.
    void setArquivoPorta(const QString &caminho) { m_arquivo = caminho; }

    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;
    QToolButton *B_OK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void B_OKClick();

    QString m_arquivo;
};

} // namespace pcr1::labels
