/*
 * Builds a small plant database with known answers for the day report. SetUp first connects as
 * module on a temporary database file, then writes the lots and records of planta() through the
 * plant writer. It then sets each of the day's records' classification and badge, adds the anomaly
 * history rows, and writes the service log rows through the integration-log package. The order
 * matters because the UPDATE and the INSERT…SELECT find records by sequence and date, so the
 * records must already exist. Tests read the data through connection, or through engine(), which
 * works only on the embedded backend and throws std::logic_error otherwise.
 */
#pragma once

// A small plant with known answers for the day report: four lots of the
// day for company 12 and one of the day before, each made to show one
// thing the reconciliation must find.
//
//  5101: both animals registered.
//  5201: one of three registered; one of its documents registered in 5301.
//  5301: a record without a document and one with a document of 5201.
//  5401: one sequence whose report to the service failed in every attempt,
//        one that failed and then went through, and an older failure
//        under the same order and place that is not this day's.

#include "db/Connection.h"
#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "support/ModuleConnection.h"
#include "support/TestPlant.h"

#include <gtest/gtest.h>

#include <map>

namespace pcr1::test
{

namespace smallplant = zanto::engine::demo::smallplant;

// Every lot and record carries this company, and SetUp connects as module with the same value.
inline constexpr int kEmpresaRelatorio = 12;

// What the test sets on a record beyond what the plant writer takes.
struct Classificacao {
    // Matched against SEQUENCIA_ABATE together with the test day's date, since sequence 1 exists
    // on two days.
    int sequencia = 0;
    QString resultado;
    // An empty badge is written as SQL NULL, not as an empty string.
    QString cracha;
};

// Each one becomes a HISTORICO_ANOMALIA row with result 'NE', attached to the test day's record
// with this sequence.
struct Anomalia {
    int sequencia = 0;
    QString motivo;
    QString ponto;
};

// One row of the service log, written in SetUp in list order.
struct LogServico {
    QString identificador;
    QString situacao;
    // Moves the log timestamp back from the test clock by this many days; 0 is today.
    int diasAntes = 0;
};

// Builds a lot whose ordered and received quantities are both cabecas, with one transit document
// holding the given animal documents. Child ids are derived from the lot id. For example, 520
// gives ordered item 5201, received item 5202, and transit document 7520 with number "7520", whose
// males entry puts cabecas in the second slot.
inline smallplant::Lot loteRelatorio(qint64 id, qint64 numero, int posicao, int cabecas,
                                     std::vector<smallplant::AnimalDocument> documentos, QDate data)
{
    return {.id = id,
            .company = kEmpresaRelatorio,
            .date = data,
            .position = posicao,
            .number = numero,
            .destination = 1,
            .owner = 1,
            .farm = 2,
            .ordered = {{.species = 1, .quantity = cabecas, .id = id * 10 + 1}},
            .received = {{.species = 1, .quantity = cabecas, .id = id * 10 + 2}},
            .transitDocuments = {{.id = id + 7000,
                                  .farm = 1,
                                  .number = QString::number(id + 7000),
                                  .males = {0, cabecas, 0, 0, 0},
                                  .animals = std::move(documentos)}}};
}

// The number is the fixed prefix followed by the id padded to eight digits, so 8100 gives
// "105350000008100". planta() reuses it as the ear tag, so a record's tag equals its document's
// number.
inline smallplant::AnimalDocument documento(qint64 id)
{
    return {.id = id,
            .number = QStringLiteral("1053500%1").arg(id, 8, 10, QLatin1Char('0')),
            .sex = QStringLiteral("M")};
}

class ReportFixture : public ::testing::Test
{
protected:
    // Taken from the test clock, so lot dates, record dates and log timestamps all agree on what
    // the day is.
    static QDate hoje() { return TestDatabaseFile::clock().date(); }

    static smallplant::Options planta()
    {
        // Starts from the shared test plant and replaces only its lots and records.
        smallplant::Options o = testPlant();
        const QDate d = hoje();
        // Lot 550 shares position 1 with 510 but is dated the day before.
        o.lots = {
            loteRelatorio(510, 5101, 1, 2, {documento(8100), documento(8101)}, d),
            loteRelatorio(520, 5201, 2, 3, {documento(8200), documento(8201), documento(8202)}, d),
            loteRelatorio(530, 5301, 3, 3, {documento(8300), documento(8301)}, d),
            loteRelatorio(540, 5401, 4, 2, {documento(8400), documento(8401)}, d),
            loteRelatorio(550, 5501, 1, 1, {documento(8500)}, d.addDays(-1)),
        };
        // A null QVariant document makes a record with no animal document.
        const auto registro = [](qint64 lote, int seq, QVariant doc, QString brinco, QDate data) {
            return smallplant::SlaughterRecord{.date = data,
                                               .company = kEmpresaRelatorio,
                                               .lot = lote,
                                               .sequence = seq,
                                               .earTag = std::move(brinco),
                                               .document = std::move(doc),
                                               .sex = QStringLiteral("M")};
        };
        const auto brinco = [](qint64 doc) { return documento(doc).number; };
        // Sequences 1 to 7 run across the day's lots. Lot 520 records only 8200 of its three
        // documents, and its 8202 appears under 530 as sequence 6. Lot 540 records only 8400. The
        // day before reuses sequence 1 under lot 550, with no document.
        o.records = {
            registro(510, 1, 8100, brinco(8100), d),
            registro(510, 2, 8101, brinco(8101), d),
            registro(520, 3, 8200, brinco(8200), d),
            registro(530, 4, 8300, brinco(8300), d),
            registro(530, 5, QVariant(), QStringLiteral("105359999999999"), d),
            registro(530, 6, 8202, brinco(8202), d),
            registro(540, 7, 8400, brinco(8400), d),
            registro(550, 1, QVariant(), QStringLiteral("105358888888888"), d.addDays(-1)),
        };
        return o;
    }

    // One entry per sequence of the test day. Sequences 2, 5 and 6 have no badge, so their CRACHA
    // ends up NULL.
    static std::vector<Classificacao> classificacoes()
    {
        return {{1, QStringLiteral("EX"), QStringLiteral("C-01")},
                {2, QStringLiteral("EX"), {}},
                {3, QStringLiteral("NE"), QStringLiteral("C-01")},
                {4, QStringLiteral("EX"), QStringLiteral("C-02")},
                {5, QStringLiteral("NR"), {}},
                {6, QStringLiteral("NE"), {}},
                {7, QStringLiteral("EX"), QStringLiteral("C-03")}};
    }

    // Sequence 6 gets two anomaly rows and sequence 3 one; no other day record gets any here.
    static std::vector<Anomalia> anomalias()
    {
        return {{3, QStringLiteral("S#D.I.A."), QStringLiteral("CAL")},
                {6, QStringLiteral("S#D.I.A."), QStringLiteral("CAL")},
                {6, QStringLiteral("GTA-VENC"), QStringLiteral("CUR")}};
    }

    // The lot's order key is the lot's plus 1000; 5401 is fourth in the day.
    static std::vector<LogServico> logServico()
    {
        // Sequence 7 fails and then succeeds, while sequence 8 fails all three times.
        const QString falha = QStringLiteral("Falha na Execução");
        const QString ok = QStringLiteral("Executada");
        const QString seq8 = QStringLiteral("Lote 1540-4 - Sequêncial 8");
        const QString seq7 = QStringLiteral("Lote 1540-4 - Sequêncial 7");
        // An older attempt under the same order and place: not this day's.
        const QString seq9 = QStringLiteral("Lote 1540-4 - Sequêncial 9");
        // Only the seq9 entry has diasAntes 2, so its timestamp is two days before the test clock.
        return {{seq7, falha}, {seq7, ok}, {seq8, falha}, {seq8, falha}, {seq8, falha}, {seq9, falha, 2}};
    }

    void SetUp() override
    {
        // Must come first, since engine() reads the backend of this connection.
        connectAsModule(connection, m_file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"),
                        kEmpresaRelatorio);
        smallplant::PlantBuilder(engine()).write(planta());
        // Midnight of the test day, bound as the date in every filter below; the previous day's
        // anomaly uses it minus one day.
        const QDateTime dia = hoje().startOfDay();
        for (const Classificacao &c : classificacoes())
            engine().execute(
                QStringLiteral("UPDATE ZANTO_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = :R, "
                               "CRACHA = :C WHERE SEQUENCIA_ABATE = :S AND DATA_ABATE = :D"),
                {{QStringLiteral("R"), c.resultado},
                 {QStringLiteral("C"), c.cracha.isEmpty() ? QVariant() : QVariant(c.cracha)},
                 {QStringLiteral("S"), c.sequencia},
                 {QStringLiteral("D"), dia}});
        // The INSERT…SELECT takes the record id from the matching record, so an anomaly whose
        // sequence has no record on that day inserts nothing.
        for (const Anomalia &a : anomalias())
            engine().execute(
                QStringLiteral("INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, "
                               "ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, "
                               "PONTO_CONTROLE) SELECT ZANTO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, "
                               "R.ID_REGISTRO_ABATE, 'NE', :M, :P FROM ZANTO_PEC.REGISTRO_ABATE R "
                               "WHERE R.SEQUENCIA_ABATE = :S AND R.DATA_ABATE = :D"),
                {{QStringLiteral("M"), a.motivo},
                 {QStringLiteral("P"), a.ponto},
                 {QStringLiteral("S"), a.sequencia},
                 {QStringLiteral("D"), dia}});
        // The day before's record has an anomaly too: it must not count.
        engine().execute(
            QStringLiteral("INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, "
                           "ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, "
                           "PONTO_CONTROLE) SELECT ZANTO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, "
                           "R.ID_REGISTRO_ABATE, 'NE', 'ANTIB', 'CAL' FROM ZANTO_PEC.REGISTRO_ABATE R "
                           "WHERE R.DATA_ABATE = :D"),
            {{QStringLiteral("D"), dia.addDays(-1)}});
        // As the service client writes its log.
        for (const LogServico &l : logServico()) {
            // The log goes through the package procedure on the connection, rather than a direct
            // INSERT on the engine.
            zanto::db::Statement s(
                connection,
                QStringLiteral("begin zanto_mat.pkg_integracao_log.inserir_log_ecotrace("
                               ":id_integracao_recurso, :datahora, :identificador, :chave, "
                               ":situacao, :json_envio, :json_retorno, :mensagem_retorno); end;"));
            // The resource id and the key are both fixed at 11 for every row.
            s.bindInteger(QStringLiteral("id_integracao_recurso"), 11);
            // Written as text, with two spaces between date and time, after going back diasAntes
            // days from the test clock.
            s.bindText(QStringLiteral("datahora"), TestDatabaseFile::clock()
                                                       .addDays(-l.diasAntes)
                                                       .toString(QStringLiteral("dd/MM/yyyy  hh:mm:ss")));
            s.bindText(QStringLiteral("identificador"), l.identificador);
            s.bindInteger(QStringLiteral("chave"), 11);
            s.bindText(QStringLiteral("situacao"), l.situacao);
            s.bindText(QStringLiteral("json_envio"), QStringLiteral("{}"));
            s.bindText(QStringLiteral("json_retorno"), QStringLiteral("{}"));
            // The return message repeats the situation text.
            s.bindText(QStringLiteral("mensagem_retorno"), l.situacao);
            s.execute();
        }
    }

    zanto::engine::Database &engine()
    {
        // The cast yields null for any backend other than the embedded one, and that case throws
        // below.
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(connection.backendConnection());
        if (!embedded)
            throw std::logic_error("the report is tested on the embedded database");
        return embedded->database();
    }

    // Gives tests the temporary database file that connection was opened on.
    const TestDatabaseFile &arquivo() const { return m_file; }

private:
    // Declared before connection, so it is built first and destroyed after the connection,
    // whatever the access sections.
    TestDatabaseFile m_file{{.user = QStringLiteral("ESTACAO"),
                             .password = QStringLiteral("senha"),
                             .role = QStringLiteral("ZANTO_USER"),
                             .rolePassword = QStringLiteral("senha-papel"),
                             .enterpriseSchema = true}};

protected:
    zanto::db::Connection connection;
};

} // namespace pcr1::test
