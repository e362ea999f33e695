/*
 * Turns a stream of ZPL commands into deferred drawing operations and notes on the preview. run
 * passes each command to command, which handles ~DG downloads, drops print-control codes without a
 * note and opens a label at ^XA. Other ^ commands go to labelCommand and then fieldCommand. Field
 * commands collect in m_field until ^FS or ^XZ calls endField, which picks text, bar code, graphic
 * or shape drawing from the field's kind command. Each of those records a DrawOp holding a
 * painting closure and the dots it can touch, for endLabel to run. startLabel resets only the
 * per-label defaults.
 */
#include "labels/preview/ZplRenderer.h"

#include "labels/preview/ZplBarcode.h"
#include "labels/preview/ZplFont.h"
#include "labels/preview/ZplGraphic.h"

#include <QPainterPath>

#include <cmath>

namespace pcr1::preview
{

namespace
{

// The printer's own limit for positions and sizes.
constexpr int kMaxCoordinate = 32000;

// Reads a parameter as a number, rounded and clamped to lo..hi; a missing, empty or non-numeric
// one gives fallback. "12.6" gives 13, and "-5" with lo 0 gives 0.
int number(const QList<QByteArray> &p, int index, int fallback, int lo = 0, int hi = kMaxCoordinate)
{
    if (index >= p.size())
        return fallback;
    bool ok = false;
    const double v = p.at(index).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return fallback;
    return int(std::clamp(std::round(v), double(lo), double(hi)));
}

// The parameter's first byte, upper-cased; fallback when it is missing or blank.
char letter(const QList<QByteArray> &p, int index, char fallback)
{
    const QByteArray t = index < p.size() ? p.at(index).trimmed().toUpper() : QByteArray();
    return t.isEmpty() ? fallback : t.at(0);
}

// Fonts other than 0 are the printer's fixed fonts; font A's cell is 9 x 5.
int defaultWidth(char font, int height)
{
    // Height 36 gives width 20 for a fixed font and 36 for font 0; the width is never below 1.
    return font == '0' ? height : std::max(1, height * 5 / 9);
}

QString commandText(const ZplCommand &c)
{
    // Stray text is identified by its first 20 bytes, a command by its prefix and code.
    if (c.prefix == 0)
        return QString::fromLatin1(c.params.left(20));
    return QString(QLatin1Char(c.prefix)) + QString::fromLatin1(c.code);
}

} // namespace

const QSet<QByteArray> &printControlCommands()
{
    // Matched by code alone, whatever the prefix; command drops these before it checks whether a
    // label is open, so they never give a note.
    static const QSet<QByteArray> set = {
        "PQ", // copies
        "PR", // print speed
        "MD", // darkness
        "SD", // darkness (~SD)
        "MN", // media tracking
        "MT", // thermal or ribbon
        "MM", // print mode (tear-off, peel-off, cutter)
        "ML", // maximum label length
        "MF", // media feed at power-up
        "JU", // save configuration
        "JZ", // reprint after error
        "JA", // cancel all (~JA)
        "JS", // backfeed sequence
        "TA", // tear-off position (~TA)
        "XB", // suppress backfeed
        "PP", // programmable pause
        "PH", // slew to home (~PH)
        "PS", // print start (~PS)
        "PF", // slew given rows
        "FX", // comment
        "ID", // delete an object from printer memory
        "HS", // host status (~HS)
    };
    return set;
}

void ZplRenderer::run(const QByteArray &zpl)
{
    for (const ZplCommand &c : splitZpl(zpl))
        command(c);
    // An open label is closed at the end of the text, and the warning is attached to that offset
    // under the code XZ.
    if (m_inLabel) {
        ZplCommand end;
        end.code = "XZ";
        end.offset = zpl.size();
        warn(end, QStringLiteral("the text ends without ^XZ; the label ends there"));
        endLabel(zpl.size());
    }
}

void ZplRenderer::note(QList<ZplNote> &list, const ZplCommand &c, const QString &message)
{
    list << ZplNote{c.offset, commandText(c), message};
}

void ZplRenderer::command(const ZplCommand &c)
{
    if (c.prefix == 0) {
        note(m_out.unknown, c, QStringLiteral("text outside any command"));
        return;
    }
    // ~DG is tested before the print-control set and ^XA before the open-label check, since both
    // must act between labels.
    if (c.prefix == '~' && c.code == "DG") {
        download(c);
        return;
    }
    if (printControlCommands().contains(c.code))
        return;
    if (c.prefix == '^' && c.code == "XA") {
        // A second ^XA closes the current label at its own offset before the new one starts.
        if (m_inLabel) {
            warn(c, QStringLiteral("^XA inside a label: the label so far ends here"));
            endLabel(c.offset);
        }
        m_labelStart = c.offset;
        startLabel();
        return;
    }
    const QList<QByteArray> p = zplParams(c.params);
    // Only ^ commands are checked here; ~ commands other than ~DG fall through to the unknown
    // list.
    if (c.prefix == '^' && !m_inLabel) {
        warn(c, QStringLiteral("outside ^XA ... ^XZ: the printer draws nothing for it"));
        return;
    }
    if (c.prefix == '^' && (labelCommand(c, p) || fieldCommand(c, p)))
        return;
    note(m_out.unknown, c, QStringLiteral("not known to the preview: nothing drawn for it"));
}

void ZplRenderer::startLabel()
{
    // Width, length, home, character set, ^PO, ^LR and downloaded graphics are not reset, so they
    // carry over to this label.
    m_inLabel = true;
    m_defaultFont = TextStyle{'A', 9, 5}; // the printer's font A until ^CF
    m_textEnd.reset();
    m_defaultOrientation = Orientation::Normal;
    m_moduleWidth = 2;
    m_ratio = 3.0;
    m_barHeight = 10;
    m_ops.clear();
    m_field = Field{};
}

bool ZplRenderer::labelCommand(const ZplCommand &c, const QList<QByteArray> &p)
{
    const QByteArray &k = c.code;
    if (k == "XZ") {
        // A field left open at ^XZ is still drawn if it has data or a kind command.
        if (m_field.data || !m_field.kind.code.isEmpty())
            endField();
        endLabel(c.offset);
    } else if (k == "PW") {
        m_width = number(p, 0, m_width, 1);
    } else if (k == "LL") {
        m_length = number(p, 0, m_length, 1);
    } else if (k == "LH") {
        m_home = QPoint(number(p, 0, m_home.x()), number(p, 1, m_home.y()));
    } else if (k == "CI") {
        bool known = true;
        // Any number from 0 to 255 is passed on; an unknown one keeps code page 850, and the
        // warning quotes the parameter as written.
        m_charset = charsetFor(number(p, 0, 0, 0, 255), &known);
        if (!known)
            warn(c, QStringLiteral("character set %1 is shown as code page 850")
                        .arg(QString::fromLatin1(p.value(0).trimmed())));
    } else if (k == "PO") {
        m_invert = letter(p, 0, 'N') == 'I';
    } else if (k == "LR") {
        m_labelReverse = letter(p, 0, 'N') == 'Y';
    } else if (k == "CF") {
        // An empty font parameter keeps the current font letter; the default width then follows
        // the new font and height, so ^CFB,18 gives width 10.
        const char font = p.value(0).trimmed().isEmpty() ? m_defaultFont.font : p.value(0).trimmed().at(0);
        const int h = number(p, 1, m_defaultFont.height, 1);
        m_defaultFont = TextStyle{font, h, number(p, 2, defaultWidth(font, h), 1)};
    } else if (k == "FW") {
        m_defaultOrientation = orientation(p, 0);
    } else if (k == "BY") {
        m_moduleWidth = number(p, 0, m_moduleWidth, 1, 10);
        bool ok = false;
        const double r = p.value(1).trimmed().toDouble(&ok);
        // A ratio outside 2.0 to 3.0, or none at all, keeps the previous one.
        if (ok && r >= 2.0 && r <= 3.0)
            m_ratio = r;
        m_barHeight = number(p, 2, m_barHeight, 1);
    } else {
        return false;
    }
    return true;
}

Orientation ZplRenderer::orientation(const QList<QByteArray> &p, int index) const
{
    // A missing or unknown letter falls back to this label's ^FW orientation.
    switch (letter(p, index, 0)) {
    case 'N':
        return Orientation::Normal;
    case 'R':
        return Orientation::Rotated;
    case 'I':
        return Orientation::Inverted;
    case 'B':
        return Orientation::Bottom;
    default:
        return m_defaultOrientation;
    }
}

bool ZplRenderer::fieldCommand(const ZplCommand &c, const QList<QByteArray> &p)
{
    const QByteArray &k = c.code;
    Field &f = m_field;
    // A bare ^FT continues after the last text field; m_textEnd is in absolute dots, so the home
    // is taken off here because endField adds it back.
    if (k == "FT" && c.params.trimmed().isEmpty() && m_textEnd) {
        f.place =
            Placement{m_textEnd->x() - m_home.x(), m_textEnd->y() - m_home.y(), true, Orientation::Normal};
    } else if (k == "FO" || k == "FT") {
        // ^FT marks the position as a baseline (typeset), ^FO as a top-left corner.
        f.place = Placement{number(p, 0, 0), number(p, 1, 0), k == "FT", Orientation::Normal};
    } else if (k == "FD" || k == "FV") {
        // ^FV is treated like ^FD; a later one in the same field replaces the earlier.
        f.data = c.params;
    } else if (k == "FH") {
        const QByteArray t = c.params.trimmed();
        // ^FH with no parameter uses '_'; its offset is kept so a later warning points at the ^FH.
        f.hexIndicator = t.isEmpty() ? '_' : t.at(0);
        f.hexOffset = c.offset;
    } else if (k == "FR") {
        f.reverse = true;
    } else if (k == "FS") {
        endField();
    } else if (k.size() == 2 && k.at(0) == 'A') {
        // ^A@ (a downloaded font) is drawn as font 0; other font letters are upper-cased.
        const char font = k.at(1) == '@' ? '0' : char(QChar::fromLatin1(k.at(1)).toUpper().toLatin1());
        if (k.at(1) == '@')
            warn(c, QStringLiteral("a downloaded font is drawn with the preview's font 0"));
        // The height defaults to the ^CF height, but the width defaults from this font and height,
        // not from the ^CF width.
        const int h = number(p, 1, m_defaultFont.height, 1);
        f.font = TextStyle{font, h, number(p, 2, defaultWidth(font, h), 1)};
        f.fontOrientation = orientation(p, 0);
    } else if (k == "FB") {
        // ^FB takes a block width, a line count of 1 to 9999, line spacing of -9999 to 9999, a
        // justification letter (L by default) and a fifth number.
        f.block = FieldBlock{number(p, 0, 0), number(p, 1, 1, 1, 9999), number(p, 2, 0, -9999, 9999),
                             letter(p, 3, 'L'), number(p, 4, 0)};
        if (f.block->justify == 'J')
            warn(c, QStringLiteral("justified text is drawn left-aligned"));
    } else if (k == "BC" || k == "BX" || k == "BQ" || k == "GB" || k == "GC" || k == "GD" || k == "GE" ||
               k == "XG" || k == "IM" || k == "GF") {
        // The whole command is kept so its parameters are read when the field ends.
        f.kind = c;
    } else {
        return false;
    }
    return true;
}

QByteArray ZplRenderer::fieldBytes() const
{
    const QByteArray raw = m_field.data.value_or(QByteArray());
    // Without ^FH the bytes pass unchanged; the bad flag is ignored here because endField warns
    // once per field.
    if (!m_field.hexIndicator)
        return raw;
    bool bad = false;
    return unescapeFieldHex(raw, *m_field.hexIndicator, &bad);
}

void ZplRenderer::addOp(std::function<void(QPainter &, const QColor &)> paint, const QRectF &bounds)
{
    // A dot of margin for what rounding puts at an edge.
    const QRect touched = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    // A field draws reversed when exactly one of ^FR and ^LR applies, so ^FR under ^LR cancels
    // out.
    m_ops.push_back(DrawOp{std::move(paint), touched, m_field.reverse != m_labelReverse});
}

void ZplRenderer::endField()
{
    // Adding the home here puts every recorded op in absolute label dots.
    Placement at = m_field.place.value_or(Placement{});
    at.x += m_home.x();
    at.y += m_home.y();
    const QByteArray &k = m_field.kind.code;
    if (m_field.hexIndicator && m_field.data) {
        bool bad = false;
        unescapeFieldHex(*m_field.data, *m_field.hexIndicator, &bad);
        if (bad)
            warn(ZplCommand{'^', "FH", {}, m_field.hexOffset},
                 QStringLiteral(
                     "field data holds the ^FH sign without two hex digits after it; kept as it is"));
    }
    // A field with neither a kind command nor data draws nothing.
    if (k.isEmpty()) {
        if (m_field.data)
            textField(at);
    } else if (k == "BC" || k == "BX" || k == "BQ") {
        if (!m_field.data)
            warn(m_field.kind, QStringLiteral("bar code without field data: nothing drawn"));
        else if (k == "BC")
            code128Field(at, fieldBytes());
        else if (k == "BX")
            dataMatrixField(at, fieldBytes());
        else
            qrField(at, fieldBytes());
    } else if (k == "XG" || k == "IM" || k == "GF") {
        graphicField(at);
    } else {
        shapeField(at);
    }
    // Every field setting is cleared so none reaches the next field.
    m_field = Field{};
}

void ZplRenderer::textField(const Placement &where)
{
    Placement at = where;
    // Orientation comes from the field's ^A, else ^FW; the font from ^A, else ^CF.
    at.orientation = m_field.fontOrientation.value_or(m_defaultOrientation);
    const TextStyle style = m_field.font.value_or(m_defaultFont);
    const QString text = decodeFieldData(fieldBytes(), m_charset);
    const int base = ZplFont::baselineOffset(style.height);
    if (m_field.block) {
        const FieldBlock block = *m_field.block;
        // For height 30 and spacing 5 over 3 lines, the pitch is 35 and the last baseline sits 2 *
        // 35 + 24 = 94 dots down; the bounds use at least the height per line so negative spacing
        // cannot shrink them.
        const int lines = std::max(block.maxLines, 1);
        const int pitch = style.height + block.lineSpacing;
        const QRectF box(-style.height, -style.height, block.width + 2 * style.height,
                         lines * std::max(pitch, style.height) + 2 * style.height);
        addOp([at, style, block, text](QPainter &p,
                                       const QColor &ink) { drawTextBlock(p, ink, at, style, block, text); },
              placeBox(at, block.width, lines * pitch, (lines - 1) * pitch + base).mapRect(box));
        m_textEnd.reset();
        return;
    }
    const double width = ZplFont::instance().textWidth(text, style.font, style.height, style.width);
    const QTransform place = placeBox(at, width, style.height, base);
    // Glyphs may reach a little outside their cell (accents, descenders).
    const QRectF box(-style.height, -style.height, width + 2 * style.height, 3 * style.height);
    addOp([at, style, text](QPainter &p, const QColor &ink) { drawText(p, ink, at, style, text); },
          place.mapRect(box));
    // Only normal text sets where a bare ^FT goes on, and always as a baseline point: ^FO50,100
    // with height 30 and text 120 wide gives (170, 124).
    if (at.orientation == Orientation::Normal)
        m_textEnd = QPoint(at.x + qRound(width), at.typeset ? at.y : at.y + base);
    else
        m_textEnd.reset();
}

void ZplRenderer::code128Field(const Placement &where, const QByteArray &data)
{
    const ZplCommand &c = m_field.kind;
    const QList<QByteArray> p = zplParams(c.params);
    Placement at = where;
    // ^BC parameters: orientation, height (default from ^BY), interpretation line, line above,
    // check digit, mode.
    at.orientation = orientation(p, 0);
    const int height = number(p, 1, m_barHeight, 1);
    const bool line = letter(p, 2, 'Y') == 'Y';
    const bool above = letter(p, 3, 'N') == 'Y';
    const char mode = letter(p, 5, 'N');
    if (letter(p, 4, 'N') == 'Y')
        warn(c, QStringLiteral("the UCC check digit of Code 128 is not drawn"));
    // Without a start code the printer starts in subset B; ">;" starts in
    // C and ">9" in A, which the automatic choice reproduces for the data
    // they suit.
    QByteArray payload = data;
    Code128Start start = Code128Start::SubsetB;
    // Any mode other than N uses automatic subsets; only A does so without a warning.
    if (mode != 'N') {
        start = Code128Start::Auto;
        if (mode != 'A')
            warn(c, QStringLiteral("Code 128 mode %1 is drawn in automatic mode").arg(QLatin1Char(mode)));
    } else if (payload.startsWith(">;") || payload.startsWith(">9")) {
        start = Code128Start::Auto;
        payload.remove(0, 2);
    } else if (payload.startsWith(">:")) {
        payload.remove(0, 2);
    }
    if (mode == 'N' && payload.contains('>'))
        warn(c, QStringLiteral("Code 128 invocation codes inside the data are drawn as plain characters"));
    QString error;
    const QImage modules = code128Modules(payload, start, &error);
    if (modules.isNull()) {
        warn(c, QStringLiteral("Code 128 not drawn: %1").arg(error));
        return;
    }
    const int m = m_moduleWidth;
    const int barsWidth = modules.width() * m;
    // The interpretation line: the data, centred, in a cell that grows with
    // the module width.
    const int textHeight = std::max(10, 9 * m);
    const int gap = std::max(2, m);
    const QString text = QString::fromLatin1(payload);
    // Module width 2 gives 18-dot text with a 2-dot gap, a 20-dot band; module width 1 still gives
    // 10 and 2.
    const int textBand = line ? textHeight + gap : 0;
    // With the line above, the bars move down by the band, and barsTop + height is the bars'
    // bottom edge.
    const int barsTop = line && above ? textBand : 0;
    const QTransform place = placeBox(at, barsWidth, height + textBand, barsTop + height);
    const QRectF box(-textHeight, 0, barsWidth + 2 * textHeight, height + textBand + textHeight);
    addOp(
        [=](QPainter &painter, const QColor &ink) {
            // The closure holds its own copies of the module image and transform, so it can run
            // after this field is cleared.
            drawModules(painter, ink, QTransform::fromTranslate(0, barsTop) * place, modules, m, height);
            if (!line)
                return;
            const ZplFont &font = ZplFont::instance();
            const double tw = font.textWidth(text, '0', textHeight, textHeight);
            const double ty = above ? 0 : height + gap;
            // Text wider than the bars is still centred on them and starts left of them.
            const QPainterPath path =
                font.textPath(text, '0', textHeight, textHeight)
                    .translated((barsWidth - tw) / 2, ty + ZplFont::baselineOffset(textHeight));
            painter.fillPath(place.map(path), ink);
        },
        place.mapRect(box));
}

void ZplRenderer::dataMatrixField(const Placement &where, const QByteArray &data)
{
    const ZplCommand &c = m_field.kind;
    const QList<QByteArray> p = zplParams(c.params);
    Placement at = where;
    at.orientation = orientation(p, 0);
    // The module size is parameter 1, 1 to 1000 dots, defaulting to the ^BY module width.
    const int module = number(p, 1, m_moduleWidth, 1, 1000);
    if (number(p, 2, 0, 0, 200) != 200)
        warn(c, QStringLiteral("Data Matrix is drawn as ECC 200 whatever quality is asked for"));
    if (!p.value(3).trimmed().isEmpty() || !p.value(4).trimmed().isEmpty())
        warn(c, QStringLiteral("Data Matrix columns and rows are chosen by the preview"));
    QString error;
    const QImage modules = dataMatrixModules(data, &error);
    if (modules.isNull()) {
        warn(c, QStringLiteral("Data Matrix not drawn: %1").arg(error));
        return;
    }
    // Width and height come from columns and rows separately, so rectangular symbols keep their
    // shape.
    const int side = modules.height() * module;
    const QTransform place = placeBox(at, modules.width() * module, side, side);
    addOp([=](QPainter &painter,
              const QColor &ink) { drawModules(painter, ink, place, modules, module, module); },
          place.mapRect(QRectF(0, 0, modules.width() * module, side)));
}

void ZplRenderer::qrField(const Placement &where, const QByteArray &data)
{
    const ZplCommand &c = m_field.kind;
    const QList<QByteArray> p = zplParams(c.params);
    // The printer's default magnification follows its resolution.
    const int dpi = m_options.dpi;
    // 203 dpi gives 2, 300 gives 3, 600 gives 6, and anything below 200 gives 1.
    const int fallback = dpi >= 600 ? 6 : dpi >= 300 ? 3 : dpi >= 200 ? 2 : 1;
    const int module = number(p, 2, fallback, 1, 100);
    if (number(p, 1, 2, 1, 2) == 1)
        warn(c, QStringLiteral("QR model 1 is drawn as model 2"));
    // Field data: error correction level, input mode, a comma, the data
    // ("QA,text"); in manual mode a character mode (and for bytes a count)
    // comes before the data.
    char level = 'Q';
    QByteArray payload = data;
    // "QA,text" gives level Q and "text"; "LM,Ntext" drops the mode letter to leave "text";
    // "LM,B0005hello" drops the B and its four-digit count to leave "hello".
    if (data.size() >= 3 && data.at(2) == ',') {
        level = data.at(0);
        payload = data.mid(3);
        if (data.at(1) == 'M' && !payload.isEmpty())
            payload = payload.mid(payload.at(0) == 'B' ? 5 : 1);
    } else {
        warn(c, QStringLiteral("QR field data without its \"QA,\" prefix: encoded as it is"));
    }
    QString error;
    const QImage modules = qrModules(payload, level, &error);
    if (modules.isNull()) {
        warn(c, QStringLiteral("QR Code not drawn: %1").arg(error));
        return;
    }
    const int side = modules.height() * module;
    const QTransform place = placeBox(where, side, side, side);
    addOp([=](QPainter &painter,
              const QColor &ink) { drawModules(painter, ink, place, modules, module, module); },
          place.mapRect(QRectF(0, 0, side, side)));
}

} // namespace pcr1::preview
