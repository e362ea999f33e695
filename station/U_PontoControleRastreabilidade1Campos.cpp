// The animal's fields: their focus and key events. A field turns the
// form's key preview off while it has the focus and handles Enter and F1
// to F12 itself: it takes its value, then hands the key to the dispatcher.
// The label actions are filled in by their own work; until then they do
// nothing.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "forms/ErrorReport.h"
#include "station/ListaCampo.h"
#include "station/core/Atributos.h"
#include "station/core/RegrasTela.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

namespace pcr1
{

namespace
{

// Focus that comes and goes with the window (a dialog over the station,
// a drop-down list) is no entry into or exit from the field.
bool focoDaJanela(const QEvent *event)
{
    const Qt::FocusReason motivo = static_cast<const QFocusEvent *>(event)->reason();
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
}

} // namespace

// The events of the station's input fields, handed to the form.
class TEventosCampo : public QObject
{
public:
    explicit TEventosCampo(TF_PontoControleRastreabilidade1 &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *campo = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            if (!focoDaJanela(event))
                executaProtegido(&m_form, [&] { m_form.campoEntrou(campo); });
            break;
        case QEvent::FocusOut:
            if (!focoDaJanela(event))
                executaProtegido(&m_form, [&] { m_form.campoSaiu(campo); });
            break;
        case QEvent::KeyPress: {
            auto *tecla = static_cast<QKeyEvent *>(event);
            if (const auto final = regras::teclaFinalDeCampo(tecla->key()))
                return m_form.campoTeclaFinal(campo, *final);
            return m_form.campoTecla(campo, tecla);
        }
        default:
            break;
        }
        return false;
    }

private:
    TF_PontoControleRastreabilidade1 &m_form;
};

namespace
{

// The lookup fields and their search texts.
QString *pesquisaDe(TF_PontoControleRastreabilidade1 &f, const QWidget *campo)
{
    if (campo == f.dblkRaca)
        return &f.pesquisaRaca;
    if (campo == f.DBLkGenero)
        return &f.pesquisaGenero;
    if (campo == f.dblkCarimbo)
        return &f.pesquisaCarimbo;
    if (campo == f.DBLkTipificacao)
        return &f.pesquisaTipificacao;
    if (campo == f.DBLkQualidade)
        return &f.pesquisaQualidade;
    if (campo == f.dblkDesclassificacao)
        return &f.pesquisaMotivo;
    return nullptr;
}

} // namespace

void TF_PontoControleRastreabilidade1::instalaEventosCampos()
{
    // A changed ear tag or badge is one not read yet, whoever changed it.
    connect(edtBrinco, &QLineEdit::textChanged, this, [this] { operacaoTela.leuBrinco = false; });
    connect(edtCracha, &QLineEdit::textChanged, this, [this] { operacaoTela.leuCracha = false; });
    auto *eventos = new TEventosCampo(*this);
    for (const TCampoAtalho &campo : m_camposAtalho) {
        if (!campo.painelEdicao)
            continue;
        campo.controle->installEventFilter(eventos);
        // Closing a list's drop-down starts its search anew.
        if (auto *lista = qobject_cast<QComboBox *>(campo.controle)) {
            if (QString *pesquisa = pesquisaDe(*this, lista))
                connect(lista->view(), &QAbstractItemView::activated, this,
                        [pesquisa] { pesquisa->clear(); });
        }
    }
}

void TF_PontoControleRastreabilidade1::campoEntrou(QWidget *campo)
{
    setKeyPreview(false);
    if (QString *pesquisa = pesquisaDe(*this, campo))
        pesquisa->clear();
    if (campo == edtBrinco) {
        if (!operacaoTela.leuBrinco)
            edtBrinco->clear();
    } else if (campo == edtCracha) {
        edtCracha->clear();
        operacaoTela.atalhoAcionado = Atalho::F4;
        DestacaAtalho();
    }
}

void TF_PontoControleRastreabilidade1::campoSaiu(QWidget *campo)
{
    setKeyPreview(true);
    const bool comparacao = atributos::modoComparacao(Parametros);
    if (campo == edtSexo) {
        if (comparacao)
            VerificaSexo();
    } else if (campo == edtIdade) {
        if (comparacao)
            VerificaIdade();
        else
            PesquisaIdade();
    } else if (campo == dblkRaca) {
        RegistroAbate.raca = {chaveDoCampo(dblkRaca, *CDS_Raca, QStringLiteral("ID_RACA")),
                              textoDoCampo(dblkRaca)};
    } else if (campo == DBLkGenero) {
        SaidaGenero();
    } else if (campo == dblkDesclassificacao) {
        RegistroAbate.anomalias.desclassificadoCanaleta = !motivosMarcados().isEmpty();
        ColoreCamposAnomalia();
    } else if (campo == DBLkTipificacao) {
        RegistroAbate.Tipificacao = {
            chaveDoCampo(DBLkTipificacao, *CDS_Tipificacao, QStringLiteral("ID_TIPIFICACAO_CARCACA")),
            textoDoCampo(DBLkTipificacao)};
    } else if (campo == DBLkQualidade) {
        RegistroAbate.Qualidade = {
            chaveDoCampo(DBLkQualidade, *CDS_Qualidade, QStringLiteral("ID_QUALIDADE_CARCACA")),
            textoDoCampo(DBLkQualidade)};
    }
}

QStringList TF_PontoControleRastreabilidade1::motivosMarcados() const
{
    QStringList marcados;
    for (int row = 0; row < itensDesclassificacao->rowCount(); ++row)
        if (itensDesclassificacao->item(row)->checkState() == Qt::Checked)
            marcados << itensDesclassificacao->item(row)->text();
    return marcados;
}

bool TF_PontoControleRastreabilidade1::campoTeclaFinal(QWidget *campo, qint32 tecla)
{
    executaProtegido(this, [this, campo, tecla] {
        const TCampoAtalho *linha = campoDoControle(campo);
        const qint32 atalhoDoCampo = linha ? linha->atalho : Atalho::Nenhum;
        const bool comparacao = atributos::modoComparacao(Parametros);
        // The field's value first.
        if (regras::verificaEntradaManual(atalhoDoCampo, operacaoTela))
            VerificaEntradaManual();
        else if (campo == edtSexo && comparacao)
            VerificaSexo();
        else if (campo == edtIdade)
            comparacao ? VerificaIdade() : PesquisaIdade();
        else if (campo == dblkRaca && comparacao)
            VerificaRaca();
        else if (campo == DBLkGenero)
            GeneroDoCampo();
        else if (campo == dblkCarimbo)
            CarimboDoCampo();
        else if (campo == DBLkTipificacao)
            TipificacaoDoCampo();
        else if (campo == DBLkQualidade)
            QualidadeDoCampo();
        else if (campo == dblkDesclassificacao)
            MarcaDesclassificacao();
        setKeyPreview(true);
        if (!regras::campoFicaComTecla(atalhoDoCampo, tecla)) {
            operacaoTela.atalhoAcionado = tecla;
            AcionaAtalho();
        }
    });
    return true;
}

bool TF_PontoControleRastreabilidade1::campoTecla(QWidget *campo, QKeyEvent *evento)
{
    if (campo == edtBrinco) {
        operacaoTela.brincoManual = 1;
        return false;
    }
    const QString texto = evento->text();
    if (campo == edtSexo) {
        if (evento->key() == Qt::Key_Backspace || texto.isEmpty())
            return false;
        const QString sexo = texto.toUpper();
        if (sexo == QLatin1String("F") || sexo == QLatin1String("M")) {
            edtSexo->setText(sexo);
            RegistroAbate.sexo.value = sexo;
        }
        return true;
    }
    if (campo == edtIdade)
        return !texto.isEmpty() && texto.at(0).isLetter() && texto.at(0).unicode() < 128;

    auto *lista = qobject_cast<QComboBox *>(campo);
    QString *pesquisa = pesquisaDe(*this, campo);
    if (!lista || !pesquisa || campo == dblkDesclassificacao)
        return false;
    const int key = evento->key();
    if (key >= Qt::Key_Left && key <= Qt::Key_Down) {
        pesquisa->clear();
        return false;
    }
    // Keys with a character: the search text grows by it and the list
    // goes to the first row that starts with it.
    if (key < 0x20 || key > 0xff)
        return false;
    *pesquisa += QChar(key).toUpper();
    const int linha = lista->findText(*pesquisa, Qt::MatchStartsWith);
    if (linha >= 0)
        lista->setCurrentIndex(linha);
    return true;
}

} // namespace pcr1
