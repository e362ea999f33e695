/*
 * Checks the day report loaded from ReportFixture's database. Its tables are compared with figures
 * that calcula works out separately from the plant's options, and with known answers. texto turns
 * each table into rows of strings through textoCelula. leCsv reads the CSV back with its own
 * parser. The PDF tests run the external programs at PDFINFO_PATH and PDFTOTEXT_PATH and inspect
 * their output; the last test checks that unwritable paths throw.
 */
#include "report/RelatorioDia.h"
#include "ReportFixture.h"
#include "report/RelatorioArquivos.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gmock/gmock.h>

namespace pcr1::test
{
namespace
{

using relatorio::Filtro;
using relatorio::RelatorioDia;
using relatorio::Tabela;
namespace titulos = relatorio::titulos;
using Linhas = QList<QStringList>;

// A missing table adds a failure and yields no rows, so the comparison that follows still runs.
Linhas texto(const Tabela *t)
{
    Linhas out;
    if (!t) {
        ADD_FAILURE() << "table missing";
        return out;
    }
    for (const QVariantList &l : t->linhas) {
        QStringList s;
        for (const QVariant &v : l)
            s << relatorio::textoCelula(v);
        out << s;
    }
    return out;
}

// The answers worked out from the plant's own definition, not from SQL.
struct Esperado {
    // One row per lot of the day, in the same eight columns as the report's lot table.
    Linhas lotes;
    Linhas pendentes;
    Linhas semDocumento;
    int registrados = 0;
    int previstos = 0;
    std::map<QString, int> porClassificacao;
};

// For each lot of the day, the expected count is the sum of received quantities, and the lot's
// documents are all animal document ids across its transit documents. Each record of that lot and
// day is counted under its classification. A record whose document is null or not one of the lot's
// goes to semDocumento, and documents no record matched go to pendentes. For example, received
// quantities 3 and 2 with 3 records give a difference of 2.
Esperado calcula(const smallplant::Options &o, const std::vector<Classificacao> &classes, QDate dia)
{
    Esperado e;
    // operator[] yields an empty classification for any sequence missing from the list.
    std::map<int, QString> classe;
    for (const Classificacao &c : classes)
        classe[c.sequencia] = c.resultado;
    for (const smallplant::Lot &lote : o.lots) {
        if (lote.date != dia)
            continue;
        int previstos = 0;
        for (const smallplant::Item &i : lote.received)
            previstos += i.quantity;
        QSet<qint64> documentos;
        for (const smallplant::TransitDocument &g : lote.transitDocuments)
            for (const smallplant::AnimalDocument &d : g.animals)
                documentos.insert(d.id);
        int registrados = 0;
        std::map<QString, int> conta;
        QSet<qint64> registradosDoLote;
        for (const smallplant::SlaughterRecord &r : o.records) {
            if (r.lot != lote.id || r.date != dia)
                continue;
            ++registrados;
            ++conta[classe[r.sequence]];
            // The per-classification totals add up records from all lots.
            ++e.porClassificacao[classe[r.sequence]];
            if (!r.document.isNull() && documentos.contains(r.document.toLongLong()))
                registradosDoLote.insert(r.document.toLongLong());
            else
                e.semDocumento << QStringList{QString::number(lote.number), QString::number(r.sequence),
                                              r.earTag, classe[r.sequence]};
        }
        for (const smallplant::TransitDocument &g : lote.transitDocuments)
            for (const smallplant::AnimalDocument &d : g.animals)
                if (!registradosDoLote.contains(d.id))
                    e.pendentes << QStringList{QString::number(lote.number), g.number, d.number};
        // Columns: lot number, position, expected, registered, difference, then counts for EX, NE
        // and NR.
        e.lotes << QStringList{QString::number(lote.number),
                               QString::number(lote.position),
                               QString::number(previstos),
                               QString::number(registrados),
                               QString::number(previstos - registrados),
                               QString::number(conta[QStringLiteral("EX")]),
                               QString::number(conta[QStringLiteral("NE")]),
                               QString::number(conta[QStringLiteral("NR")])};
        e.registrados += registrados;
        e.previstos += previstos;
    }
    return e;
}

class RelatorioDiaTest : public ReportFixture
{
protected:
    // By default no lot filter and today's date.
    RelatorioDia carrega(std::optional<qint64> lote = {}, QDate data = hoje())
    {
        return relatorio::carregaRelatorioDia(connection, Filtro{kEmpresaRelatorio, data, lote});
    }
};

TEST_F(RelatorioDiaTest, ReconcilesEachLotOfTheDayWithThePlant)
{
    const RelatorioDia r = carrega();
    const Esperado e = calcula(planta(), classificacoes(), hoje());

    EXPECT_EQ(texto(r.tabela(titulos::Lotes)), e.lotes);
    EXPECT_EQ(texto(r.tabela(titulos::DocumentosPendentes)), e.pendentes);
    EXPECT_EQ(texto(r.tabela(titulos::SemDocumento)), e.semDocumento);
    // The known answers, lot by lot.
    EXPECT_EQ(texto(r.tabela(titulos::Lotes)).value(0).value(4), QStringLiteral("0")) << "5101 is complete";
    EXPECT_EQ(texto(r.tabela(titulos::Lotes)).value(1).value(4), QStringLiteral("2")) << "5201 misses two";
    EXPECT_EQ(texto(r.tabela(titulos::DocumentosPendentes)),
              (Linhas{{"5201", "7520", documento(8201).number},
                      {"5201", "7520", documento(8202).number},
                      {"5301", "7530", documento(8301).number},
                      {"5401", "7540", documento(8401).number}}));
    // The sequence-6 record in lot 5301 carries a document of lot 5201. It counts as having no
    // document in 5301, and 5201 still lists that document as pending.
    EXPECT_EQ(texto(r.tabela(titulos::SemDocumento)),
              (Linhas{{"5301", "5", "105359999999999", "NR"}, {"5301", "6", documento(8202).number, "NE"}}));
}

TEST_F(RelatorioDiaTest, CountsAnomaliesBadgesAndServiceFailuresOfTheDayOnly)
{
    const RelatorioDia r = carrega();
    EXPECT_EQ(texto(r.tabela(titulos::Anomalias)), (Linhas{{"5201", "S#D.I.A.", "CAL", "1"},
                                                           {"5301", "GTA-VENC", "CUR", "1"},
                                                           {"5301", "S#D.I.A.", "CAL", "1"}}));
    EXPECT_EQ(texto(r.tabela(titulos::CrachasRepetidos)), (Linhas{{"C-01", "2", "1", "3"}}));
    // Sequence 7 failed once and then went through: not a failure.
    EXPECT_EQ(texto(r.tabela(titulos::FalhasServico)),
              (Linhas{{"5401", "8", "3",
                       TestDatabaseFile::clock().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))}}));
    // The failures table carries a note.
    EXPECT_FALSE(r.tabela(titulos::FalhasServico)->nota.isEmpty());
}

TEST_F(RelatorioDiaTest, TheDayTotalAddsUpTheTables)
{
    const RelatorioDia r = carrega();
    const Esperado e = calcula(planta(), classificacoes(), hoje());
    const Linhas total = texto(r.tabela(titulos::Total));
    ASSERT_EQ(total.size(), 1);
    const auto n = [](qsizetype v) { return QString::number(v); };
    // Twelve columns; the anomaly count is the size of the fixture's anomaly list.
    EXPECT_EQ(total[0],
              (QStringList{n(e.lotes.size()), n(e.previstos), n(e.registrados),
                           n(e.previstos - e.registrados), n(e.porClassificacao.at(QStringLiteral("EX"))),
                           n(e.porClassificacao.at(QStringLiteral("NE"))),
                           n(e.porClassificacao.at(QStringLiteral("NR"))), n(qsizetype(anomalias().size())),
                           n(e.pendentes.size()), n(e.semDocumento.size()), "1", "1"}));
}

TEST_F(RelatorioDiaTest, OneLotOrADayWithoutLots)
{
    // Filtering to lot 5301 gives 3 expected, 3 registered and a difference of 0; the service
    // failure in lot 5401 is filtered out.
    const RelatorioDia r = carrega(5301);
    const Linhas lotes = texto(r.tabela(titulos::Lotes));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0], (QStringList{"5301", "3", "3", "3", "0", "1", "1", "1"}));
    EXPECT_TRUE(texto(r.tabela(titulos::FalhasServico)).isEmpty());
    EXPECT_EQ(texto(r.tabela(titulos::Total)).value(0).value(0), QStringLiteral("1"));

    // The next day has no lots: every table except Total is empty, and Total is a single row of
    // zeros.
    const RelatorioDia vazio = carrega({}, hoje().addDays(1));
    for (const Tabela &t : vazio.tabelas) {
        if (t.titulo != titulos::Total) {
            EXPECT_TRUE(t.linhas.isEmpty()) << t.titulo.toStdString();
        }
    }
    EXPECT_EQ(texto(vazio.tabela(titulos::Total)),
              (Linhas{{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}));
}

// A CSV reader of its own (quotes, doubled quotes, ';'), so that the
// writer is checked against the format rather than against itself.
Linhas leCsv(const QString &texto)
{
    // A small state machine. A quote toggles quoted mode, a doubled quote inside quotes gives one
    // quote, ';' ends a field, '\n' ends a row, and '\r' is dropped. For example, "x ""y""; z"
    // reads as x "y"; z. A final row without '\n' is not returned.
    Linhas linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(';')) {
            linha << campo;
            campo.clear();
        } else if (c == QLatin1Char('\n')) {
            linha << campo;
            linhas << linha;
            linha.clear();
            campo.clear();
        } else if (c != QLatin1Char('\r')) {
            campo += c;
        }
    }
    return linhas;
}

TEST_F(RelatorioDiaTest, TheCsvParsesBackToTheSameFigures)
{
    const RelatorioDia r = carrega();
    const Linhas csv = leCsv(QString::fromUtf8(relatorio::paraCsv(r)));
    ASSERT_FALSE(csv.isEmpty());
    // The first row is the report header as a single field.
    EXPECT_EQ(csv[0], QStringList{relatorio::cabecalho(r)});
    // Each table: its title, its note, its headings, its rows, a blank line.
    for (const Tabela &t : r.tabelas) {
        // Finds the first row made of the title alone.
        const qsizetype inicio = csv.indexOf(QStringList{t.titulo});
        ASSERT_GE(inicio, 0) << t.titulo.toStdString();
        qsizetype i = inicio + 1;
        if (!t.nota.isEmpty()) {
            EXPECT_EQ(csv.value(i++), QStringList{t.nota});
        }
        EXPECT_EQ(csv.value(i++), t.colunas);
        EXPECT_EQ(csv.mid(i, t.linhas.size()), texto(&t)) << t.titulo.toStdString();
        // A blank line reads as a row with one empty field.
        EXPECT_EQ(csv.value(i + t.linhas.size()), QStringList{QString()});
    }
    // A field with the separator and quotes survives.
    RelatorioDia estranho{
        r.filtro,
        {Tabela{QStringLiteral("T"), {QStringLiteral("a;b")}, {{QStringLiteral("x \"y\"; z")}}, {}}}};
    const Linhas lido = leCsv(QString::fromUtf8(relatorio::paraCsv(estranho)));
    EXPECT_EQ(lido.value(3), QStringList{QStringLiteral("a;b")});
    EXPECT_EQ(lido.value(4), QStringList{QStringLiteral("x \"y\"; z")});
}

// Waits up to 30 seconds; a timeout or nonzero exit adds a failure, and whatever standard output
// there was is still returned.
QString roda(const char *programa, const QStringList &args)
{
    QProcess p;
    p.start(QString::fromUtf8(programa), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << programa << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(RelatorioDiaTest, ThePdfOpensWithTheLotsOfTheDay)
{
    const RelatorioDia r = carrega();
    const QString pdf = arquivo().filePath(QStringLiteral("resumo.pdf"));
    relatorio::gravaPdf(r, pdf);

    const QString info = roda(PDFINFO_PATH, {pdf});
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(paginas.hasMatch()) << info.toStdString();
    EXPECT_GE(paginas.captured(1).toInt(), 1);
    // pdfinfo prints the page size name after the size, so "(A4)" shows the page format.
    EXPECT_THAT(info.toStdString(), ::testing::HasSubstr("(A4)"));

    const QString texto = roda(PDFTOTEXT_PATH, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char *esperado : {"5101", "5201", "5301", "5401", "Total do dia", "Crachás repetidos"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // 5501 belongs to the previous day, so it must not appear.
    EXPECT_FALSE(texto.contains(QStringLiteral("5501"))) << "a lot of the day before";
}

TEST_F(RelatorioDiaTest, ALongReportGoesOnToMorePages)
{
    RelatorioDia r = carrega();
    Tabela longa{QStringLiteral("Muitas linhas"), {QStringLiteral("N")}, {}, {}};
    // 300 extra rows, enough to need at least three pages.
    for (int i = 0; i < 300; ++i)
        longa.linhas << QVariantList{i};
    r.tabelas.push_back(longa);
    const QString pdf = arquivo().filePath(QStringLiteral("longo.pdf"));
    relatorio::gravaPdf(r, pdf);
    const QString info = roda(PDFINFO_PATH, {pdf});
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(paginas.hasMatch());
    EXPECT_GE(paginas.captured(1).toInt(), 3);
    // The last row's number, 299, must reach the output.
    const QString texto = roda(PDFTOTEXT_PATH, {pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("299")));
}

TEST(RelatorioArquivos, AnUnwritablePathIsAnError)
{
    // An empty report still fails to write, because the directory does not exist.
    RelatorioDia r{Filtro{12, QDate(2026, 12, 15), {}}, {}};
    EXPECT_THROW(relatorio::gravaPdf(r, QStringLiteral("/nonexistent/dir/r.pdf")), std::runtime_error);
    EXPECT_THROW(relatorio::gravaCsv(r, QStringLiteral("/nonexistent/dir/r.csv")), std::runtime_error);
}

} // namespace
} // namespace pcr1::test
