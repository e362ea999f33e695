#pragma once

#include <QString>

class QObject;

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

class TComDataPacket;
class TComPort;

enum class TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum class TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// The workstation's devices (scale, barcode reader, RFID reader, pH reader,
// label spool) as ZANTO_PCP.PARAMETRO_BALANCA describes them. The initial
// values are those a workstation without a row keeps.
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxo = TControleFluxo::cfNenhum;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitor = TControleFluxo::cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;
    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = TControleFluxo::cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = TControleFluxo::cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 terminalDIF = 0;

    bool operator==(const TParametrizacaoPeriferico &) const = default;
};

// The serial settings of one reader, taken from the record.
struct TConfiguracaoLeitor {
    QString porta;
    qint32 bitsSegundos = 0;
    qint32 bitsDados = 0;
    double bitsParada = 0;
    TParidadePeriferico paridade = TParidadePeriferico::ppNenhum;
    TControleFluxo controleFluxo = TControleFluxo::cfNenhum;
    QString stringInicio;
    QString stringFim;
};

// The outcome of preparing a reader's port: whether it is open, and the
// warning the operator must see (empty when none).
struct TAberturaPorta {
    bool aberta = false;
    QString advertencia;
};

// Workstation device parameters and the readers' serial ports. The routines
// that show warnings live with the widgets (widgets/RotinasPortas.h); these
// return the warning instead.
namespace Rotinas
{

inline constexpr char ArquivoPortas[] = "PORT.INI";

// The workstation's name for its device parameters: the remote client's
// name (when it fits in 15 characters and is a real name), else the
// computer's; upper case.
QString nomeEstacao();

// Text upper-cased with the system's locale: "NENHUM", "PAR", "ÍMPAR",
// "MARCA"; anything else (unaccented "IMPAR" and the empty text included)
// is space parity.
TParidadePeriferico paridadePorTexto(const QString &texto);
// "NENHUM", "HARDWARE", "SOFTWARE"; anything else is none.
TControleFluxo controleFluxoPorTexto(const QString &texto);

// The workstation's row for the company; the initial values when there is
// none. Database errors reach the caller.
TParametrizacaoPeriferico leParametrizacaoPeriferico(zanto::db::Connection &connection, qint32 codigoEmpresa,
                                                     const QString &estacao);

TConfiguracaoLeitor configuracaoLeitor(const TParametrizacaoPeriferico &parametros);
TConfiguracaoLeitor configuracaoLeitor2(const TParametrizacaoPeriferico &parametros);

// Sets the port name and the serial settings of a reader. A rate other
// than 2400, 4800, 9600, 14400, 19200 or 38400 and data bits other than 5
// to 8 leave the port's own; stop bits are one for 1, one and a half for
// 1.5 and two for anything else.
void configuraPorta(TComPort &porta, const TConfiguracaoLeitor &leitor);

// Prepare and open the first reader's port (barcodes) and the second's
// (RFID) from the device parameters, falling back to PORT.INI when the
// workstation has no row. A port that is not a TComPort is refused.
TAberturaPorta preparaPortaLeitor(QObject *porta, TComDataPacket &pacote,
                                  const TParametrizacaoPeriferico &parametros);
TAberturaPorta preparaPortaLeitor2(QObject *porta, TComDataPacket &pacote,
                                   const TParametrizacaoPeriferico &parametros);

// Stores an open port's settings in PORT.INI and closes it. Anything other
// than a TComPort is left alone.
void fechaPorta(QObject *porta);

// Stores the port's settings in pasta + arquivo; a blank folder means the
// temporary folder. Failures are only logged.
void gravaConfiguracaoPorta(TComPort &porta, const QString &pasta, const QString &arquivo);

// Whether the port exists and no other program holds it.
bool portaExiste(const QString &porta);

// QDir::tempPath() + "/QUIVORRA/", created when missing; ends with "/".
QString diretorioTemporario();

// The warning texts.
QString textoDispositivoDesconhecido();
QString textoPortaIndisponivel(const QString &porta);

} // namespace Rotinas

} // namespace pcr1
