/*
 * Draws the parts of one label field. placeBox turns a field's upright box into a label transform
 * for its origin and orientation. drawText and drawTextBlock lay out ZplFont glyph paths inside
 * such a box and fill them with the ink. drawModules paints a symbol's module image through a
 * given transform.
 */
#include "labels/preview/ZplDraw.h"

#include "labels/preview/ZplFont.h"

#include <QStringList>

namespace pcr1::preview
{

QTransform placeBox(const Placement &at, double w, double h, double baseline)
{
    // The origin point of the box, in the box's own upright coordinates.
    const double oy = at.typeset ? baseline : 0;
    QTransform t;
    // Each later translate acts in the already turned frame, so the rotation pivots on the field
    // origin.
    t.translate(at.x, at.y);
    switch (at.orientation) {
    case Orientation::Normal:
        t.translate(0, -oy);
        break;
    case Orientation::Rotated: // 90 degrees clockwise: reads top to bottom
        if (at.typeset)
            t.rotate(90).translate(0, -oy);
        else
            t.translate(h, 0).rotate(90);
        break;
    case Orientation::Inverted:
        if (at.typeset)
            t.rotate(180).translate(0, -oy);
        else
            t.translate(w, h).rotate(180);
        break;
    case Orientation::Bottom: // 270 degrees: reads bottom to top
        if (at.typeset)
            t.rotate(270).translate(0, -oy);
        else
            t.translate(0, w).rotate(270);
        break;
    }
    return t;
}

void drawText(QPainter &p, const QColor &ink, const Placement &at, const TextStyle &style,
              const QString &text)
{
    const ZplFont &font = ZplFont::instance();
    const double w = font.textWidth(text, style.font, style.height, style.width);
    const int base = ZplFont::baselineOffset(style.height);
    const QTransform place = placeBox(at, w, style.height, base);
    // The path is moved down by base, the same value given to placeBox as baseline, so for ^FT the
    // shift and the lift cancel.
    QPainterPath path = font.textPath(text, style.font, style.height, style.width).translated(0, base);
    p.fillPath(place.map(path), ink);
}

namespace
{

// Words of one explicit line ("\&" breaks a line) set into lines of the
// block's width; a word wider than the block gets a line of its own.
QStringList wrap(const QString &text, const TextStyle &style, int width)
{
    const ZplFont &font = ZplFont::instance();
    QStringList lines;
    // Each "\&" starts a new line even when its part is empty: "AB\&" gives "AB" and an empty
    // line. Runs of spaces collapse because empty words are skipped.
    for (const QString &part : text.split(QStringLiteral("\\&"))) {
        QString line;
        for (const QString &word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of a line is always taken, so a word wider than the block overflows
            // on its own line.
            if (!line.isEmpty() && font.textWidth(candidate, style.font, style.height, style.width) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}

} // namespace

bool drawTextBlock(QPainter &p, const QColor &ink, const Placement &at, const TextStyle &style,
                   const FieldBlock &block, const QString &text)
{
    const ZplFont &font = ZplFont::instance();
    // Zero or negative widths and line counts are raised to 1.
    const QStringList lines = wrap(text, style, std::max(block.width, 1));
    const int maxLines = std::max(block.maxLines, 1);
    const int pitch = style.height + block.lineSpacing;
    const int boxHeight = maxLines * pitch;
    const int base = ZplFont::baselineOffset(style.height);
    // ^FT places the block's last line on the baseline.
    const QTransform place = placeBox(at, block.width, boxHeight, (maxLines - 1) * pitch + base);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Lines past maxLines are clamped to the last row. With 4 lines and maxLines 2, the third
        // and fourth lines print over the second.
        const int row = int(std::min<qsizetype>(i, maxLines - 1));
        const double w = font.textWidth(line, style.font, style.height, style.width);
        // The hanging indent applies to every line after the first, including lines after an
        // explicit break, and only for left justification; C and R replace x.
        double x = i > 0 ? block.hangingIndent : 0;
        if (block.justify == 'C')
            x = (block.width - w) / 2;
        else if (block.justify == 'R')
            x = block.width - w;
        const QPainterPath path =
            font.textPath(line, style.font, style.height, style.width).translated(x, row * pitch + base);
        p.fillPath(place.map(path), ink);
    }
    return lines.size() <= maxLines;
}

void drawModules(QPainter &p, const QColor &ink, const QTransform &place, const QImage &modules,
                 int moduleWidth, int moduleHeight)
{
    p.save();
    // Combines with the painter's existing transform; save and restore undo this afterwards.
    p.setTransform(place, true);
    for (int y = 0; y < modules.height(); ++y) {
        const uchar *line = modules.constScanLine(y);
        // Runs of dark modules as one rectangle each.
        for (int x = 0; x < modules.width();) {
            if (line[x] != 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < modules.width() && line[end] == 0)
                ++end;
            // For example, a row 0,0,255,0 with moduleWidth 2 gives a rectangle at x 0 of width 4
            // and one at x 6 of width 2.
            p.fillRect(QRect(x * moduleWidth, y * moduleHeight, (end - x) * moduleWidth, moduleHeight), ink);
            x = end;
        }
    }
    p.restore();
}

} // namespace pcr1::preview
