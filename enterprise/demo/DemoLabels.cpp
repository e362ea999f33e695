// Label layouts and the printer graphics they use.

#include "enterprise/demo/DemoModel.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

// Text as four hex digits per UTF-16 code unit, low byte first: how a
// template layout receives what the printer's code page cannot carry.
QString utf16Hex(const QString &text)
{
    // Each UTF-16 unit becomes its low byte, then its high byte, two hex digits each, uppercased
    // at the end. For example, "A" (U+0041) gives "4100" and "Á" (U+00C1) gives "C100".
    QString out;
    for (QChar c : text)
        out += u"%1%2"_s.arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0'))
                   .arg(c.unicode() >> 8, 2, 16, QLatin1Char('0'));
    return out.toUpper();
}

// The identification label: 100 x 60 mm, drawn for 203 dpi and scaled.
QString identificationZpl(int dpi)
{
    // Every coordinate is written for 203 dpi and scaled by f, then rounded. At 300 dpi f is about
    // 1.478, so the 800 x 480 label becomes 1182 x 709 dots.
    const double f = dpi / 203.0;
    const auto n = [f](int v) { return QString::number(qRound(v * f)); };
    // The graphics take a whole magnification factor of at least 1. At 203 and 300 dpi it rounds
    // to 1, and at 600 dpi (f about 2.956) it rounds to 3, so at 300 dpi the stored graphics print
    // at their own size.
    const QString magnify = QString::number(std::max(1, qRound(f)));
    // ^CI28 selects UTF-8 text. The <<...>> names match the columns of identificationSql's query,
    // and the company name arrives through EMPRESA_HEX as the hex from utf16Hex.
    const QStringList lines = {
        u"^XA"_s,
        u"^CI28"_s,
        u"^PW%1^LL%2^LH0,0"_s.arg(n(800), n(480)),
        u"^FO%1,%2^XGR:LOGO.GRF,%3,%3^FS"_s.arg(n(20), n(20), magnify),
        u"^FO%1,%2^XGR:SIF.GRF,%3,%3^FS"_s.arg(n(700), n(16), magnify),
        u"^FO%1,%2^A0N,%3,%3^FD<<UNICODE EMPRESA_HEX>>^FS"_s.arg(n(130), n(28), n(30)),
        u"^FO%1,%2^A0N,%3,%3^FDAbate <<DATA_ABATE>>  Lote <<LOTE>> (<<NUMERO_LOTE>>)^FS"_s.arg(n(130), n(64),
                                                                                               n(24)),
        u"^FO%1,%2^A0N,%3,%4^FD<<SEQUENCIA>>^FS"_s.arg(n(20), n(110), n(110), n(100)),
        u"^FO%1,%2^A0N,%3,%3^FD<<DESTINO>> - <<CLASSIFICACAO>>^FS"_s.arg(n(330), n(120), n(34)),
        u"^FO%1,%2^A0N,%3,%3^FDSexo <<SEXO>>  <<IDADE>>^FS"_s.arg(n(330), n(165), n(28)),
        u"^FO%1,%2^A0N,%3,%3^FD<<RACA>>^FS"_s.arg(n(330), n(200), n(28)),
        u"^FO%1,%2^A0N,%3,%3^FDBrinco <<NUMERO_BRINCO>>^FS"_s.arg(n(20), n(250), n(30)),
        u"^FO%1,%2^BY%3^BCN,%4,Y,N,N^FD<<CRACHA>>^FS"_s.arg(n(20), n(300), n(3), n(120)),
        u"^PQ1"_s,
        u"^XZ"_s,
    };
    // The commands are joined one per line into a single template string per resolution.
    return lines.join(u'\n');
}

// Reads one slaughter record bound to :ID_REGISTRO_ABATE, with its sequence padded to four digits
// (37 becomes "0037"). The destination falls back from the chute's destination to the lot's, then
// to 'MI' when both are null. DECODE gives EMPRESA_HEX only for company codes 1 and 2, and null
// for any other.
QString identificationSql()
{
    return u"SELECT LPAD(R.SEQUENCIA_ABATE, 4, '0') SEQUENCIA, TO_CHAR(R.DATA_ABATE, 'DD/MM/YYYY') "
           u"DATA_ABATE, "
           u"R.NUMERO_BRINCO, R.CRACHA, L.SEQUENCIA LOTE, L.NUMERO_LOTE, R.SEXO, I.DESCRICAO IDADE, "
           u"RC.DESCRICAO RACA, R.RESULTADO_CLASSIFICACAO CLASSIFICACAO, "
           u"NVL(DC.SIGLA, NVL(D.SIGLA, 'MI')) DESTINO, "
           u"DECODE(R.CODIGO_EMPRESA, 1, '%1', 2, '%2') EMPRESA_HEX "
           u"FROM ZANTO_PEC.REGISTRO_ABATE R "
           u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
           u"LEFT JOIN ZANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE "
           u"LEFT JOIN ZANTO_PEC.DESTINO_ABATE DC ON DC.ID_DESTINO_ABATE = R.PROCEDENCIA_CALHA "
           u"LEFT JOIN ZANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE "
           u"LEFT JOIN ZANTO_PEC.RACA RC ON RC.ID_RACA = R.ID_RACA "
           u"WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s.arg(utf16Hex(companyName(1)),
                                                                   utf16Hex(companyName(2)));
}

// One piece of a layout line: either literal printer text or a column value padded to its width.
struct Field {
    const char *content; // fixed text, or a column of the layout's query
    // True writes type V with the literal text; false writes type C with content naming a query
    // column.
    bool fixed;
    // With 0, the width is taken from the text's length, so "^FS^XZ" gets 6.
    int width; // 0: the fixed text's length
    const char *format = nullptr;
    const char16_t *caption = nullptr;
};

void writeColumnLayout(TableWriter &lines, TableWriter &fields, qint64 &lineKey, qint64 &fieldKey,
                       qint64 layout,
                       const std::vector<std::pair<const char16_t *, std::vector<Field>>> &rows)
{
    int lineOrder = 0;
    for (const auto &[description, row] : rows) {
        const qint64 line = ++lineKey;
        lines.insert({line, layout, ++lineOrder, QString::fromUtf16(description)});
        int order = 0;
        for (const Field &f : row) {
            const QString content = QString::fromLatin1(f.content);
            // A missing format or caption is stored as a null value rather than an empty string.
            fields.insert({++fieldKey, line, ++order, f.fixed ? u"V"_s : u"C"_s, content,
                           f.width ? f.width : int(content.size()),
                           f.format ? QVariant(QString::fromLatin1(f.format)) : QVariant(),
                           f.caption ? QVariant(QString::fromUtf16(f.caption)) : QVariant()});
        }
    }
}

// A Zebra graphic as the printer stores it: "~DG" with the total bytes,
// the bytes per row and the bitmap in hex, a set bit printing black.
QString grf(const QString &name, int width, int height, const std::function<bool(int, int)> &black)
{
    // Each row is rounded up to whole bytes: a width of 96 gives 12 bytes, 64 gives 8 and 48 gives
    // 6. Pixels past the width in a row's last byte stay white.
    const int rowBytes = (width + 7) / 8;
    QString hex;
    hex.reserve(rowBytes * height * 2);
    for (int y = 0; y < height; ++y) {
        for (int b = 0; b < rowBytes; ++b) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                // The leftmost pixel of each byte goes to the high bit (0x80), and later pixels
                // shift right.
                if (x < width && black(x, y))
                    byte |= 0x80 >> bit;
            }
            // Each byte adds exactly two hex digits, matching the reserved size of rowBytes *
            // height * 2.
            hex += u"%1"_s.arg(byte, 2, 16, QLatin1Char('0'));
        }
    }
    // The logo comes out as ~DGR:LOGO.GRF,576,12,... (12 bytes per row times 48 rows). The R:
    // device matches the ^XGR: references in identificationZpl.
    return u"~DGR:%1,%2,%3,%4"_s.arg(name).arg(rowBytes * height).arg(rowBytes).arg(hex.toUpper());
}

// A pixel is inside the ring when its distance from the center lies between the two radii, both
// ends included.
bool ring(int x, int y, double cx, double cy, double inner, double outer)
{
    const double d = std::hypot(x - cx, y - cy);
    return d >= inner && d <= outer;
}

// Writes three graphic packages (the third inactive), the five bitmaps in them, and which packages
// each label layout prints.
void writeGraphics(Database &db)
{
    insertRows(db, u"ZANTO_PCP.PACOTE_GRF"_s, {u"ID_PACOTE_GRF"_s, u"DESCRICAO"_s, u"ATIVO"_s},
               {{1, u"Logotipo e carimbo SIF"_s, 1},
                {2, u"Símbolos de habilitação"_s, 1},
                {3, u"Carimbos antigos"_s, 0}});
    const auto logo = [](int x, int y) {
        // A 3-pixel frame around the 96 x 48 logo, plus a V of 3-pixel strokes with its point
        // toward x 48, y 40. At y 20 the strokes sit near columns 28 and 68, and rows 8 and 40 and
        // beyond are left out.
        const bool frame = x < 3 || x >= 93 || y < 3 || y >= 45;
        const bool chevron = std::abs(std::abs(x - 48) - (40 - y)) < 3 && y > 8 && y < 40;
        return frame || chevron;
    };
    const auto sif = [](int x, int y) {
        // A ring of radii 26 to 31 around the middle of the 64 x 64 grid, crossed by a horizontal
        // bar over rows 28–35 and columns 14–49.
        return ring(x, y, 31.5, 31.5, 26, 31) || (y >= 28 && y <= 35 && x >= 14 && x <= 49);
    };
    const auto europe = [](int x, int y) {
        // Twelve dots of radius 3, spaced every 30 degrees (pi/6) on a circle of radius 17 around
        // the middle of the 48 x 48 grid.
        for (int star = 0; star < 12; ++star) {
            const double a = star * std::numbers::pi / 6;
            if (std::hypot(x - (23.5 + 17 * std::cos(a)), y - (23.5 + 17 * std::sin(a))) <= 3)
                return true;
        }
        return false;
    };
    // Everything is black except a white 24 x 24 square over columns and rows 12–35, which leaves
    // a frame 12 pixels thick.
    const auto square = [](int x, int y) { return !(x >= 12 && x < 36 && y >= 12 && y < 36); };
    const auto oldStamp = [](int x, int y) {
        // Two concentric rings, radii 27–31 and 18–21, on the 64 x 64 grid.
        return ring(x, y, 31.5, 31.5, 27, 31) || ring(x, y, 31.5, 31.5, 18, 21);
    };
    // Each file names its package: 1 for LOGO and SIF, 2 for UE and CHINA, 3 for the inactive
    // SIFANT.
    insertRows(db, u"ZANTO_PCP.ARQUIVOS_GRF"_s,
               {u"ID_ARQUIVOS_GRF"_s, u"ID_PACOTE_GRF"_s, u"NOME_ARQUIVO"_s, u"ARQUIVO"_s},
               {{1, 1, u"LOGO.GRF"_s, grf(u"LOGO.GRF"_s, 96, 48, logo)},
                {2, 1, u"SIF.GRF"_s, grf(u"SIF.GRF"_s, 64, 64, sif)},
                {3, 2, u"UE.GRF"_s, grf(u"UE.GRF"_s, 48, 48, europe)},
                {4, 2, u"CHINA.GRF"_s, grf(u"CHINA.GRF"_s, 48, 48, square)},
                {5, 3, u"SIFANT.GRF"_s, grf(u"SIFANT.GRF"_s, 64, 64, oldStamp)}});
    // The identification label prints the logo, the stamp and the
    // destination symbols; the leather label only the stamp's package.
    insertRows(db, u"ZANTO_VEN.LAYOUT_EXP_GRF"_s, {u"ID_LAYOUT_EXP"_s, u"ID_PACOTE_GRF"_s},
               {{1, 1}, {1, 2}, {2, 1}});
}

} // namespace

// Writes the three layouts, then the lines and fields of layouts 2 and 3, then the graphics. The
// two active layouts were last used the day before the demo date.
void writeLabels(Database &db, const DemoOptions &options)
{
    const QDateTime lastUse = wallClock(options.date.addDays(-1), QTime(17, 42, 10));
    TableWriter layouts(db, u"ZANTO_VEN.LAYOUT_EXP"_s,
                        {u"ID_LAYOUT_EXP"_s, u"DESCRICAO"_s, u"SQL"_s, u"ATIVO"_s, u"NOVO_LAYOUT"_s,
                         u"DATA_UTILIZACAO"_s, u"LAYOUT_ETIQUETA"_s, u"LAYOUT_ETIQUETA_300DPI"_s,
                         u"LAYOUT_ETIQUETA_600DPI"_s});
    // 1: the identification label, a ZPL template for each resolution.
    layouts.insert({1, u"Etiqueta de identificação da carcaça (ZPL)"_s, identificationSql(), 1, 1, lastUse,
                    identificationZpl(203), identificationZpl(300), identificationZpl(600)});
    // 2: the leather label, built from two lines of fields.
    layouts.insert({2, u"Etiqueta do couro"_s,
                    u"SELECT R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, L.NUMERO_LOTE "
                    u"FROM ZANTO_PEC.REGISTRO_ABATE R JOIN ZANTO_PEC.LOTE_ABATE L "
                    u"ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s,
                    1, 0, lastUse, QVariant(), QVariant(), QVariant()});
    // 3: the identification label the plant used before, kept inactive.
    layouts.insert({3, u"Etiqueta de identificação (modelo 2019)"_s,
                    u"SELECT R.SEQUENCIA_ABATE, R.NUMERO_BRINCO FROM ZANTO_PEC.REGISTRO_ABATE R "
                    u"WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s,
                    0, 0, wallClock(options.date.addYears(-3), QTime(16, 5, 0)), QVariant(), QVariant(),
                    QVariant()});

    // Both writers are opened once and shared by the two writeColumnLayout calls, which fill them
    // in turn.
    TableWriter lines(db, u"ZANTO_VEN.LAYOUT_EXP_REGISTRO"_s,
                      {u"ID_LAYOUT_EXP_REGISTRO"_s, u"ID_LAYOUT_EXP"_s, u"ORDEM"_s, u"DESCRICAO"_s});
    TableWriter fields(db, u"ZANTO_VEN.LAYOUT_EXP_CAMPO"_s,
                       {u"ID_LAYOUT_EXP_CAMPO"_s, u"ID_LAYOUT_EXP_REGISTRO"_s, u"ORDEM"_s, u"TIPO"_s,
                        u"CONTEUDO"_s, u"TAMANHO"_s, u"FORMATO"_s, u"NOME"_s});
    // The counters start at 0, so the first line and the first field both get key 1.
    qint64 lineKey = 0;
    qint64 fieldKey = 0;
    // Each line is ZPL: a value padded to its width stays inside a text
    // field, and the barcode's value has a fixed width.
    writeColumnLayout(lines, fields, lineKey, fieldKey, 2,
                      {{u"Sequência e data",
                        {{"^XA^CI28^FO30,20^A0N,50,50^FDCOURO ", true, 0},
                         {"SEQUENCIA_ABATE", false, 6, "000000", u"Sequência"},
                         {"^FS^FO430,34^A0N,30,30^FD", true, 0},
                         {"DATA_ABATE", false, 10, "DD/MM/YYYY", u"Data de abate"},
                         {"^FS^FO30,130^BY2^BCN,70,Y,N,N^FD", true, 0},
                         {"SEQUENCIA_ABATE", false, 6, "000000", u"Código de barras"},
                         {"^FS", true, 0}}},
                       {u"Lote e brinco",
                        {{"^FO30,80^A0N,30,30^FDLOTE ", true, 0},
                         {"NUMERO_LOTE", false, 7, "0000000", u"Lote"},
                         {"  BRINCO ", true, 0},
                         {"NUMERO_BRINCO", false, 15, nullptr, u"Brinco"},
                         {"^FS^XZ", true, 0}}}});
    // Layout 3's single line gets line key 3 and field keys 13–15, continuing the counters that
    // layout 2 advanced.
    writeColumnLayout(lines, fields, lineKey, fieldKey, 3,
                      {{u"Sequência",
                        {{"^XA^FO40,40^A0N,60,60^FD", true, 0},
                         {"SEQUENCIA_ABATE", false, 4, "0000", u"Sequência"},
                         {"^FS^XZ", true, 0}}}});
    // The graphics and their links to layouts 1 and 2 are written after the layouts they refer to.
    writeGraphics(db);
}

} // namespace zanto::engine::demo
