// The station's readers: the serial barcode and RFID readers, the
// keyboard-type reader's keystrokes, and the code dispatcher every read
// code goes through.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "forms/ErrorReport.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/widgets/ComSetupDialog.h"
#include "session/widgets/RotinasPortas.h"
#include "station/StationStyle.h"
#include "station/core/CodigoLido.h"
#include "station/core/Identificacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStandardItemModel>

namespace pcr1
{

// The category used to log port set-up failures in configuraPorta.
Q_DECLARE_LOGGING_CATEGORY(lcStation)

namespace
{

// More motives than this and a scanned motive stands alone in the field.
constexpr int MaximoMotivosMarcados = 8;

// The list's row whose field holds the number; the field keeps its value
// when the number is missing or not in the list.
void selecionaPorNumero(QComboBox *lista, const TConsulta &consulta, const QString &campo,
                        const std::optional<double> &numero)
{
    if (!numero)
        return;
    const int linha = consulta.locate(campo, *numero);
    if (linha >= 0)
        lista->setCurrentIndex(linha);
}

} // namespace

// Messages are cleared and the code is turned into a command. Most command types first set the
// state from the command and run AcionaAtalho, so the matching field is active before its value is
// written. Simple codes go to ProcessaCodigoSimples under the current state. Every type ends with
// the panel reset below.
void TF_PontoControleRastreabilidade1::ProcessaCodigoLido(const QString &lido)
{
    limpaMensagens();
    const codigo::Comando c = codigo::interpreta(lido);
    const auto aciona = [this, &c] {
        operacaoTela.atalhoAcionado = c.atalho;
        AcionaAtalho();
    };

    switch (c.tipo) {
    case codigo::Tipo::Atalho:
        aciona();
        break;
    case codigo::Tipo::Sexo:
        aciona();
        // 1 writes M and 2 writes F. Any other number leaves the field as it was, and VerificaSexo
        // still runs.
        if (c.numero == 1.0)
            edtSexo->setText(QStringLiteral("M"));
        else if (c.numero == 2.0)
            edtSexo->setText(QStringLiteral("F"));
        VerificaSexo();
        break;
    case codigo::Tipo::Idade:
        aciona();
        if (c.numero)
            edtIdade->setText(codigo::escreveNumero(*c.numero));
        VerificaIdade();
        break;
    case codigo::Tipo::Raca:
        aciona();
        selecionaPorNumero(dblkRaca, *CDS_Raca, QStringLiteral("CODIGO_RACA"), c.numero);
        VerificaRaca();
        break;
    case codigo::Tipo::Tipificacao:
        aciona();
        selecionaPorNumero(DBLkTipificacao, *CDS_Tipificacao, QStringLiteral("ID_TIPIFICACAO_CARCACA"),
                           c.numero);
        TipificacaoDoCampo();
        break;
    case codigo::Tipo::Qualidade:
        aciona();
        selecionaPorNumero(DBLkQualidade, *CDS_Qualidade, QStringLiteral("ID_QUALIDADE_CARCACA"), c.numero);
        QualidadeDoCampo();
        break;
    case codigo::Tipo::Genero:
        // The gender list is refreshed before the lookup, so the locate runs on its current rows.
        AtualizaListaGenero();
        aciona();
        selecionaPorNumero(DBLkGenero, *CDS_Genero, QStringLiteral("ID_ESPECIE_GADO"), c.numero);
        GeneroDoCampo();
        break;
    case codigo::Tipo::Desclassificacao: {
        aciona();
        // For example, with 9 motives in the list, more than the 8 allowed, the list is emptied,
        // so the scanned motive ends up alone.
        if (itensDesclassificacao->rowCount() > MaximoMotivosMarcados) {
            dblkDesclassificacao->hide();
            itensDesclassificacao->clear();
            dblkDesclassificacao->show();
        }
        // A sigla that is not a known motive adds nothing, but MarcaDesclassificacao still runs.
        if (Q_MotivoDesclassificacao->locate(QStringLiteral("SIGLA"), c.resto) >= 0) {
            // The scanned motive once in the field, every motive marked.
            if (itensDesclassificacao->findItems(c.resto).isEmpty())
                AdicionaMotivo(c.resto);
            for (int row = 0; row < itensDesclassificacao->rowCount(); ++row)
                itensDesclassificacao->item(row)->setCheckState(Qt::Checked);
        }
        MarcaDesclassificacao();
        break;
    }
    // A prefixed ear tag takes the F2 path of ProcessaCodigoSimples but skips normalization and
    // the ambiguity check.
    case codigo::Tipo::BrincoPrefixo:
        aciona();
        edtBrinco->setText(c.resto);
        ProcessaBrinco(c.resto);
        if (const auto proximo = identificacao::atalhoAposBrinco(operacaoTela, Parametros))
            operacaoTela.atalhoAcionado = *proximo;
        break;
    case codigo::Tipo::Simples:
        ProcessaCodigoSimples(c.resto);
        break;
    }

    // The outcome's colour stays: a refusal read from a code is still red
    // after the panels are reset.
    const QColor corMensagem = estilo::corTexto(lblMensagem);
    LimpaPaineis();
    estilo::coloreTexto(lblMensagem, corMensagem);
    ColoreCamposAnomalia();
    HabilitaBotaoConfirma();
}

// Keystrokes build up in vCodigoBarraUSB. A discarded key is replaced by a null character so it
// never reaches the focused field, and a completed code is dispatched like any other read.
void TF_PontoControleRastreabilidade1::CapturaCodigoTeclado(QChar &key)
{
    const codigo::Tecla t = codigo::capturaTecla(vCodigoBarraUSB, key);
    if (t.descarta)
        key = QChar();
    if (t.codigo)
        ProcessaCodigoLido(*t.codigo);
}

// Only readers of type "S" are opened. The RFID port also needs AtivaLeitor2 to be 1, the same
// condition under which AjustaTela shows the RFID controls.
void TF_PontoControleRastreabilidade1::AbrePortasLeitores()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        Rotinas::abrePortaLeitor(ComPort, *ComDataPacket, parametroPeriferico, this);
    if (parametroPeriferico.TipoLeitor2 == QLatin1String("S") && parametroPeriferico.AtivaLeitor2 == 1)
        Rotinas::abrePortaLeitor2(ComPortRFID, *ComDataPacketRFID, parametroPeriferico, this);
}

void TF_PontoControleRastreabilidade1::configuraPorta(TComPort *porta)
{
    // Set-up failures leave the port closed; its lamp tells the operator.
    try {
        if (porta->connected())
            porta->close();
        TComSetupDialog::execute(*porta, this);
        // The settings are saved before the port is opened, so they are kept even when opening
        // then throws.
        Rotinas::gravaConfiguracaoPorta(*porta, Rotinas::diretorioTemporario(),
                                        QLatin1String(Rotinas::ArquivoPortas));
        porta->open();
    } catch (const std::exception &e) {
        qCInfo(lcStation, "The reader's port was not opened after its set-up: %s", e.what());
    }
}

void TF_PontoControleRastreabilidade1::B_PortaClick()
{
    configuraPorta(ComPort);
}

void TF_PontoControleRastreabilidade1::btnLeitorRFIDClick()
{
    configuraPorta(ComPortRFID);
}

// A packet that arrives in F2 marks the ear tag as not typed by hand before it is dispatched.
void TF_PontoControleRastreabilidade1::ComDataPacketPacket(const QString &texto)
{
    if (operacaoTela.atalhoAcionado == Atalho::F2)
        operacaoTela.brincoManual = 0;
    ProcessaCodigoLido(texto);
}

// RFID packets skip the code dispatcher and go straight to the tag handling.
void TF_PontoControleRastreabilidade1::ComDataPacketRFIDPacket(const QString &texto)
{
    ProcessaRFID(texto);
}

} // namespace pcr1
