#pragma once

#include "forms/C_Single_Form.h"
#include "labels/PortaImpressora.h"

class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace zanto::db
{
class Connection;
}

namespace pcr1::labels
{

// Sends the marked GRF files of the package dialog's list, one by one, to
// the port, logging each file sent; a file that fails stays marked so a
// second run resends only the failures.
class TF_ImpressaoGRF7_Enviar : public TCF_Single_Form7
{
    Q_OBJECT

public:
    // The list belongs to the package dialog; it and the connection must
    // outlive this dialog.
    TF_ImpressaoGRF7_Enviar(zanto::db::Connection &conexao, QStandardItemModel &itens,
                            const MapaPortas &portas, QWidget *parent = nullptr);

    QString sPorta;

    QToolButton *btnConfirmar;
    QTableView *gridArquivos;
    QPlainTextEdit *Memo1;

private:
    void btnConfirmarClick();
    // Sends one file; false when the port could not be opened.
    bool enviaArquivo(int linha);

    zanto::db::Connection &m_conexao;
    QStandardItemModel &m_itens;
    MapaPortas m_portas;
};

} // namespace pcr1::labels
