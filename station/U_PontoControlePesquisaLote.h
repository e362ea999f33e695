#pragma once

#include "forms/C_Single_Form.h"

#include <QVariant>

class QTableView;
class QToolButton;

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

class TConsulta;

// The lot search dialog: the lots of the slaughter date in schedule order.
// Enter or a double click chooses the current lot, Esc cancels.
class TF_PontoControlePesquisaLote : public TCF_Single_Form7
{
    Q_OBJECT

public:
    explicit TF_PontoControlePesquisaLote(zanto::db::Connection &conexao, QWidget *parent = nullptr);

    // Opens Q_PesquisaLote with the parameters set by the caller and puts
    // the grid on the row of the lot given (the current one), else on the
    // first row; OK needs a row.
    void abre(const QVariant &loteAtual = {});
    // The grid's current row; -1 when the list is empty.
    int linhaAtual() const;

    TConsulta *Q_PesquisaLote;
    QTableView *gridLotes;
    QToolButton *B_Ok;

protected:
    void FormKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;
    void B_SairClick() override;

private:
    void B_OkClick();
    void gridLotesDblClick();
};

} // namespace pcr1
