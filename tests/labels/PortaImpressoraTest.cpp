/*
 * Tests how printer port names resolve to a device file, a TCP address or a CUPS destination, and
 * how the three senders behave on each kind: the whole-text sender, the line writer and the
 * graphics sender. File ports live in a temporary folder. Network ports use a loopback server
 * started for each test. The CUPS case points CUPS_SERVER at a socket nobody listens on. Failures
 * are read through mensagem, which returns the ErroEtiqueta text.
 */
#include "labels/PortaImpressora.h"
#include "labels/EnvioImpressora.h"
#include "labels/ErroEtiqueta.h"
#include "session/ModuleConfig.h"
#include "support/EnvironmentGuard.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace pcr1::labels;
using Tipo = DestinoPorta::Tipo;

// Returns an empty string when f throws nothing, so comparing the result with an expected message
// also checks that a throw happened. Exceptions of other types are not caught here and fail the
// test.
QString mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroEtiqueta &e) {
        return e.message();
    }
    return {};
}

QString erroDeEnvio(const QString &porta)
{
    // The single message the text sender is expected to give for any failure, with the port
    // exactly as passed. An empty name leaves nothing between the two halves.
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
           QStringLiteral(" da impressora !");
}

// --- Port names -------------------------------------------------------------

struct CasoNome {
    const char *nome;
    UsoPorta uso;
    Tipo tipo;
    const char *alvo;
    // Checked only in TCP cases. An address without a port is expected to take this default.
    quint16 portaTcp = kPortaTcpPadrao;
};

class NomePortaTest : public ::testing::TestWithParam<CasoNome>
{
};

// What the workstation configured for some names; the rest keep the defaults.
const MapaPortas kConfigurado = {{QStringLiteral("LPT2"), QStringLiteral("tcp://zebra-couro:6101")},
                                 {QStringLiteral("ZEBRA1"), QStringLiteral("tcp://[::1]")},
                                 {QStringLiteral("COM1"), QStringLiteral("CUPS:Zebra_Abate")}};

TEST_P(NomePortaTest, resolvesToItsBackEnd)
{
    const CasoNome &c = GetParam();
    // The lowercase cases (lpt1, Zebra1, prn) show that names are matched without regard to case,
    // in both the defaults and kConfigurado.
    const DestinoPorta d = resolvePorta(QString::fromUtf8(c.nome), kConfigurado, c.uso);
    EXPECT_EQ(d.tipo, c.tipo);
    EXPECT_EQ(d.alvo, QString::fromUtf8(c.alvo));
    if (c.tipo == Tipo::Tcp) {
        EXPECT_EQ(d.portaTcp, c.portaTcp);
    }
}

// LPTn maps to /dev/usb/lp(n-1) and COMn to /dev/ttyS(n-1), e.g. LPT4 gives lp3 and COM3 gives
// ttyS2. A configured entry wins over the default: LPT2 becomes TCP zebra-couro:6101, and ZEBRA1's
// [::1] loses its brackets and takes kPortaTcpPadrao. TSPRN goes to CUPS with an empty target. UNC
// and absolute paths pass through unchanged as files.
INSTANTIATE_TEST_SUITE_P(
    Casos, NomePortaTest,
    ::testing::Values(
        CasoNome{"TSPRN", UsoPorta::Etiqueta, Tipo::Cups, ""},
        CasoNome{"lpt1", UsoPorta::Etiqueta, Tipo::Arquivo, "/dev/usb/lp0"},
        CasoNome{"LPT4", UsoPorta::Grafico, Tipo::Arquivo, "/dev/usb/lp3"},
        CasoNome{"COM3", UsoPorta::Etiqueta, Tipo::Arquivo, "/dev/ttyS2"},
        // PRN is a device for labels, the printer for graphics.
        CasoNome{"PRN", UsoPorta::Etiqueta, Tipo::Arquivo, "/dev/usb/lp0"},
        CasoNome{"prn", UsoPorta::Grafico, Tipo::Cups, ""},
        CasoNome{"LPT2", UsoPorta::Etiqueta, Tipo::Tcp, "zebra-couro", 6101},
        CasoNome{"Zebra1", UsoPorta::Etiqueta, Tipo::Tcp, "::1"},
        CasoNome{"COM1", UsoPorta::Etiqueta, Tipo::Cups, "Zebra_Abate"},
        CasoNome{"tcp://192.168.0.40:9101", UsoPorta::Etiqueta, Tipo::Tcp, "192.168.0.40", 9101},
        CasoNome{"\\\\servidor\\zebra", UsoPorta::Etiqueta, Tipo::Arquivo, "\\\\servidor\\zebra"},
        CasoNome{"/tmp/etiqueta.txt", UsoPorta::Etiqueta, Tipo::Arquivo, "/tmp/etiqueta.txt"}));

TEST(NomePorta, refusesAnEmptyNameAndABadAddress)
{
    // In order: empty, blank, a tcp scheme without a host, a port that is not a number, and a path
    // after the port. The map is empty and the use is left at its default.
    for (const char *nome : {"", "   ", "tcp://", "tcp://host:porta", "tcp://host:9100/fila"})
        EXPECT_THROW(resolvePorta(QString::fromUtf8(nome), {}), ErroEntradaSaida) << nome;
}

TEST(NomePorta, configurationFileFillsTheMapping)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pcr1.conf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The keys in printer_ports are lowercase and one of them has spaces around the equals sign,
    // yet both still match. The empty vazia entry is dropped, which is why the map holds 2
    // entries.
    f.write("[database]\nrole=ZANTO_USER\nrole_password=x\n"
            "[printer_ports]\nlpt1=tcp://10.1.1.9\nTSPRN = cups:Zebra\nvazia=\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const MapaPortas mapa = pcr1::ModuleConfig::load(path).printerPorts;
    EXPECT_EQ(mapa.size(), 2);
    EXPECT_EQ(resolvePorta(QStringLiteral("LPT1"), mapa).alvo, QStringLiteral("10.1.1.9"));
    EXPECT_EQ(resolvePorta(QStringLiteral("TSPRN"), mapa).alvo, QStringLiteral("Zebra"));
    // LPT3 is not in the file, so it keeps its default device lp2.
    EXPECT_EQ(resolvePorta(QStringLiteral("LPT3"), mapa).alvo, QStringLiteral("/dev/usb/lp2"));
}

// --- File ports ----------------------------------------------------------------

class PortaArquivoTest : public ::testing::Test
{
protected:
    QString porta(const char *nome) const { return m_dir.filePath(QString::fromUtf8(nome)); }
    QByteArray conteudo(const char *nome) const
    {
        QFile f(porta(nome));
        // Returns a marker instead of an empty array, so a file that was never made differs from
        // one that was emptied.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void escreve(const char *nome, const QByteArray &dados) const
    {
        QFile f(porta(nome));
        // An ASSERT inside a void helper returns only from the helper. The test itself carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    QString inexistente() const { return m_dir.filePath(QStringLiteral("sem-pasta/LPT1")); }

    QTemporaryDir m_dir;
};

TEST_F(PortaArquivoTest, textSenderWritesUtf8AndALineEndInAnEmptiedFile)
{
    // The old, longer content shows that the sender empties the file before it writes.
    escreve("lpt", "an older and much longer label that must not survive");
    enviaTextoImpressora(QStringLiteral("^XA^FDAção^FS^XZ"), porta("lpt"), {});
    // The test expects ç and ã to become two UTF-8 bytes each, and expects CR LF to be appended.
    EXPECT_EQ(conteudo("lpt"), QByteArray("^XA^FDA\xC3\xA7\xC3\xA3o^FS^XZ\r\n"));
}

TEST_F(PortaArquivoTest, textSenderSendsNothingForABlankText)
{
    // Text made only of whitespace makes the sender return before opening anything, so the file is
    // never created.
    enviaTextoImpressora(QStringLiteral(" \t\r\n"), porta("lpt"), {});
    EXPECT_FALSE(QFile::exists(porta("lpt")));
    // Not even a missing port is noticed.
    enviaTextoImpressora(QString(), inexistente(), {});
}

TEST_F(PortaArquivoTest, textSenderReportsEveryFailureWithOneMessage)
{
    EXPECT_EQ(mensagem([&] { enviaTextoImpressora(QStringLiteral("^XA"), inexistente(), {}); }),
              erroDeEnvio(inexistente()));
    EXPECT_EQ(mensagem([&] { enviaTextoImpressora(QStringLiteral("^XA"), QString(), {}); }), erroDeEnvio({}));
    // A device that refuses the write.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EXPECT_EQ(
            mensagem([&] { enviaTextoImpressora(QStringLiteral("^XA"), QStringLiteral("/dev/full"), {}); }),
            erroDeEnvio(QStringLiteral("/dev/full")));
    }
}

TEST_F(PortaArquivoTest, lineWriterWritesEachLineInTheGivenEncoding)
{
    // The third argument picks the encoding. In ISO-8859-1, ç and ã take one byte each. An empty
    // line still gets its CR LF.
    EscritorLinhas escritor(porta("com"), {}, "ISO-8859-1");
    escritor.abre();
    escritor.escreveLinha(QStringLiteral("COURO Ação"));
    escritor.escreveLinha(QString());
    escritor.escreveLinha(QStringLiteral("^XZ"));
    escritor.fecha();
    EXPECT_EQ(conteudo("com"), QByteArray("COURO A\xE7\xE3o\r\n\r\n^XZ\r\n"));
}

TEST_F(PortaArquivoTest, lineWriterRaisesTheSystemsError)
{
    EscritorLinhas semPasta(inexistente(), {});
    const QString erro = mensagem([&] { semPasta.abre(); });
    // Unlike the text sender's fixed message, abre passes on the system's error wording, so the
    // test only looks for that wording inside the message.
    EXPECT_TRUE(erro.contains(QStringLiteral("No such file or directory"))) << erro.toStdString();
    EXPECT_FALSE(semPasta.aberto());

    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EscritorLinhas cheio(QStringLiteral("/dev/full"), {});
        cheio.abre();
        // Opening /dev/full succeeds, so the failure only appears on the write.
        EXPECT_THROW(cheio.escreveLinha(QStringLiteral("^XA")), ErroEntradaSaida);
    }
    EscritorLinhas semNome(QString(), {});
    EXPECT_THROW(semNome.abre(), ErroEntradaSaida);
}

TEST_F(PortaArquivoTest, graphicsSenderReportsWhetherThePortOpened)
{
    const QString grf = QStringLiteral("~DGR:LOGO.GRF,4,1,FF00FF00");
    // The graphics sender writes the text as it is, without a line end. It reports an open failure
    // by returning false, but a write failure (the /dev/full case) throws.
    EXPECT_TRUE(enviaArquivoGrafico(grf, porta("grf"), {}));
    EXPECT_EQ(conteudo("grf"), grf.toUtf8());
    EXPECT_FALSE(enviaArquivoGrafico(grf, inexistente(), {}));
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EXPECT_THROW((void)enviaArquivoGrafico(grf, QStringLiteral("/dev/full"), {}), ErroEntradaSaida);
    }
}

// --- Network printers ----------------------------------------------------------

// The printer's side: a listening socket on the loopback. The client's
// bytes wait in the connection's queue until the test reads them.
class ImpressoraRede : public ::testing::Test
{
protected:
    // Listening without a port number lets the system pick a free one, which endereco reads back.
    void SetUp() override { ASSERT_TRUE(m_servidor.listen(QHostAddress::LocalHost)); }

    QString endereco() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_servidor.serverPort()); }

    QByteArray recebido()
    {
        // Returns a marker, instead of blocking forever, when no client connects within 5 s, so
        // the comparison fails visibly.
        if (!m_servidor.hasPendingConnections() && !m_servidor.waitForNewConnection(5000))
            return "<no connection>";
        QTcpSocket *s = m_servidor.nextPendingConnection();
        QByteArray dados;
        // Reads until the client has disconnected and the queue is drained. 5 s with no data also
        // ends the loop.
        while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
            if (s->bytesAvailable() == 0 && !s->waitForReadyRead(5000))
                break;
            dados += s->readAll();
        }
        return dados;
    }

    QTcpServer m_servidor;
};

TEST_F(ImpressoraRede, textSenderWritesTheLabelToTheConnection)
{
    enviaTextoImpressora(QStringLiteral("^XA^FDCarcaça 12^FS^XZ"), endereco(), {});
    // The a is written as \x61 because a plain a right after \xA7 would be read as part of that
    // hex escape.
    EXPECT_EQ(recebido(), QByteArray("^XA^FDCarca\xC3\xA7\x61 12^FS^XZ\r\n"));
}

TEST_F(ImpressoraRede, aConfiguredNameReachesThePrinterByLines)
{
    // The key is uppercase while the writer is given lpt2, so the lookup must ignore case.
    const MapaPortas mapa{{QStringLiteral("LPT2"), endereco()}};
    EscritorLinhas escritor(QStringLiteral("lpt2"), mapa, "UTF-8");
    escritor.abre();
    escritor.escreveLinha(QStringLiteral("^XA"));
    escritor.escreveLinha(QStringLiteral("^XZ"));
    escritor.fecha();
    EXPECT_EQ(recebido(), QByteArray("^XA\r\n^XZ\r\n"));
}

TEST_F(ImpressoraRede, aRefusedConnectionIsThePortError)
{
    const QString porta = endereco();
    // The address is taken before closing, so each sender then meets a refused connection: the
    // text sender gives the port message, abre throws, and the graphics sender returns false.
    m_servidor.close();
    EXPECT_EQ(mensagem([&] { enviaTextoImpressora(QStringLiteral("^XA"), porta, {}); }), erroDeEnvio(porta));
    EscritorLinhas escritor(porta, {});
    EXPECT_THROW(escritor.abre(), ErroEntradaSaida);
    EXPECT_FALSE(enviaArquivoGrafico(QStringLiteral("~DG"), porta, {}));
}

// --- The workstation's printer (CUPS) ------------------------------------------

// With no scheduler to ask there is no default destination: the port error.
TEST(ImpressoraEstacao, withoutASchedulerThePortCannotOpen)
{
    QTemporaryDir dir;
    // CUPS clients take their scheduler from CUPS_SERVER. A socket path in an empty folder gives
    // them none to reach.
    pcr1::test::EnvironmentGuard servidor("CUPS_SERVER");
    servidor.set(dir.filePath(QStringLiteral("sem-cupsd.sock")));
    EXPECT_EQ(mensagem([] { enviaTextoImpressora(QStringLiteral("^XA"), QStringLiteral("TSPRN"), {}); }),
              erroDeEnvio(QStringLiteral("TSPRN")));
    EscritorLinhas escritor(QStringLiteral("TSPRN"), {});
    EXPECT_THROW(escritor.abre(), ErroEntradaSaida);
    // For graphics PRN resolves to the CUPS printer, so it fails here like TSPRN.
    EXPECT_FALSE(enviaArquivoGrafico(QStringLiteral("~DG"), QStringLiteral("PRN"), {}));
}

} // namespace
