// The animal's fields: their focus and key events, and the states and
// commands whose work belongs to identification (F2, F4), attributes (F1,
// F5 to F11), confirmation (F12), labels and readers. Those routines are
// the places that work fills in; until then they do nothing.

#include "station/U_PontoControleRastreabilidade1.h"

#include "station/ErrorReport.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace pcr1
{

namespace
{

// Enter is -1; F1 to F12 are 112 to 123.
std::optional<qint32> teclaFinal(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Atalho::Enter;
    default:
        if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F12)
            return Atalho::F1 + (event.key() - Qt::Key_F1);
        return std::nullopt;
    }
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
            m_form.campoEntrou(campo);
            break;
        case QEvent::FocusOut:
            m_form.campoSaiu(campo);
            break;
        case QEvent::KeyPress:
            if (const auto tecla = teclaFinal(*static_cast<QKeyEvent *>(event)))
                return m_form.campoTeclaFinal(campo, *tecla);
            if (campo == m_form.edtBrinco)
                m_form.operacaoTela.brincoManual = 1;
            break;
        default:
            break;
        }
        return false;
    }

private:
    TF_PontoControleRastreabilidade1 &m_form;
};

void TF_PontoControleRastreabilidade1::instalaEventosCampos()
{
    auto *eventos = new TEventosCampo(*this);
    for (QWidget *campo : {static_cast<QWidget *>(edtBrinco), static_cast<QWidget *>(edtCracha),
                           static_cast<QWidget *>(edtIdentificadorRFID), static_cast<QWidget *>(edtSexo),
                           static_cast<QWidget *>(edtIdade), static_cast<QWidget *>(dblkRaca),
                           static_cast<QWidget *>(dblkDesclassificacao), static_cast<QWidget *>(DBLkGenero),
                           static_cast<QWidget *>(dblkCarimbo), static_cast<QWidget *>(DBLkTipificacao),
                           static_cast<QWidget *>(DBLkQualidade)})
        campo->installEventFilter(eventos);
}

// A field handles Enter and F1 to F12 itself while it has the focus.
void TF_PontoControleRastreabilidade1::campoEntrou(QWidget *)
{
    setKeyPreview(false);
}

void TF_PontoControleRastreabilidade1::campoSaiu(QWidget *)
{
    setKeyPreview(true);
}

bool TF_PontoControleRastreabilidade1::campoTeclaFinal(QWidget *campo, qint32 tecla)
{
    executaProtegido(this, [this, campo, tecla] {
        if ((campo == edtBrinco && !operacaoTela.leuBrinco) ||
            (campo == edtCracha && !operacaoTela.leuCracha))
            VerificaEntradaManual();
        setKeyPreview(true);
        // Enter and the field's own key leave the ear tag and the badge
        // where they are.
        const bool fica = (campo == edtBrinco && (tecla == Atalho::Enter || tecla == Atalho::F2)) ||
                          (campo == edtCracha && (tecla == Atalho::Enter || tecla == Atalho::F4));
        if (!fica) {
            operacaoTela.atalhoAcionado = tecla;
            AcionaAtalho();
        }
    });
    return true;
}

// F1: typification.
void TF_PontoControleRastreabilidade1::AtalhoTipificacao() {}
// F2: ear tag.
void TF_PontoControleRastreabilidade1::AtalhoBrinco() {}
// F4: badge or label.
void TF_PontoControleRastreabilidade1::AtalhoCracha() {}
// F5: sex.
void TF_PontoControleRastreabilidade1::AtalhoSexo() {}
// F6: age band.
void TF_PontoControleRastreabilidade1::AtalhoIdade() {}
// F7: breed.
void TF_PontoControleRastreabilidade1::AtalhoRaca() {}
// F8: manual disqualification.
void TF_PontoControleRastreabilidade1::AtalhoDesclassificacao() {}
// F9: gender.
void TF_PontoControleRastreabilidade1::AtalhoGenero() {}
// F10: receiving stamp.
void TF_PontoControleRastreabilidade1::AtalhoCarimbo() {}
// F11: quality.
void TF_PontoControleRastreabilidade1::AtalhoQualidade() {}
// F12 and the Confirm button: the slaughter record.
void TF_PontoControleRastreabilidade1::btnConfirmaClick() {}
// Enter or a function key in the ear-tag or badge field after typing.
void TF_PontoControleRastreabilidade1::VerificaEntradaManual() {}
// A code from a reader or the manual barcode box.
void TF_PontoControleRastreabilidade1::ProcessaCodigoLido(const QString &) {}
// Codes a keyboard-type reader types while no field has the focus.
void TF_PontoControleRastreabilidade1::CapturaCodigoTeclado(QChar &) {}
// Enter: the sequence typed for a reprint.
void TF_PontoControleRastreabilidade1::ConfirmaSequenciaReimpressao() {}
// The readers' serial ports, when the workstation has them.
void TF_PontoControleRastreabilidade1::AbrePortasLeitores() {}
void TF_PontoControleRastreabilidade1::SpeedButton2Click() {}
void TF_PontoControleRastreabilidade1::B_UltimaEtiquetaClick() {}
void TF_PontoControleRastreabilidade1::B_ImpressoraClick() {}
void TF_PontoControleRastreabilidade1::B_CarregarGRFClick() {}
void TF_PontoControleRastreabilidade1::B_PortaClick() {}
void TF_PontoControleRastreabilidade1::btnLeitorRFIDClick() {}

} // namespace pcr1
