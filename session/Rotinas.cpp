/*
 * Routines that tie the peripheral parameters kept per station and company in the database to the
 * serial ports. leParametrizacaoPeriferico reads one row into a TParametrizacaoPeriferico,
 * configuracaoLeitor and configuracaoLeitor2 pick one reader's fields out of it, and
 * configuraPorta turns those into ComPortSettings. preparaPortaLeitor and preparaPortaLeitor2
 * close a port, settle its settings from the row or from the port file in the temporary folder,
 * set the splitter's strings and open it, reporting failure through TAberturaPorta instead of
 * throwing. fechaPorta stores an open port's settings in that file before closing it, so the next
 * unparametrized open finds them.
 */
#include "session/Rotinas.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/SerialDevice.h"

#include <QDir>
#include <QLocale>
#include <QSysInfo>

#include <exception>

namespace pcr1::Rotinas
{

namespace
{

// Uses the system locale's upper case, so accented letters such as í change too.
QString maiusculas(const QString &texto)
{
    return QLocale::system().toUpper(texto);
}

// Maps the peripheral parity onto QSerialPort; ppNenhum and any value not listed give NoParity.
QSerialPort::Parity paridadeSerial(TParidadePeriferico paridade)
{
    switch (paridade) {
    case TParidadePeriferico::ppPar:
        return QSerialPort::EvenParity;
    case TParidadePeriferico::ppImpar:
        return QSerialPort::OddParity;
    case TParidadePeriferico::ppMarca:
        return QSerialPort::MarkParity;
    case TParidadePeriferico::ppEspaco:
        return QSerialPort::SpaceParity;
    case TParidadePeriferico::ppNenhum:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl fluxoSerial(TControleFluxo fluxo)
{
    switch (fluxo) {
    case TControleFluxo::cfHardware:
        return QSerialPort::HardwareControl;
    case TControleFluxo::cfSoftware:
        return QSerialPort::SoftwareControl;
    case TControleFluxo::cfNenhum:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// Attaches the splitter and opens the port; throws what the port throws.
void abre(TComPort &porta, TComDataPacket &pacote)
{
    // Attached before opening so the connectionChanged(true) of open resets the splitter;
    // clearBuffers then drops whatever was waiting before this session. If open throws, the
    // splitter stays attached.
    pacote.setComPort(&porta);
    porta.open();
    porta.clearBuffers();
}

} // namespace

QString nomeEstacao()
{
    // The client's name is read into a 16-character buffer: a longer name
    // does not fit and counts as none.
    QString cliente = qEnvironmentVariable("ClientName");
    // The length is checked before trimming, so padding counts toward the limit.
    if (cliente.size() > 15)
        cliente.clear();
    const QString nome = cliente.trimmed();
    // Example: ClientName " pc7a " gives "PC7A"; "Console", an empty name or one under four
    // characters falls back to the host name, cut to 15 characters.
    const bool usaCliente = !nome.isEmpty() && nome != QLatin1String("Console") &&
                            nome != QLatin1String("MS Sans Serif") && nome.size() >= 4;
    return (usaCliente ? nome : QSysInfo::machineHostName().left(15)).toUpper();
}

TParidadePeriferico paridadePorTexto(const QString &texto)
{
    // Compared after upper-casing, so "ímpar" matches; any text not listed, empty included, gives
    // ppEspaco.
    const QString t = maiusculas(texto);
    if (t == QLatin1String("NENHUM"))
        return TParidadePeriferico::ppNenhum;
    if (t == QLatin1String("PAR"))
        return TParidadePeriferico::ppPar;
    if (t == QStringLiteral("ÍMPAR"))
        return TParidadePeriferico::ppImpar;
    if (t == QLatin1String("MARCA"))
        return TParidadePeriferico::ppMarca;
    return TParidadePeriferico::ppEspaco;
}

TControleFluxo controleFluxoPorTexto(const QString &texto)
{
    // Any text but HARDWARE or SOFTWARE, in any case, gives cfNenhum.
    const QString t = maiusculas(texto);
    if (t == QLatin1String("HARDWARE"))
        return TControleFluxo::cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return TControleFluxo::cfSoftware;
    return TControleFluxo::cfNenhum;
}

TParametrizacaoPeriferico leParametrizacaoPeriferico(zanto::db::Connection &connection, qint32 codigoEmpresa,
                                                     const QString &estacao)
{
    TParametrizacaoPeriferico p;
    zanto::db::Statement q(connection, QStringLiteral("select /*RotinasBalanca*/ *\n"
                                                      "  from ZANTO_PCP.PARAMETRO_BALANCA\n"
                                                      " where estacao = :nomeEstacao\n"
                                                      "   and codigo_empresa = :codigoEmpresa"));
    q.bindText(QStringLiteral("nomeEstacao"), estacao);
    q.bindInteger(QStringLiteral("codigoEmpresa"), codigoEmpresa);
    q.open();
    // No row for this station and company: the settings come back as default-constructed.
    if (q.eof())
        return p;

    // Column readers by name; a null or non-numeric field reads as 0 and a null text as empty.
    const auto inteiro = [&q](const char *coluna) { return qint32(q.field(QLatin1String(coluna)).toInt()); };
    const auto real = [&q](const char *coluna) { return q.field(QLatin1String(coluna)).toDouble(); };
    const auto texto = [&q](const char *coluna) { return q.field(QLatin1String(coluna)).toString(); };
    const auto maiusculo = [&texto](const char *coluna) { return maiusculas(texto(coluna)); };
    const auto paridade = [&texto](const char *coluna) { return paridadePorTexto(texto(coluna)); };
    const auto fluxo = [&texto](const char *coluna) { return controleFluxoPorTexto(texto(coluna)); };

    p.Parametrizado = true;
    // Only the value 1 counts as true; the same holds for UsaSpoolImpressaoEtiqueta.
    p.ArmazenaBuffer = inteiro("ARMAZENA_BUFFER") == 1;
    p.Balanca = maiusculo("BALANCA");
    p.PortaComunicacao = maiusculo("PORTA");
    p.TempoEspera = inteiro("SLEEP");
    // Only the first character of these texts is kept.
    p.CaracterEstab = texto("CARACTER_ESTAB").left(1);
    p.CaracterOsc = texto("CARACTER_ZERADA").left(1);
    p.MascaraStringPeso = texto("MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalanca = inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    p.UtilizaEstabilizacaoBalancao = inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    p.TamanhoString = inteiro("TAMANHO_STRING");
    p.NumeroDecimais = inteiro("NUMERO_DECIMAIS");
    p.CaracterInicio = inteiro("INICIO_STRING");
    p.CaracterFim = inteiro("FIM_STRING");
    p.PosicoesInicioPeso = inteiro("POSICOES_PESO");
    p.PosicoesInicioEstab = inteiro("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = inteiro("QUANTIDADE_VERIFICACAO_PESO");
    p.VariacaoVerificacaoPeso = inteiro("VARIACAO_VERIFICACAO_PESO");
    p.BitsSegundos = inteiro("BITS_SEGUNDOS");
    p.BitsDados = inteiro("BITS_DADOS");
    // Stop bits come as a real number so 1.5 can be stored; configuraPorta maps them.
    p.BitsParada = real("BITS_PARADA");
    p.Paridade = paridade("PARIDADE");
    p.ControleFluxo = fluxo("CONTROLE_FLUXO");
    p.PortaComunicacaoLeitor = maiusculo("PORTA_LEITOR");
    p.TipoLeitor = texto("TIPO_LEITOR");
    p.StringInicioLeitor = texto("STRING_INICIO_LEITOR");
    p.StringFimLeitor = texto("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = inteiro("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = inteiro("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = paridade("PARIDADE_LEITOR");
    p.ControleFluxoLeitor = fluxo("CONTROLE_FLUXO_LEITOR");
    p.EnviarFeedBackLeitorSerial = inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    p.AtivaLeitor2 = inteiro("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = maiusculo("PORTA_LEITOR_2");
    p.TipoLeitor2 = texto("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = texto("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = texto("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = inteiro("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = inteiro("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = paridade("PARIDADE_LEITOR_2");
    p.ControleFluxoLeitor2 = fluxo("CONTROLE_FLUXO_LEITOR_2");
    p.EnviarFeedBackLeitorSerial2 = inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    p.PortaComunicacaoLeitorPH = maiusculo("PORTA_LEITOR_PH");
    p.TipoLeitorPH = texto("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = inteiro("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = inteiro("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = paridade("PARIDADE_LEITOR_PH");
    p.ControleFluxoLeitorPH = fluxo("CONTROLE_FLUXO_LEITOR_PH");
    p.TerminalPossuiLeitorPH = inteiro("UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = texto("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = texto("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = inteiro("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = inteiro("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    p.UsaSpoolImpressaoEtiqueta = inteiro("USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    p.TerminalSemPortaSerial = inteiro("TERMINAL_SEM_PORTA_SERIAL");
    p.terminalDIF = inteiro("TERMINAL_DIF");
    return p;
}

TConfiguracaoLeitor configuracaoLeitor(const TParametrizacaoPeriferico &p)
{
    // Taken from the first reader's columns; configuracaoLeitor2 takes the second reader's.
    return {p.PortaComunicacaoLeitor, p.BitsSegundosLeitor,  p.BitsDadosLeitor,    p.BitsParadaLeitor,
            p.ParidadeLeitor,         p.ControleFluxoLeitor, p.StringInicioLeitor, p.StringFimLeitor};
}

TConfiguracaoLeitor configuracaoLeitor2(const TParametrizacaoPeriferico &p)
{
    return {p.PortaComunicacaoLeitor2, p.BitsSegundosLeitor2,  p.BitsDadosLeitor2,    p.BitsParadaLeitor2,
            p.ParidadeLeitor2,         p.ControleFluxoLeitor2, p.StringInicioLeitor2, p.StringFimLeitor2};
}

void configuraPorta(TComPort &porta, const TConfiguracaoLeitor &leitor)
{
    // Starts from the port's current settings, so a value outside the accepted sets keeps what the
    // port had.
    ComPortSettings s = porta.settings();
    s.port = leitor.porta;
    // Only these six rates are taken: 115200, for instance, leaves the port's rate as it was.
    switch (leitor.bitsSegundos) {
    case 2400:
    case 4800:
    case 9600:
    case 14400:
    case 19200:
    case 38400:
        s.baudRate = leitor.bitsSegundos;
        break;
    default:
        break;
    }
    if (leitor.bitsDados >= 5 && leitor.bitsDados <= 8)
        s.dataBits = QSerialPort::DataBits(leitor.bitsDados);
    // Exact comparisons: 1 and 1.5 are representable exactly, and every other value, 2 included,
    // selects two stop bits.
    if (leitor.bitsParada == 1)
        s.stopBits = QSerialPort::OneStop;
    else if (leitor.bitsParada == 1.5)
        s.stopBits = QSerialPort::OneAndHalfStop;
    else
        s.stopBits = QSerialPort::TwoStop;
    s.parity = paridadeSerial(leitor.paridade);
    s.flowControl = fluxoSerial(leitor.controleFluxo);
    porta.setSettings(s);
}

TAberturaPorta preparaPortaLeitor(QObject *objeto, TComDataPacket &pacote,
                                  const TParametrizacaoPeriferico &parametros)
{
    // A copy, since an unparametrized open overwrites the reader's port name in it.
    TParametrizacaoPeriferico p = parametros;
    // Taken first: the folder is created on demand and holds the port file.
    const QString pasta = diretorioTemporario();
    // An open port stores its settings and closes before anything is changed.
    fechaPorta(objeto);
    auto *porta = qobject_cast<TComPort *>(objeto);
    // Only a TComPort can be opened; any other object gives the unknown-device text.
    if (!porta)
        return {false, textoDispositivoDesconhecido()};
    if (!p.Parametrizado) {
        // Without a database row the port file decides the settings and the port name.
        porta->loadSettings(pasta + QLatin1String(ArquivoPortas));
        p.PortaComunicacaoLeitor = porta->port();
    }
    // A missing or busy port gives the unavailable text before the port is touched.
    if (!portaExiste(p.PortaComunicacaoLeitor))
        return {false, textoPortaIndisponivel(p.PortaComunicacaoLeitor)};

    const TConfiguracaoLeitor leitor = configuracaoLeitor(p);
    if (p.Parametrizado)
        configuraPorta(*porta, leitor);
    try {
        // Each setter resets the splitter, so a partial packet from the previous framing is
        // dropped.
        pacote.setStartString(leitor.stringInicio);
        pacote.setStopString(leitor.stringFim);
        abre(*porta, pacote);
        return {true, {}};
    } catch (const std::exception &e) {
        qCWarning(lcSerial) << "The barcode reader's port was not opened:" << e.what();
        // A failed open is logged and returns a value-initialized result.
        return {};
    }
}

TAberturaPorta preparaPortaLeitor2(QObject *objeto, TComDataPacket &pacote,
                                   const TParametrizacaoPeriferico &parametros)
{
    TParametrizacaoPeriferico p = parametros;
    const QString pasta = diretorioTemporario();
    fechaPorta(objeto);
    auto *porta = qobject_cast<TComPort *>(objeto);
    if (!porta)
        return {false, textoDispositivoDesconhecido()};
    // No existence check runs for this reader; a missing or busy device surfaces as the
    // ComPortError open throws, answered with the unavailable text.
    if (!p.Parametrizado) {
        porta->loadSettings(pasta + QLatin1String(ArquivoPortas));
        p.PortaComunicacaoLeitor2 = porta->port();
    }

    const TConfiguracaoLeitor leitor = configuracaoLeitor2(p);
    if (p.Parametrizado)
        configuraPorta(*porta, leitor);
    try {
        // Without strings of its own the splitter keeps the ones it has.
        if (!leitor.stringInicio.isEmpty())
            pacote.setStartString(leitor.stringInicio);
        if (!leitor.stringFim.isEmpty())
            pacote.setStopString(leitor.stringFim);
        abre(*porta, pacote);
        return {true, {}};
    } catch (const std::exception &e) {
        qCWarning(lcSerial) << "The RFID reader's port was not opened:" << e.what();
        return {false, textoPortaIndisponivel(p.PortaComunicacaoLeitor2)};
    }
}

void fechaPorta(QObject *objeto)
{
    auto *porta = qobject_cast<TComPort *>(objeto);
    // A closed port, or an object that is no TComPort, is left alone and its settings are not
    // written.
    if (!porta || !porta->connected())
        return;
    // Stored before closing, so the next unparametrized preparaPortaLeitor reads this port's
    // settings back.
    gravaConfiguracaoPorta(*porta, diretorioTemporario(), QLatin1String(ArquivoPortas));
    porta->clearBuffers();
    porta->close();
}

void gravaConfiguracaoPorta(TComPort &porta, const QString &pasta, const QString &arquivo)
{
    // A blank folder falls back to the temporary folder.
    const QString destino = pasta.trimmed().isEmpty() ? diretorioTemporario() : pasta;
    porta.storeSettings(QDir(destino).filePath(arquivo));
}

bool portaExiste(const QString &porta)
{
    const serial::DeviceState state = serial::deviceState(porta);
    // Busy is logged; Missing returns false without a message.
    if (state == serial::DeviceState::Busy)
        qCInfo(lcSerial) << "Serial port" << porta << "is held by another program.";
    return state == serial::DeviceState::Free;
}

QString diretorioTemporario()
{
    // Ends in a slash so callers can append a file name directly; mkpath makes the folder on each
    // call and succeeds if it already exists.
    const QString pasta = QDir::tempPath() + QStringLiteral("/QUIVORRA/");
    QDir().mkpath(pasta);
    return pasta;
}

QString textoDispositivoDesconhecido()
{
    return QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!");
}

QString textoPortaIndisponivel(const QString &porta)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"") + porta +
           QStringLiteral("\" não existe ou está indisponível.");
}

} // namespace pcr1::Rotinas
