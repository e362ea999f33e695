// The animal's fields: their focus and key events, and the states and
// commands whose work belongs to identification (F2, F4), attributes (F1,
// F5 to F11), confirmation (F12), labels and readers. Those routines are
// the places that work fills in; until then they do nothing.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/ErrorReport.h"
#include "station/core/RegrasTela.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace pcr1
{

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
            if (const auto tecla = regras::teclaFinalDeCampo(static_cast<QKeyEvent *>(event)->key()))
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
    for (const TCampoAtalho &campo : m_camposAtalho)
        if (campo.painelEdicao)
            campo.controle->installEventFilter(eventos);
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
        const TCampoAtalho *linha = campoDoControle(campo);
        const qint32 atalhoDoCampo = linha ? linha->atalho : Atalho::Nenhum;
        if (regras::verificaEntradaManual(atalhoDoCampo, operacaoTela))
            VerificaEntradaManual();
        setKeyPreview(true);
        if (!regras::campoFicaComTecla(atalhoDoCampo, tecla)) {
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
