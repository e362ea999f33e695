// The workstation's device parameters read from ZANTO_PCP.PARAMETRO_BALANCA,
// and the first reader's port opened from them or, without a row, from
// PORT.INI.

#include "EnterpriseDbFixture.h"
#include "SerialTestSupport.h"

#include "forms/MessageBox.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/Rotinas.h"
#include "session/widgets/RotinasPortas.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pcr1::test
{

namespace
{

using namespace Rotinas;

// clang-format off
#define PERIFERICO_FIELDS(X) \
    X(Parametrizado) X(ArmazenaBuffer) X(Balanca) X(PortaComunicacao) \
    X(TempoEspera) X(CaracterEstab) X(CaracterOsc) X(MascaraStringPeso) \
    X(UtilizaEstabilizacaoBalanca) X(UtilizaEstabilizacaoBalancao) X(TamanhoString) X(NumeroDecimais) \
    X(CaracterInicio) X(CaracterFim) X(PosicoesInicioPeso) X(PosicoesInicioEstab) \
    X(QuantidadeVerificacaoPeso) X(VariacaoVerificacaoPeso) X(BitsSegundos) X(BitsDados) \
    X(BitsParada) X(Paridade) X(ControleFluxo) X(PortaComunicacaoLeitor) \
    X(TipoLeitor) X(StringInicioLeitor) X(StringFimLeitor) X(BitsSegundosLeitor) \
    X(BitsDadosLeitor) X(BitsParadaLeitor) X(ParidadeLeitor) X(ControleFluxoLeitor) \
    X(EnviarFeedBackLeitorSerial) X(AtivaLeitor2) X(PortaComunicacaoLeitor2) X(TipoLeitor2) \
    X(StringInicioLeitor2) X(StringFimLeitor2) X(BitsSegundosLeitor2) X(BitsDadosLeitor2) \
    X(BitsParadaLeitor2) X(ParidadeLeitor2) X(ControleFluxoLeitor2) X(EnviarFeedBackLeitorSerial2) \
    X(PortaComunicacaoLeitorPH) X(TipoLeitorPH) X(BitsSegundosLeitorPH) X(BitsDadosLeitorPH) \
    X(BitsParadaLeitorPH) X(ParidadeLeitorPH) X(ControleFluxoLeitorPH) X(TerminalPossuiLeitorPH) \
    X(StringInicioLeitorPH) X(StringFimLeitorPH) X(TamanhoMedicaoPH) X(PosicaoInicioMedicaoPH) \
    X(NumeroDecimaisMedicaoPH) X(UsaSpoolImpressaoEtiqueta) X(TerminalSemPortaSerial) X(terminalDIF)
// clang-format on

QString text(bool value)
{
    // Each text() overload turns one field type into the words describe() prints; the overload is
    // chosen by the declared type of the field.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString text(qint32 value)
{
    return QString::number(value);
}
QString text(double value)
{
    // Seventeen significant digits print any two different doubles differently, so a small
    // difference such as 1.5 against 1.4999 still shows in the comparison.
    return QString::number(value, 'g', 17);
}
QString text(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}
// Enumerations are printed as their integer value behind a label, which is enough to tell the
// parities apart.
QString text(TParidadePeriferico value)
{
    return QStringLiteral("paridade %1").arg(int(value));
}
QString text(TControleFluxo value)
{
    return QStringLiteral("fluxo %1").arg(int(value));
}

// One line per field, so a failure names the fields that differ.
std::string describe(const TParametrizacaoPeriferico &p)
{
    QStringList lines;
// #field turns the field name into text, giving lines such as "TempoEspera = 250".
#define PERIFERICO_LINE(field) lines << QStringLiteral(#field " = ") + text(p.field);
    // The X-macro expands to one line per listed field; a struct field missing from
    // PERIFERICO_FIELDS is simply not compared.
    PERIFERICO_FIELDS(PERIFERICO_LINE)
#undef PERIFERICO_LINE
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Adds a helper that writes rows of ZANTO_PCP.PARAMETRO_BALANCA through the fixture's connection.
class RotinasParametrizacao : public EnterpriseDbFixture
{
protected:
    // Inserts a row; texts are bound, so control characters go in as they are.
    void insertRow(double company, const QString &station, const QVariantMap &values)
    {
        // The company and station key columns always come first, whatever the caller passes.
        QStringList columns{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ESTACAO")};
        QStringList binds{QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral(":ESTACAO")};
        // Columns and bind names are built in the same loop, so the n-th column is paired with the
        // n-th bind; QVariantMap iterates its keys in sorted order.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            binds << QLatin1Char(':') + it.key();
        }
        // Column names are joined into the SQL text itself, while every value is bound by name.
        zanto::db::Statement insert(connection, QStringLiteral("INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (") +
                                                    columns.join(QStringLiteral(", ")) +
                                                    QStringLiteral(") VALUES (") +
                                                    binds.join(QStringLiteral(", ")) + QLatin1Char(')'));
        insert.bindFloat(QStringLiteral("CODIGO_EMPRESA"), company);
        insert.bindText(QStringLiteral("ESTACAO"), station);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().typeId() == QMetaType::QString)
                insert.bindText(it.key(), it.value().toString());
            else
                insert.bindFloat(it.key(), it.value().toDouble());
        }
        insert.execute();
    }
};

// The workstation whose parameters are read; rows for ESTACAO02 or for another company must not be
// taken for it.
const QString Station = QStringLiteral("ESTACAO01");

} // namespace

// Fills every column and checks the reading rules: upper-casing, first characters only, renamed
// columns, and parity and flow control parsed from text.
TEST_F(RotinasParametrizacao, RowOfTheWorkstationAndCompanyIsRead)
{
    insertRow(kCompany, Station,
              {
                  {"ARMAZENA_BUFFER", 1},
                  {"BALANCA", QStringLiteral("toledo prix")},
                  {"PORTA", QStringLiteral("com2")},
                  {"SLEEP", 250},
                  {"CARACTER_ESTAB", QStringLiteral("EST")},
                  {"CARACTER_ZERADA", QStringLiteral("z0")},
                  {"MASCARA_STRING_PESO", QStringLiteral("ppppp,ppp")},
                  {"UTILIZA_ESTABILIZACAO_BALANCA", 0},
                  {"UTILIZA_ESTABILIZACAO_BALANCAO", 2},
                  {"TAMANHO_STRING", 17},
                  {"NUMERO_DECIMAIS", 3},
                  {"INICIO_STRING", 2},
                  {"FIM_STRING", 13},
                  {"POSICOES_PESO", 4},
                  {"POSICOES_ESTAB", 1},
                  {"QUANTIDADE_VERIFICACAO_PESO", 5},
                  {"VARIACAO_VERIFICACAO_PESO", 8},
                  {"BITS_SEGUNDOS", 4800},
                  {"BITS_DADOS", 7},
                  {"BITS_PARADA", 1.5},
                  {"PARIDADE", QStringLiteral("par")},
                  {"CONTROLE_FLUXO", QStringLiteral("hardware")},
                  {"PORTA_LEITOR", QStringLiteral("/dev/ttyUSB0")},
                  {"TIPO_LEITOR", QStringLiteral("S")},
                  {"STRING_INICIO_LEITOR", QStringLiteral("\x02")},
                  {"STRING_FIM_LEITOR", QStringLiteral("\r\n")},
                  {"BITS_SEGUNDOS_LEITOR", 9600},
                  {"BITS_DADOS_LEITOR", 8},
                  {"BITS_PARADA_LEITOR", 1},
                  {"PARIDADE_LEITOR", QStringLiteral("ímpar")},
                  {"CONTROLE_FLUXO_LEITOR", QStringLiteral("xon")},
                  {"ENVIAR_FEEDBACK_LEITOR_SERIAL", 1},
                  {"ATIVA_LEITOR_2", 1},
                  {"PORTA_LEITOR_2", QStringLiteral("com3")},
                  {"TIPO_LEITOR_2", QStringLiteral("s")},
                  {"STRING_FIM_LEITOR_2", QStringLiteral("\r")},
                  {"BITS_SEGUNDOS_LEITOR_2", 19200},
                  {"BITS_DADOS_LEITOR_2", 8},
                  {"BITS_PARADA_LEITOR_2", 2},
                  {"PARIDADE_LEITOR_2", QStringLiteral("impar")},
                  {"CONTROLE_FLUXO_LEITOR_2", QStringLiteral("Software")},
                  {"ENV_FEEDBACK_LEITOR_SERIAL_2", 3},
                  {"PORTA_LEITOR_PH", QStringLiteral("ttyacm0")},
                  {"TIPO_LEITOR_PH", QStringLiteral("S")},
                  {"BITS_SEGUNDOS_LEITOR_PH", 2400},
                  {"BITS_DADOS_LEITOR_PH", 6},
                  {"BITS_PARADA_LEITOR_PH", 1},
                  {"PARIDADE_LEITOR_PH", QStringLiteral("marca")},
                  {"CONTROLE_FLUXO_LEITOR_PH", QStringLiteral("NENHUM")},
                  {"UTILIZA_LEITOR_PH", 1},
                  {"STRING_INICIO_LEITOR_PH", QStringLiteral("PH")},
                  {"STRING_FIM_LEITOR_PH", QStringLiteral(";")},
                  {"TAMANHO_MEDICAO_PH", 4},
                  {"POSICAO_INICIO_MEDICAO_PH", 3},
                  {"NUMERO_DECIMAIS_MEDICAO_PH", 2},
                  {"USA_SPOOL_IMPRESSAO_ETIQUETA", 1},
                  {"TERMINAL_SEM_PORTA_SERIAL", 0},
                  {"TERMINAL_DIF", 9},
              });
    // Rows of the same workstation in another company and of another
    // workstation in this company are not the workstation's.
    insertRow(kCompany + 1, Station, {{"PORTA_LEITOR", QStringLiteral("COM8")}, {"TERMINAL_DIF", 1}});
    // Same company, different station: this row must be ignored as well.
    insertRow(kCompany, QStringLiteral("ESTACAO02"), {{"PORTA_LEITOR", QStringLiteral("COM9")}});

    TParametrizacaoPeriferico expected;
    expected.Parametrizado = true;
    expected.ArmazenaBuffer = true;
    // Text columns such as BALANCA and the port names are upper-cased on reading: "toledo prix"
    // becomes "TOLEDO PRIX".
    expected.Balanca = QStringLiteral("TOLEDO PRIX");
    expected.PortaComunicacao = QStringLiteral("COM2");
    // TempoEspera is filled from the SLEEP column.
    expected.TempoEspera = 250;
    // Only the first character of CARACTER_ESTAB is kept: "EST" gives "E".
    expected.CaracterEstab = QStringLiteral("E");
    // CaracterOsc is filled from CARACTER_ZERADA, again first character only and in its original
    // case: "z0" gives "z".
    expected.CaracterOsc = QStringLiteral("z");
    expected.MascaraStringPeso = QStringLiteral("ppppp,ppp");
    expected.UtilizaEstabilizacaoBalanca = 0;
    expected.UtilizaEstabilizacaoBalancao = 2;
    expected.TamanhoString = 17;
    expected.NumeroDecimais = 3;
    // INICIO_STRING and FIM_STRING fill CaracterInicio and CaracterFim.
    expected.CaracterInicio = 2;
    expected.CaracterFim = 13;
    expected.PosicoesInicioPeso = 4;
    expected.PosicoesInicioEstab = 1;
    expected.QuantidadeVerificacaoPeso = 5;
    expected.VariacaoVerificacaoPeso = 8;
    expected.BitsSegundos = 4800;
    expected.BitsDados = 7;
    // Stop bits keep their fraction; 1.5 is not rounded.
    expected.BitsParada = 1.5;
    // Parity text is matched regardless of case: "par" gives ppPar.
    expected.Paridade = TParidadePeriferico::ppPar;
    expected.ControleFluxo = TControleFluxo::cfHardware;
    expected.PortaComunicacaoLeitor = QStringLiteral("/DEV/TTYUSB0");
    expected.TipoLeitor = QStringLiteral("S");
    // Control characters in the reader strings come back exactly as stored, neither trimmed nor
    // upper-cased.
    expected.StringInicioLeitor = QStringLiteral("\x02");
    expected.StringFimLeitor = QStringLiteral("\r\n");
    expected.BitsSegundosLeitor = 9600;
    expected.BitsDadosLeitor = 8;
    expected.BitsParadaLeitor = 1;
    expected.ParidadeLeitor = TParidadePeriferico::ppImpar;
    // "xon" is not a recognised flow-control text, so it reads as cfNenhum.
    expected.ControleFluxoLeitor = TControleFluxo::cfNenhum;
    expected.EnviarFeedBackLeitorSerial = 1;
    expected.AtivaLeitor2 = 1;
    expected.PortaComunicacaoLeitor2 = QStringLiteral("COM3");
    expected.TipoLeitor2 = QStringLiteral("s"); // not upper-cased
    // STRING_INICIO_LEITOR_2 was left out of the row, so StringInicioLeitor2 is not set here and
    // keeps its initial value.
    expected.StringFimLeitor2 = QStringLiteral("\r");
    expected.BitsSegundosLeitor2 = 19200;
    expected.BitsDadosLeitor2 = 8;
    expected.BitsParadaLeitor2 = 2;
    // "impar" without the accent is not recognised, and an unrecognised parity text reads as space
    // parity.
    expected.ParidadeLeitor2 = TParidadePeriferico::ppEspaco;
    expected.ControleFluxoLeitor2 = TControleFluxo::cfSoftware;
    // Filled from ENV_FEEDBACK_LEITOR_SERIAL_2, whose name differs from the field's.
    expected.EnviarFeedBackLeitorSerial2 = 3;
    expected.PortaComunicacaoLeitorPH = QStringLiteral("TTYACM0");
    expected.TipoLeitorPH = QStringLiteral("S");
    expected.BitsSegundosLeitorPH = 2400;
    expected.BitsDadosLeitorPH = 6;
    expected.BitsParadaLeitorPH = 1;
    expected.ParidadeLeitorPH = TParidadePeriferico::ppMarca;
    expected.ControleFluxoLeitorPH = TControleFluxo::cfNenhum;
    // TerminalPossuiLeitorPH is filled from UTILIZA_LEITOR_PH.
    expected.TerminalPossuiLeitorPH = 1;
    expected.StringInicioLeitorPH = QStringLiteral("PH");
    expected.StringFimLeitorPH = QStringLiteral(";");
    expected.TamanhoMedicaoPH = 4;
    expected.PosicaoInicioMedicaoPH = 3;
    expected.NumeroDecimaisMedicaoPH = 2;
    expected.UsaSpoolImpressaoEtiqueta = true;
    expected.TerminalSemPortaSerial = 0;
    expected.terminalDIF = 9;

    // The company goes in as qint32 while the fixture keeps it as a double; 12 converts exactly.
    EXPECT_EQ(describe(leParametrizacaoPeriferico(connection, qint32(kCompany), Station)),
              describe(expected));
}

TEST_F(RotinasParametrizacao, WithoutARowTheInitialValuesStay)
{
    // Only another station has a row, so the query for Station finds nothing.
    insertRow(kCompany, QStringLiteral("ESTACAO02"), {{"TERMINAL_DIF", 1}});
    const TParametrizacaoPeriferico read = leParametrizacaoPeriferico(connection, qint32(kCompany), Station);
    EXPECT_EQ(describe(read), describe(TParametrizacaoPeriferico{}));
    EXPECT_FALSE(read.Parametrizado);
    // The initial value of both stabilisation flags is 1, unlike the 0 that an empty column gives
    // in the next test.
    EXPECT_EQ(read.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(read.UtilizaEstabilizacaoBalancao, 1);
}

TEST_F(RotinasParametrizacao, EmptyColumnsOfARowReadAsZeroEmptyAndSpaceParity)
{
    // A row holding only the key columns; every other column is left empty.
    insertRow(kCompany, Station, {});
    TParametrizacaoPeriferico expected;
    expected.Parametrizado = true;
    // Empty columns overwrite the initial 1 of both flags with 0.
    expected.UtilizaEstabilizacaoBalanca = 0;
    expected.UtilizaEstabilizacaoBalancao = 0;
    // An empty parity text falls through to space parity, as paridadePorTexto(QString()) does;
    // flow control is left at its initial value, which the empty text must therefore give.
    for (TParidadePeriferico *parity : {&expected.Paridade, &expected.ParidadeLeitor,
                                        &expected.ParidadeLeitor2, &expected.ParidadeLeitorPH})
        *parity = TParidadePeriferico::ppEspaco;
    EXPECT_EQ(describe(leParametrizacaoPeriferico(connection, qint32(kCompany), Station)),
              describe(expected));
}

// The whole way from the database to packets: the port name read from the
// row (upper-cased) or, without a row, from PORT.INI.
class RotinasParametrizacaoLeitor : public RotinasParametrizacao
{
protected:
    void SetUp() override
    {
        // The base SetUp opens the database connection before the serial pair is started.
        RotinasParametrizacao::SetUp();
        ASSERT_TRUE(m_serialDir.isValid());
        ASSERT_TRUE(reader.start());
        // The object name is the group under which the port's settings are kept in PORT.INI; the
        // stored port in the PORT.INI test uses the same name.
        ComPort.setObjectName(QStringLiteral("ComPort"));
        // Clears boxes recorded by earlier tests, so TearDown checks only this test's.
        MessageBox::takeAnswered();
        MessageBox::setNextAnswer(QMessageBox::Ok); // a box would be recorded, not shown
    }
    void TearDown() override
    {
        // Removes the preset answer before the check, so later tests do not inherit it.
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        // No warning may have come up at any point in the test.
        EXPECT_TRUE(MessageBox::takeAnswered().empty());
        RotinasParametrizacao::TearDown();
    }

    // Spies on the splitter before sending, so a packet emitted before wait() starts is still
    // caught; true only when the first packet's text equals expected within WaitTimeout.
    [[nodiscard]] bool packetArrives(const QByteArray &sent, const QString &expected)
    {
        QSignalSpy packets(&ComDataPacket, &TComDataPacket::packet);
        return reader.send(sent) && packets.wait(WaitTimeout) && packets.at(0).at(0).toString() == expected;
    }

    // temp.portIni() is where gravaConfiguracaoPorta writes when given an empty folder, which is
    // the file the PORT.INI test writes and abrePortaLeitor then reads.
    TempPathGuard temp;
    // Short: the port's path must fit the column.
    QTemporaryDir m_serialDir{QDir::tempPath() + QStringLiteral("/sp-XXXXXX")};
    // Members are built in declaration order, so m_serialDir already holds its path when reader is
    // constructed from it.
    SerialPair reader{m_serialDir.path()};
    TComPort ComPort;
    TComDataPacket ComDataPacket;
};

TEST_F(RotinasParametrizacaoLeitor, PortNamedInTheRowOpensThoughUpperCased)
{
    insertRow(kCompany, Station,
              {{"PORTA_LEITOR", reader.portPath()},
               {"TIPO_LEITOR", QStringLiteral("S")},
               {"STRING_FIM_LEITOR", QStringLiteral("\r")},
               {"BITS_SEGUNDOS_LEITOR", 38400},
               {"BITS_DADOS_LEITOR", 8},
               {"BITS_PARADA_LEITOR", 1},
               {"PARIDADE_LEITOR", QStringLiteral("Nenhum")}});
    const TParametrizacaoPeriferico p = leParametrizacaoPeriferico(connection, qint32(kCompany), Station);
    // The reader's path is read back upper-cased, unlike the path the serial pair created.
    ASSERT_EQ(p.PortaComunicacaoLeitor, reader.portPath().toUpper());

    // Opening must still succeed with the upper-cased name, and the port takes its rate from the
    // row.
    ASSERT_TRUE(abrePortaLeitor(&ComPort, ComDataPacket, p));
    EXPECT_EQ(ComPort.baudRate(), 38400);
    // "\r" is the stop string from the row, so the packet text leaves it out.
    EXPECT_TRUE(packetArrives("S1\r", QStringLiteral("S1")));
}

TEST_F(RotinasParametrizacaoLeitor, WithoutARowThePortOfPortIniOpens)
{
    insertRow(kCompany, QStringLiteral("ESTACAO02"), {{"PORTA_LEITOR", QStringLiteral("COM1")}});
    {
        // A port that is never opened, used only to store its settings under the ComPort group of
        // PORT.INI in the temporary folder; the empty folder argument selects that folder.
        TComPort stored;
        stored.setObjectName(QStringLiteral("ComPort"));
        stored.setPort(reader.portPath());
        stored.setBaudRate(4800);
        Rotinas::gravaConfiguracaoPorta(stored, QString(), QString::fromLatin1(ArquivoPortas));
    }
    const TParametrizacaoPeriferico p = leParametrizacaoPeriferico(connection, qint32(kCompany), Station);
    // No row for the station leaves Parametrizado false, which makes abrePortaLeitor fall back to
    // PORT.INI.
    ASSERT_FALSE(p.Parametrizado);

    ASSERT_TRUE(abrePortaLeitor(&ComPort, ComDataPacket, p));
    EXPECT_EQ(ComPort.port(), reader.portPath());
    EXPECT_EQ(ComPort.baudRate(), 4800);
    // Sent with no start or stop characters, the text still arrives as one whole packet.
    EXPECT_TRUE(packetArrives("982000123456789", QStringLiteral("982000123456789")));
}

} // namespace pcr1::test
