/*
 * Builds the per-test station environment and drives the station form. SetUp installs a global
 * library whose config source supplies the role password, then connects the library's connection
 * to the test's database file and writes the base plant. Tests then change parameters or add lots,
 * records and readers through a fresh plant builder on that same connection, before calling
 * abreEstacao(). abreEstacao() maps the printer ports to files in a temporary folder and shows the
 * form; tecla() and escolheLote() then drive it. RespostaPesquisaLote answers the modal lot dialog
 * from a zero-interval timer, and TearDown destroys the form before removing the library.
 */
#pragma once

// A fresh enterprise database per test with a small plant of company 12:
// its parameters, the configuration, destinations, species and age bands,
// and helpers that add lots, records and readers, all written by the small
// plant builder. The module's data module is connected to it, as the
// host's DBSyncXE does, and the station form is opened on it with
// abreEstacao().

#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "enterprise/Database.h"
#include "enterprise/demo/SmallPlant.h"
#include "forms/Consulta.h"
#include "forms/FormsTestSupport.h"
#include "forms/InputBox.h"
#include "forms/MessageBox.h"
#include "session/U_Global_Library.h"
#include "session/widgets/ComLed.h"
#include "station/StationStyle.h"
#include "station/U_PontoControlePesquisaLote.h"
#include "station/U_PontoControleRastreabilidade1.h"
#include "support/QueryRows.h"
#include "support/TestDatabaseFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

// Lets gtest print a QString in failure messages as quoted text rather than as raw bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pcr1::test
{

using namespace Qt::Literals::StringLiterals;
namespace smallplant = zanto::engine::demo::smallplant;

// While it lives, answers the next lot dialog that opens: Enter on the
// row given (chooses it), or Esc.
class RespostaPesquisaLote
{
public:
    // Passed as the row to press Esc instead of choosing a row.
    static constexpr int Cancela = -1;

    // An interval of 0 fires on every pass of the event loop, including the nested loop of a modal
    // dialog opened after construction, so the answer is given while that dialog is open.
    explicit RespostaPesquisaLote(int linha) : m_linha(linha)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { responde(); });
        m_poll.start(0);
    }

    // True once a visible lot dialog was found and answered; escolheLote() checks it after the key
    // press returns.
    bool respondeu() const { return m_respondeu; }
    // The dialog's rows as it showed them: column titles, and the text of
    // each cell.
    QStringList titulos;
    QList<QStringList> linhas;

private:
    void responde()
    {
        // Answers only once, so the timer keeps firing harmlessly until the object is destroyed.
        if (m_respondeu)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialogo = qobject_cast<TF_PontoControlePesquisaLote *>(w);
            if (!dialogo || !dialogo->isVisible())
                continue;
            // The headers and cells are copied before the key press, so they hold what the dialog
            // showed before it was answered.
            m_respondeu = true;
            QAbstractItemModel *model = dialogo->gridLotes->model();
            for (int c = 0; c < model->columnCount(); ++c)
                titulos << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->index(r, c).data().toString();
                linhas << cells;
            }
            if (m_linha == Cancela) {
                QTest::keyClick(dialogo->gridLotes, Qt::Key_Escape);
            } else {
                // The row is selected through column 0 before Return, so Return chooses that row.
                dialogo->gridLotes->setCurrentIndex(model->index(m_linha, 0));
                QTest::keyClick(dialogo->gridLotes, Qt::Key_Return);
            }
        }
    }

    // A grid row, or Cancela.
    int m_linha;
    bool m_respondeu = false;
    // The timer is a member, so polling stops when the object goes out of scope at the end of
    // escolheLote().
    QTimer m_poll;
};

class StationFixture : public ::testing::Test
{
protected:
    // The same company is set as the connection's DEFAULT COMPANY and written by plantaBase().
    static constexpr int kEmpresa = 12;
    static inline const QDateTime kRelogio = TestDatabaseFile::clock();
    // The fixed test clock's date: the default day for lots and records, and the slaughter date
    // the form is expected to show.
    static inline const QDate kHoje = TestDatabaseFile::clock().date();

    // The order matters. conexao() reads through globalLibrary(), so the library must be installed
    // before connecting. plantaBase() needs the embedded connection that conectar() opens.
    // ClientName matches the workstation name that leitores() writes.
    void SetUp() override
    {
        qputenv("ClientName", "ABATE01");
        auto library = std::make_unique<TGlobal_Library>();
        library->setConfigSource([] {
            ModuleConfig config;
            config.rolePassword = u"senha-papel"_s;
            return config;
        });
        setGlobalLibrary(std::move(library));
        conectar();
        plantaBase();
    }

    // The form is destroyed first, while the library and its connection still exist. Any queued
    // MessageBox answer and the answered list are then cleared, so the next test starts empty.
    void TearDown() override
    {
        m_estacao.reset();
        setGlobalLibrary(nullptr);
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        MessageBox::takeAnswered();
        qunsetenv("ClientName");
    }

    // Valid only while a global library is installed, that is, between SetUp and TearDown.
    zanto::db::Connection &conexao() { return globalLibrary().DBXConnection; }

    // As DBSyncXE connects: company 12 on the connection, the fixed clock.
    void conectar()
    {
        zanto::db::Connection &c = conexao();
        c.setDatabase(m_path);
        c.setUserName(u"ESTACAO"_s);
        c.setPassword(u"senha"_s);
        c.setParam(u"DEFAULT COMPANY"_s, QString::number(kEmpresa));
        c.open();
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(c.backendConnection());
        // This ASSERT returns only from conectar(), not from SetUp. SetUp still calls
        // plantaBase(), whose planta() then throws logic_error.
        ASSERT_NE(embedded, nullptr);
        TestDatabaseFile::runOnTestClock(embedded->database());
    }

    // Writes the plant on the module's own connection.
    smallplant::PlantBuilder planta()
    {
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(conexao().backendConnection());
        // This throws instead of asserting because gtest's ASSERT cannot return from a function
        // that returns a value.
        if (!embedded)
            throw std::logic_error("the station's tests run on the embedded database");
        // Each call makes a new builder, so every helper below writes at once and nothing is
        // batched between calls.
        return smallplant::PlantBuilder(embedded->database());
    }

    // Binds values by their type, tried in order: date-time, then string, then null, then integer
    // through toLongLong(). A QString, even an empty one, binds as text because its check comes
    // before isNull().
    void sql(const QString &text, const QVariantMap &binds = {})
    {
        zanto::db::Statement s(conexao(), text);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
            const QVariant &v = it.value();
            if (v.typeId() == QMetaType::QDateTime)
                s.bindDateTime(it.key(), v.toDateTime());
            else if (v.typeId() == QMetaType::QString)
                s.bindText(it.key(), v.toString());
            else if (v.isNull())
                s.bindNull(it.key());
            else
                s.bindInteger(it.key(), v.toLongLong());
        }
        s.execute();
    }

    // Opens the query and returns the first field of its current row.
    QVariant valor(const QString &text)
    {
        zanto::db::Statement s(conexao(), text);
        s.open();
        return s.field(0);
    }

    // Every row of a query, field by field.
    QList<QVariantList> linhas(const QString &text) { return queryRows(conexao(), text); }

    // Midnight of the given day, which defaults to kHoje.
    static QDateTime dia(const QDate &date = kHoje) { return QDateTime(date, QTime(0, 0)); }

    void plantaBase()
    {
        // These parameters are only defaults; tests override them with parametro() or
        // configuracao() before abreEstacao().
        planta().write({
            .configuration = {{u"BUSCAR_SEQ_RASTREABILIDADE"_s, u"S"_s},
                              {u"TIPO_SEQUENCIA_ABATE"_s, u"E"_s},
                              {u"CODIGO_PAIS_EMPRESA"_s, 1058}},
            .companies = {{.code = kEmpresa,
                           .parameters = {{u"UTILIZA_SEQ_ESCALA_ABATE"_s, 0},
                                          {u"PONTO_LEITURA_CRACHA_RASTREAB"_s, 1},
                                          {u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, u"C"_s},
                                          {u"MODO_DESCLASSIFICACAO_RASTREAB"_s, 2},
                                          {u"INFORMA_GENERO_PRIMEIRO_PONTO"_s, 1},
                                          {u"INFORMAR_VEICULO_PONTO1"_s, 1},
                                          {u"EXIBIR_QUADRO_PONTO1"_s, 1},
                                          {u"NAO_ALTERA_CLASSIF_PONTO_ANT"_s, 1},
                                          {u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 1},
                                          {u"ABATE_GENERO_NAO_NEGOCIADO"_s, 1}}}},
            .ages =
                {{.id = 1, .code = 1, .description = u"0 a 12 meses"_s, .fromMonths = 0, .toMonths = 12},
                 {.id = 2, .code = 2, .description = u"13 a 24 meses"_s, .fromMonths = 13, .toMonths = 24}},
            .genders = {{.id = 1, .description = u"Bovinos"_s}},
            .species = {{.id = 1, .description = u"Boi"_s, .sex = u"M"_s, .gender = 1},
                        {.id = 2, .description = u"Vaca"_s, .sex = u"F"_s, .gender = 1}},
            .motives = {{.id = 1,
                         .sigla = u"S#D.I.A."_s,
                         .description = u"Sexo difere do D.I.A."_s,
                         .onLine = true}},
            .destinations = {{.id = 3, .sigla = u"MI"_s, .description = u"Mercado interno"_s},
                             {.id = 1,
                              .sigla = u"UE"_s,
                              .description = u"União Europeia"_s,
                              .downgrade = 3,
                              .chronologyMonths = 30,
                              .chronologyMotive = u"CRONO"_s,
                              .motives = {{u"S#D.I.A."_s, true}},
                              .siglas = {{u"NR"_s, u"999990"_s}}}},
            .entities = {{.id = 1, .name = u"João Pecuarista"_s}},
        });
    }

    // A lot of the day: its purchase order, one reception with the males
    // and the females, and one pen per sex. Keys derive from the lot's.
    void lote(int id, int posicao, int machos, int femeas, int empresa = kEmpresa, const QDate &data = kHoje,
              int destino = 1, int couro = 0)
    {
        // Items with zero heads are left out. For example, lote(501, 1, 10, 0) receives only
        // species 1, ten heads.
        std::vector<smallplant::Item> recebidos;
        for (const smallplant::Item &item : {smallplant::Item{.species = 1, .quantity = machos},
                                             smallplant::Item{.species = 2, .quantity = femeas}})
            if (item.quantity > 0)
                recebidos.push_back(item);
        // Any non-zero couro turns leather labels on for the lot.
        planta().lot({.id = id,
                      .company = empresa,
                      .date = data,
                      .position = posicao,
                      .destination = destino,
                      .owner = 1,
                      .leatherLabels = couro != 0,
                      .received = recebidos});
    }

    // Slaughter records of the lot with the sequences first to last.
    void registros(int lote, int primeira, int ultima, int empresa = kEmpresa, const QDate &data = kHoje)
    {
        // One record per sequence, both ends included; no records are written when primeira >
        // ultima.
        std::vector<smallplant::SlaughterRecord> novos;
        for (int seq = primeira; seq <= ultima; ++seq)
            novos.push_back({.date = data,
                             .company = empresa,
                             .lot = lote,
                             .sequence = seq,
                             .earTag = u"1053500%1"_s.arg(seq, 8, 10, QLatin1Char('0')),
                             .age = 2,
                             .sex = u"M"_s});
        planta().records(novos);
    }

    // Writes the company's parameter at once through a new builder; tests call this before
    // abreEstacao().
    void parametro(const QString &coluna, const QVariant &v) { planta().setParameter(kEmpresa, coluna, v); }

    void configuracao(const QString &coluna, const QVariant &v) { planta().setConfiguration(coluna, v); }

    // The workstation's device row.
    void leitores(int ativaLeitor2)
    {
        // The workstation name matches the ClientName that SetUp puts in the environment.
        planta().workstation({.company = kEmpresa,
                              .name = u"ABATE01"_s,
                              .devices = {{u"TIPO_LEITOR"_s, u"S"_s},
                                          {u"ATIVA_LEITOR_2"_s, ativaLeitor2},
                                          {u"TERMINAL_SEM_PORTA_SERIAL"_s, 1}}});
    }

    TF_PontoControleRastreabilidade1 &abreEstacao()
    {
        // Replaces any form opened earlier in the test; the port map is set before the form is
        // shown.
        m_estacao = std::make_unique<TF_PontoControleRastreabilidade1>(conexao());
        m_estacao->setMapaPortas(mapaPortas());
        // EXPECT rather than ASSERT, so a reference is still returned when showing fails.
        EXPECT_TRUE(showActive(*m_estacao));
        return *m_estacao;
    }

    // Dereferences without a check, so it is valid only after abreEstacao().
    TF_PontoControleRastreabilidade1 &estacao() { return *m_estacao; }

    // The workstation's printer ports are files of the test's own folder,
    // named after the port ("TSPRN" is not the CUPS default here).
    labels::MapaPortas mapaPortas() const
    {
        labels::MapaPortas mapa;
        // Each of the eight port names maps to a file of the same name in m_portas, which
        // impresso() reads back.
        for (const char *nome : {"TSPRN", "PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3"})
            mapa.insert(QString::fromLatin1(nome), m_portas.filePath(QString::fromLatin1(nome)));
        return mapa;
    }

    // What was printed on a port; empty when nothing was.
    QByteArray impresso(const QString &porta) const
    {
        QFile arquivo(m_portas.filePath(porta));
        // A port that was never written has no file, so this returns an empty array.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // A key as the operator presses it: to the field that has the focus.
    void tecla(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused widget only when that widget belongs to the station form;
        // otherwise it goes to the form itself.
        QWidget *alvo = focus && focus->window() == m_estacao.get() ? focus : m_estacao.get();
        QTest::keyClick(alvo, Qt::Key(key), modifiers);
    }

    // F3 and the lot dialog's answer (a row, or RespostaPesquisaLote::Cancela).
    void escolheLote(int linha)
    {
        // The responder is built before the key press, so its timer is already running when F3
        // opens the modal dialog.
        RespostaPesquisaLote resposta(linha);
        tecla(Qt::Key_F3);
        // Fails when no visible lot dialog appeared while F3 was handled.
        EXPECT_TRUE(resposta.respondeu());
    }

    QString textoLote() const
    {
        // For example, before any lot is chosen this reads "? | ? | ?".
        return m_estacao->lblDescricaoLote->text() + u" | "_s + m_estacao->lblDescricaoQtd->text() +
               u" | "_s + m_estacao->lblDescricaoDestino->text();
    }

    // Its role password must equal the one the config source in SetUp returns.
    TestDatabaseFile m_banco{{.user = u"ESTACAO"_s,
                              .password = u"senha"_s,
                              .role = u"ZANTO_USER"_s,
                              .rolePassword = u"senha-papel"_s,
                              .enterpriseSchema = true}};
    // Declared after m_banco because members are initialised in declaration order, and the path
    // comes from m_banco.
    QString m_path = m_banco.path();
    QTemporaryDir m_portas;
    // Declared last, so it would be destroyed before m_portas and m_banco even without the reset
    // in TearDown.
    std::unique_ptr<TF_PontoControleRastreabilidade1> m_estacao;
};

} // namespace pcr1::test
