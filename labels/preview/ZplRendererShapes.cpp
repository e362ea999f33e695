// Boxes, circles, lines, graphics and the end of a label.

#include "labels/preview/ZplGraphic.h"
#include "labels/preview/ZplRenderer.h"

#include <QBuffer>
#include <QPainterPath>

namespace pcr1::preview
{

namespace
{

// Reads entry `index` as an integer clamped to 0..32000. An entry that is missing, blank or not a
// number gives `fallback`, so "abc" falls back while "-5" reads as 0.
int param(const QList<QByteArray> &p, int index, int fallback)
{
    bool ok = false;
    const int v = index < p.size() ? p.at(index).trimmed().toInt(&ok) : 0;
    return ok ? std::clamp(v, 0, 32000) : fallback;
}

// A frame of thickness t inside w x h; a thickness of half the shorter side
// or more fills it.
QPainterPath frame(const QRectF &outer, int t, double radius, bool ellipse)
{
    QPainterPath path;
    // Odd-even filling makes the inner shape a hole, so only the ring between outer and inner is
    // painted.
    path.setFillRule(Qt::OddEvenFill);
    const QRectF inner = outer.adjusted(t, t, -t, -t);
    if (ellipse) {
        path.addEllipse(outer);
        // With w 10, h 6 and t 3 the inner rectangle is 4 x 0, so no hole is added and the shape
        // is solid.
        if (inner.width() > 0 && inner.height() > 0)
            path.addEllipse(inner);
    } else {
        path.addRoundedRect(outer, radius, radius);
        if (inner.width() > 0 && inner.height() > 0)
            path.addRoundedRect(inner, std::max(0.0, radius - t), std::max(0.0, radius - t));
    }
    return path;
}

} // namespace

void ZplRenderer::shapeField(const Placement &at)
{
    const ZplCommand &c = m_field.kind;
    const QList<QByteArray> p = zplParams(c.params);
    const QByteArray &k = c.code;
    int w = 0;
    int h = 0;
    int t = 1;
    char colour = 'B';
    // A missing width or height falls back to the thickness and is never smaller than it. So a box
    // with only a thickness of 5 becomes a solid 5 x 5 square.
    if (k == "GB") {
        t = std::max(1, param(p, 2, 1));
        w = std::max(param(p, 0, t), t);
        h = std::max(param(p, 1, t), t);
        // Any value starting with W, in either case, gives white; anything else, including none,
        // gives black.
        colour = p.value(3).trimmed().toUpper().startsWith('W') ? 'W' : 'B';
    } else if (k == "GC") {
        // The diameter sets both sides and is at least 3 dots.
        w = h = std::max(3, param(p, 0, 3));
        t = std::max(1, param(p, 1, 1));
        colour = p.value(2).trimmed().toUpper().startsWith('W') ? 'W' : 'B';
    } else if (k == "GE") {
        t = std::max(1, param(p, 2, 1));
        w = std::max(3, param(p, 0, t));
        h = std::max(3, param(p, 1, t));
        colour = p.value(3).trimmed().toUpper().startsWith('W') ? 'W' : 'B';
    } else { // GD
        t = std::max(1, param(p, 2, 1));
        w = std::max(param(p, 0, t), t);
        h = std::max(param(p, 1, t), t);
        colour = p.value(3).trimmed().toUpper().startsWith('W') ? 'W' : 'B';
    }
    // A box keeps its corner at ^FT's point too, reaching up from it.
    const QRect box(at.x, at.typeset ? at.y - h : at.y, w, h);
    QPainterPath path;
    if (k == "GB" && param(p, 4, 0) == 0) {
        // Square corners: four bars, exact to the dot.
        path.setFillRule(Qt::WindingFill);
        // When two opposite bars would meet or overlap, as with w 10, h 4, t 2, the box is filled
        // whole.
        if (2 * t >= std::min(w, h)) {
            path.addRect(box);
        } else {
            // Winding fill keeps the corners where bars overlap painted. bottom() and right() are
            // the last dot row and column, hence the +1 - t.
            path.addRect(box.x(), box.y(), w, t);
            path.addRect(box.x(), box.bottom() + 1 - t, w, t);
            path.addRect(box.x(), box.y(), t, h);
            path.addRect(box.right() + 1 - t, box.y(), t, h);
        }
    } else if (k == "GB") {
        // Rounding 1..8, with larger values taken as 8, gives that many eighths of half the
        // shorter side. For example, 100 x 40 at rounding 4 gives 4/8 × 20 = 10 dots.
        const double radius = std::min(param(p, 4, 0), 8) / 8.0 * std::min(w, h) / 2.0;
        path = frame(box, t, radius, false);
    } else if (k == "GC" || k == "GE") {
        path = frame(box, t, 0, true);
    } else {
        // Right-leaning ("R" or "/") rises to the right, "L" falls.
        const bool right = !(firstLetter(p, 4) == 'L' || firstLetter(p, 4) == '\\');
        QPolygon poly;
        // A parallelogram whose bottom and top edges are t dots wide, running between opposite
        // corners of the box.
        if (right)
            poly << QPoint(box.x(), box.y() + h) << QPoint(box.x() + t, box.y() + h)
                 << QPoint(box.x() + w, box.y()) << QPoint(box.x() + w - t, box.y());
        else
            poly << QPoint(box.x(), box.y()) << QPoint(box.x() + t, box.y())
                 << QPoint(box.x() + w, box.y() + h) << QPoint(box.x() + w - t, box.y() + h);
        path.addPolygon(poly);
        path.closeSubpath();
    }
    addOp(
        [path, colour](QPainter &painter, const QColor &ink) {
            // 'W' paints the colour opposite the ink. That is white on the normal black pass, and
            // black when drawReversed paints with white ink.
            const QColor white = ink == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
            painter.fillPath(path, colour == 'W' ? white : ink);
        },
        path.boundingRect());
}

// Gives the upper-cased first character of the trimmed entry, or 0 when the entry is missing or
// blank.
char ZplRenderer::firstLetter(const QList<QByteArray> &p, int index)
{
    const QByteArray t = index < p.size() ? p.at(index).trimmed().toUpper() : QByteArray();
    return t.isEmpty() ? 0 : t.at(0);
}

void ZplRenderer::download(const ZplCommand &c)
{
    QString error;
    QString warning;
    std::optional<DownloadedGraphic> g = parseDownloadGraphic(c.params, &error, &warning);
    // On a parse failure, nothing is stored and the reason is reported as a warning.
    if (!g) {
        warn(c, QStringLiteral("graphic not stored: %1").arg(error));
        return;
    }
    if (!warning.isEmpty())
        warn(c, warning);
    m_graphics.insert(g->name, std::move(g->image));
}

const QImage *ZplRenderer::graphic(const QString &key, const ZplCommand &c)
{
    // The source is asked only for a key not yet stored. Each ~DG in the text it returns is stored
    // through download.
    if (!m_graphics.contains(key) && m_options.graphics) {
        // The stored file is what would have been sent to the printer: its
        // ~DG commands fill the printer's memory.
        if (const std::optional<QByteArray> text = m_options.graphics(key)) {
            for (const ZplCommand &d : splitZpl(*text)) {
                if (d.prefix == '~' && d.code == "DG") {
                    ZplCommand located = d;
                    // Any warning from storing the graphic is reported at the byte of the command
                    // that recalled it.
                    located.offset = c.offset;
                    download(located);
                }
            }
        }
    }
    const auto it = m_graphics.constFind(key);
    // Null when the graphic is still absent. graphicField copies the image straight away.
    return it == m_graphics.cend() ? nullptr : &*it;
}

void ZplRenderer::graphicField(const Placement &at)
{
    const ZplCommand &c = m_field.kind;
    const QList<QByteArray> p = zplParams(c.params);
    QImage image;
    int mx = 1;
    int my = 1;
    if (c.code == "GF") {
        // ^GFA,binary bytes,graphic bytes,row bytes,data: the data may hold
        // commas of the compression, so only the first four split.
        QList<QByteArray> head;
        qsizetype from = 0;
        // head always gets four entries. Missing fields are empty, and `from` then ends at the
        // close of the text. The second field is not read.
        for (int i = 0; i < 4; ++i) {
            const qsizetype comma = c.params.indexOf(',', from);
            head << c.params.mid(from, comma < 0 ? -1 : comma - from);
            from = comma < 0 ? c.params.size() : comma + 1;
        }
        if (firstLetter(head, 0) != 'A') {
            warn(c, QStringLiteral("only ASCII graphic fields (^GFA) are drawn"));
            return;
        }
        QString error;
        QString warning;
        // Graphic and row byte counts that are not numbers read as 0.
        image = decodeGraphicData(c.params.mid(from), head.at(2).trimmed().toLongLong(),
                                  head.at(3).trimmed().toLongLong(), &error, &warning);
        if (image.isNull()) {
            warn(c, QStringLiteral("graphic field not drawn: %1").arg(error));
            return;
        }
        if (!warning.isEmpty())
            warn(c, warning);
    } else {
        const QString key = graphicKey(p.value(0));
        const QImage *stored = graphic(key, c);
        if (!stored) {
            warn(c, QStringLiteral("graphic %1 is not in the printer's memory: nothing drawn").arg(key));
            return;
        }
        image = *stored;
        if (c.code == "XG") {
            // A missing count or 0 gives 1, and 15 gives 10.
            mx = std::clamp(param(p, 1, 1), 1, 10);
            my = std::clamp(param(p, 2, 1), 1, 10);
        }
    }
    // With ^FT the image's bottom row sits at y. For example, 40 rows at my 2 with y 200 puts the
    // top at 120.
    const QRect target(at.x, at.typeset ? at.y - image.height() * my : at.y, image.width() * mx,
                       image.height() * my);
    addOp(
        [image, target](QPainter &painter, const QColor &ink) {
            // Other inks recolour a copy by replacing its two-entry colour table, making index 0
            // transparent and index 1 the ink.
            if (ink == Qt::black) {
                painter.drawImage(target, image);
                return;
            }
            QImage inked = image;
            inked.setColorTable({qRgba(0, 0, 0, 0), ink.rgba()});
            painter.drawImage(target, inked);
        },
        target);
}

void ZplRenderer::endLabel(qsizetype offset)
{
    m_inLabel = false;
    const int dpi = std::max(m_options.dpi, 1);
    const int cap = std::max(m_options.maxDots, 1);
    // When the label's own size is unset, the default inches times dpi is used; 4 inches at 203
    // gives 812 dots.
    int width = m_width > 0 ? m_width : qRound(m_options.defaultWidthInches * dpi);
    int length = m_length > 0 ? m_length : qRound(m_options.defaultLengthInches * dpi);
    if (width > cap || length > cap) {
        // The warning is placed at the byte where the label started.
        ZplCommand at{'^', "XA", {}, m_labelStart};
        warn(at, QStringLiteral("label of %1 x %2 dots drawn as its top left %3 x %4 dots")
                     .arg(width)
                     .arg(length)
                     .arg(std::min(width, cap))
                     .arg(std::min(length, cap)));
        width = std::min(width, cap);
        length = std::min(length, cap);
    }
    Q_UNUSED(offset);
    // A zero size still yields a 1 x 1 image.
    QImage label(std::max(width, 1), std::max(length, 1), QImage::Format_RGB32);
    label.fill(Qt::white);
    {
        QPainter painter(&label);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        // Fields are painted in the order they were added. A reversed field flips only what was
        // painted before it.
        for (const DrawOp &op : m_ops) {
            if (op.reverse)
                drawReversed(painter, label, op);
            else
                op.paint(painter, Qt::black);
        }
    }
    // The finished label is rotated as a whole, after every field.
    if (m_invert)
        label = label.transformed(QTransform().rotate(180));
    // Cleared so the next label starts with no fields.
    m_ops.clear();
    m_out.labels << label;
}

void ZplRenderer::drawReversed(QPainter &painter, const QImage &label, const DrawOp &op)
{
    // White drawn on black, then XOR-ed onto the label, so the field turns
    // whatever is under it the other colour. The layer covers only what the
    // field can touch.
    const QRect area = op.bounds & label.rect();
    // A field lying wholly outside the label changes nothing.
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_RGB32);
    layer.fill(Qt::black);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing, false);
        lp.setPen(Qt::NoPen);
        // Moves the field's label coordinates into the layer's own.
        lp.translate(-area.topLeft());
        op.paint(lp, Qt::white);
    }
    // XOR with white swaps black and white beneath it; black in the layer leaves the label as it
    // was.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(area.topLeft(), layer);
    // Restored so later fields paint normally.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

LabelPreview renderZpl(const QByteArray &zpl, const PreviewOptions &options)
{
    LabelPreview out;
    ZplRenderer(options, out).run(zpl);
    return out;
}

QByteArray labelPng(const QImage &label, int dpi)
{
    // Dots are thresholded to 1 bit. 203 dpi becomes round(203 / 0.0254) = 7992 dots per metre.
    QImage mono = label.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    const int perMetre = qRound(dpi / 0.0254);
    mono.setDotsPerMeterX(perMetre);
    mono.setDotsPerMeterY(perMetre);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    mono.save(&buffer, "PNG");
    return png;
}

} // namespace pcr1::preview
