#pragma once

#include "forms/C_Single_Form.h"
#include "labels/PortaImpressora.h"

#include <functional>

class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zanto::db
{
class Connection;
}

namespace pcr1
{
class TConsulta;
}

namespace pcr1::labels
{

// Columns of the package list and of the file list (both in memory only:
// marks and statuses are never written back).
enum ColunaPacote { PacoteMarca, PacoteId, PacoteDescricao };
enum ColunaArquivo { ArquivoMarca, ArquivoNome, ArquivoId, ArquivoPacote, ArquivoStatus };

// The printer graphics packages: those of the layouts in key list 99 come
// marked; "&Arquivos" lists the marked packages' files for sending to the
// port of the workstation's port file.
class TF_ImpressaoGRF7 : public TCF_Single_Form7
{
    Q_OBJECT

public:
    // The connection is not owned and must outlive the dialog.
    TF_ImpressaoGRF7(zanto::db::Connection &conexao, const MapaPortas &portas, QWidget *parent = nullptr);

    // The port file; the current folder's by default.
    void setArquivoPorta(const QString &caminho) { m_arquivoPorta = caminho; }
    const QString &arquivoPorta() const { return m_arquivoPorta; }

    QToolButton *btnConfirmar;
    QToolButton *btnPorta;
    QTabWidget *PageControl1;
    QTableView *gridPacotes;
    QTableView *gridLayouts;
    QPushButton *b_InverterSelecao;
    QPushButton *b_DesmarcarTodos;
    QPushButton *b_SelecionarTodos;

    QStandardItemModel *Q_Grf;
    TConsulta *Q_Layout;
    // The files of the marked packages; the send dialog works on it.
    QStandardItemModel *Q_GrfItem;

protected:
    void showEvent(QShowEvent *event) override;
    void B_SairClick() override;

private:
    void FormShow();
    void abrePacotes();
    void preMarca();
    void btnConfirmarClick();
    void btnPortaClick();
    void marcaTodos(const std::function<bool(bool)> &novaMarca);
    void abreArquivos();

    zanto::db::Connection &m_conexao;
    MapaPortas m_portas;
    QString m_arquivoPorta;
};

} // namespace pcr1::labels
