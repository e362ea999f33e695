#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace pcr1
{

// The large modal notice of the slaughter line: a big, bold, dark-red message
// centred on the box, readable from a distance, with an OK button only.
// Opened through mostrarAviso().
class TF_Aviso : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Aviso(QWidget *parent = nullptr);

    // The message without surrounding blanks; carriage returns (alone or
    // before a line feed) start new lines. The face, weight and colour of the
    // text stay; only its size changes.
    void setMensagem(const QString &mensagem, int tamanhoFonte);

protected:
    // The window's close button ends the notice like OK; Esc does nothing.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

    QFrame *pnlAviso;
    QLabel *lblAviso;
    QPushButton *btnOk;
};

// Shows a notice modally and returns when it is closed. The dialog is
// released through the event loop afterwards (deleteLater), also when an
// error passes through. Tests answer it from a zero-time timer: the routine
// lets already-pending events run once before the modal loop starts.
void mostrarAviso(const QString &mensagem, int tamanhoFonte);

} // namespace pcr1
