// The demo plant's identification label (layout 1, as the demo writes it)
// with one animal's values, drawn to a PNG as `zanto-label preview` does.
// The graphics are read from the database once, before timing: what is
// timed is the drawing and the PNG.

#include "db/Connection.h"
#include "db/Statement.h"
#include "enterprise/demo/DemoPlant.h"
#include "labels/preview/LabelPreview.h"

#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace
{

struct DemoLabel {
    // One ZPL text per printer resolution, inserted under the keys 203, 300 and 600; the benchmark
    // looks it up by its dpi argument.
    QHash<int, QByteArray> zpl; // by resolution
    // Graphic files keyed by their upper-cased file name, with their content as UTF-8 bytes.
    QHash<QString, QByteArray> graphics;
};

// Replaces every occurrence of each placeholder with one animal's fixed value, then encodes the
// result as UTF-8; a placeholder absent from the template leaves it unchanged.
QByteArray filled(QString zpl)
{
    const std::pair<QString, QString> values[] = {
        {u"<<UNICODE EMPRESA_HEX>>"_s, u"Frigorífico Vale Verde"_s},
        {u"<<DATA_ABATE>>"_s, u"15/12/2026"_s},
        {u"<<LOTE>>"_s, u"12"_s},
        {u"<<NUMERO_LOTE>>"_s, u"2026000123"_s},
        {u"<<SEQUENCIA>>"_s, u"0042"_s},
        {u"<<DESTINO>>"_s, u"UE"_s},
        {u"<<CLASSIFICACAO>>"_s, u"EX"_s},
        {u"<<SEXO>>"_s, u"M"_s},
        {u"<<IDADE>>"_s, u"13 a 24 meses"_s},
        {u"<<RACA>>"_s, u"Nelore"_s},
        {u"<<NUMERO_BRINCO>>"_s, u"105 0000 1234 5678"_s},
        {u"<<CRACHA>>"_s, u"004217"_s},
    };
    for (const auto &[placeholder, value] : values)
        zpl.replace(placeholder, value);
    return zpl.toUtf8();
}

const DemoLabel &demoLabel()
{
    // A function-local static, built on the first call only, so the demo database is made and read
    // before any timing loop starts; the temporary folder is deleted when the lambda returns, once
    // everything needed is held in memory.
    static const DemoLabel label = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            std::abort();
        zanto::engine::demo::DemoOptions options;
        options.date = QDate(2026, 12, 15);
        options.workstation = u"BANCADA01"_s;
        zanto::engine::demo::DemoLogins logins;
        logins.user = u"BANCADA"_s;
        logins.password = u"bench-secret"_s;
        logins.rolePassword = u"BenchRole1"_s;
        const QString path = dir.filePath(u"demo.db"_s);
        zanto::engine::demo::createDemoDatabase(path, options, logins);
        zanto::db::Connection c;
        c.setDatabase(path);
        c.setUserName(logins.user);
        c.setPassword(logins.password);
        c.open();
        // The role is set before the layout and graphics tables are read; its password is the same
        // one given as `logins.rolePassword`.
        zanto::db::Statement s(c, u"SET ROLE ZANTO_USER IDENTIFIED BY BenchRole1"_s);
        s.execute();
        DemoLabel out;
        s.setSql(u"SELECT LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI "
                 u"FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1"_s);
        s.open();
        // Columns 0, 1 and 2 of layout 1 become the 203, 300 and 600 dpi templates.
        out.zpl.insert(203, filled(s.field(0).toString()));
        out.zpl.insert(300, filled(s.field(1).toString()));
        out.zpl.insert(600, filled(s.field(2).toString()));
        s.setSql(u"SELECT NOME_ARQUIVO, ARQUIVO FROM ZANTO_PCP.ARQUIVOS_GRF"_s);
        for (s.open(); !s.eof(); s.next())
            out.graphics.insert(s.field(0).toString().toUpper(), s.field(1).toString().toUtf8());
        return out;
    }();
    return label;
}

void BM_DemoIdentificationLabelToPng(benchmark::State &state)
{
    const int dpi = int(state.range(0));
    const DemoLabel &demo = demoLabel();
    pcr1::preview::PreviewOptions options;
    options.dpi = dpi;
    // Capturing `demo` by reference stays valid because it refers to the function-local static.
    options.graphics = [&demo](const QString &name) -> std::optional<QByteArray> {
        const auto it = demo.graphics.constFind(name);
        // A missing graphic yields no value instead of an empty array.
        return it == demo.graphics.cend() ? std::nullopt : std::optional<QByteArray>(*it);
    };
    const QByteArray zpl = demo.zpl.value(dpi);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const pcr1::preview::LabelPreview result = pcr1::preview::renderZpl(zpl, options);
        // Any label count other than one, any unknown command or any warning stops the benchmark
        // with an error, so the timings only count clean drawings.
        if (result.labels.size() != 1 || !result.unknown.isEmpty() || !result.warnings.isEmpty()) {
            state.SkipWithError("the demo label did not draw cleanly");
            break;
        }
        const QByteArray png = pcr1::preview::labelPng(result.labels.first(), dpi);
        // Only the last PNG's size survives the loop; it is reported as the `png_bytes` counter.
        bytes = png.size();
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_DemoIdentificationLabelToPng)->Arg(203)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform must be set before QGuiApplication is constructed, so drawing needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
