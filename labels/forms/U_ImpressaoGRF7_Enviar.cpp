/*
 * A modal dialog that sends the checked files of the model it is given to the chosen port. The
 * grid shows that model directly, so mark and status changes land in the caller's model. Each
 * checked file's text is read by id and sent, with one log line per file. Successes are unchecked
 * and recorded, failures stay checked, and one file's failure does not stop the rest.
 */
#include "labels/forms/U_ImpressaoGRF7_Enviar.h"

#include "db/Statement.h"
#include "forms/ErrorReport.h"
#include "forms/MessageBox.h"
#include "labels/EnvioImpressora.h"
#include "labels/ErroEtiqueta.h"
#include "labels/GrfQueries.h"
#include "labels/forms/Titulos.h"
#include "labels/forms/U_ImpressaoGRF7.h"
#include "session/U_ZANTO7.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcr1::labels
{

namespace
{

// Rethrows the exception to recover its message. An ErroEtiqueta's own message is tried first,
// then what() of any std::exception read as UTF-8, then a fixed text.
QString mensagemDe(const std::exception_ptr &erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const ErroEtiqueta &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

} // namespace

TF_ImpressaoGRF7_Enviar::TF_ImpressaoGRF7_Enviar(zanto::db::Connection &conexao, QStandardItemModel &itens,
                                                 const MapaPortas &portas, QWidget *parent)
    : TCF_Single_Form7(parent), m_conexao(conexao), m_itens(itens), m_portas(portas)
{
    setObjectName(QStringLiteral("F_ImpressaoGRF7_Enviar"));
    setWindowTitle(QStringLiteral("Selecionar Arquivos"));
    resize(640, 440);

    btnConfirmar = new QToolButton(ToolBar1);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setText(QStringLiteral("&Enviar"));
    btnConfirmar->setToolTip(QStringLiteral("Envia .GRF para a Impressora"));
    btnConfirmar->setAutoRaise(true);
    btnConfirmar->setFocusPolicy(Qt::NoFocus);
    btnConfirmar->resize(ToolButtonWidth, ToolButtonHeight);
    addToolBarControl(btnConfirmar);
    connect(btnConfirmar, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { btnConfirmarClick(); }); });

    gridArquivos = new QTableView(this);
    gridArquivos->setObjectName(QStringLiteral("gridArquivos"));
    gridArquivos->setModel(&m_itens);
    gridArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridArquivos->verticalHeader()->hide();
    gridArquivos->horizontalHeader()->setStretchLastSection(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The grid gets three parts of the height and the log one.
    formLayout()->addWidget(gridArquivos, 3);
    formLayout()->addWidget(Memo1, 1);
}

void TF_ImpressaoGRF7_Enviar::btnConfirmarClick()
{
    Memo1->clear();
    const auto marcado = [this](int linha) {
        return m_itens.item(linha, ArquivoMarca)->checkState() == Qt::Checked;
    };
    bool algum = false;
    // Stops at the first checked row. If none is checked, it warns and sends nothing.
    for (int linha = 0; linha < m_itens.rowCount() && !algum; ++linha)
        algum = marcado(linha);
    if (!algum) {
        MessageBox::warning(this, tituloAdvertencia(),
                            QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return;
    }

    const QString estacao = U_ZANTO7::nomeEstacao();
    int falhas = 0;
    for (int linha = 0; linha < m_itens.rowCount(); ++linha) {
        if (!marcado(linha))
            continue;
        const QString nome = m_itens.item(linha, ArquivoNome)->text();
        QStandardItem *status = m_itens.item(linha, ArquivoStatus);
        try {
            // This check sits inside the loop, so each checked file shows the message. The throw
            // sends it to the catch below, where it is logged and counted as a failure.
            if (sPorta == QLatin1String("GENERIC")) {
                MessageBox::critical(this, tituloErro(), QStringLiteral("Porta inválida! (") + sPorta + u')');
                throw CancelamentoSilencioso();
            }
            // A false result is logged as access denied. The mark stays, so a new click retries
            // the file.
            if (!enviaArquivo(linha)) {
                Memo1->appendPlainText(QStringLiteral("FALHA: Acesso Negado. Arquivo ") + nome);
                status->setText(QStringLiteral("Falhou"));
                ++falhas;
                continue;
            }
            Memo1->appendPlainText(QStringLiteral("SUCESSO: Arquivo ") + nome + QStringLiteral(" OK!"));
            // Unchecking a sent file keeps a retry from sending it again.
            m_itens.item(linha, ArquivoMarca)->setCheckState(Qt::Unchecked);
            status->setText(QStringLiteral("Enviado com sucesso!"));
            GrfQueries::registraEnvio(m_conexao,
                                      {.idArquivo = m_itens.item(linha, ArquivoId)->data(Qt::UserRole),
                                       .descricaoPacote = m_itens.item(linha, ArquivoPacote)->text(),
                                       .nomeArquivo = nome,
                                       .estacao = estacao,
                                       .porta = sPorta});
        } catch (...) {
            // Any exception from checking, sending or recording is logged with its message and
            // counted, and the loop goes on.
            Memo1->appendPlainText(QStringLiteral("FALHA: ") + mensagemDe(std::current_exception()) +
                                   QStringLiteral(". Arquivo ") + nome);
            status->setText(QStringLiteral("Falhou"));
            ++falhas;
        }
    }
    if (m_itens.rowCount() > 0)
        gridArquivos->setCurrentIndex(m_itens.index(0, ArquivoMarca));
    // Any failure turns the closing message into a warning.
    if (falhas > 0)
        MessageBox::warning(
            this, tituloAdvertencia(),
            QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        MessageBox::information(this, tituloInformacao(), QStringLiteral("Procedimento de Envio concluído!"));
}

bool TF_ImpressaoGRF7_Enviar::enviaArquivo(int linha)
{
    zanto::db::Statement arquivo(m_conexao, GrfQueries::arquivo());
    arquivo.bind(QStringLiteral("ID_ARQUIVOS_GRF"), zanto::db::ParamType::Float,
                 m_itens.item(linha, ArquivoId)->data(Qt::UserRole));
    arquivo.open();
    // A missing row sends an empty text. The statement is closed before the send.
    const QString texto = arquivo.eof() ? QString() : arquivo.field(0).toString();
    arquivo.close();
    return enviaArquivoGrafico(texto, sPorta, m_portas);
}

} // namespace pcr1::labels
