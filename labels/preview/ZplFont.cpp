/*
 * Loads one outline font per thread at a fixed design size and turns a field's cell into glyph
 * outlines and widths. The constructor takes the first listed file that loads, or else a bold
 * generic sans, and measures the cap height and the advance of "0" once. scale derives both
 * factors from those two numbers, and textPath and textWidth lay glyphs out by the same advances
 * with the same horizontal factor, so a path's extent matches the width reported for it.
 */
#include "labels/preview/ZplFont.h"

#include <QFile>
#include <QFont>
#include <QList>

namespace pcr1::preview
{

namespace
{

// Outlines are taken at this size and scaled to each field.
constexpr double kDesignSize = 100.0;

// Condensed bold first: it comes closest to the printer's own font 0.
// Debian's fonts-dejavu-extra and fonts-dejavu-core hold these.
constexpr const char *kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

} // namespace

const ZplFont &ZplFont::instance()
{
    // Each thread builds its own copy on its first call and gets that same copy afterwards.
    thread_local const ZplFont font;
    return font;
}

ZplFont::ZplFont()
{
    for (const char *file : kFontFiles) {
        if (!QFile::exists(QString::fromLatin1(file)))
            continue;
        m_raw = QRawFont(QString::fromLatin1(file), kDesignSize);
        if (m_raw.isValid())
            break;
    }
    if (!m_raw.isValid()) {
        QFont sans(QStringLiteral("sans-serif"));
        sans.setBold(true);
        sans.setPixelSize(int(kDesignSize));
        m_raw = QRawFont::fromFont(sans);
    }
    if (!m_raw.isValid())
        return;
    m_capHeight = m_raw.capHeight() > 0 ? m_raw.capHeight() : m_raw.ascent() * 0.75;
    const QList<quint32> zero = m_raw.glyphIndexesForString(QStringLiteral("0"));
    const QList<QPointF> advance = m_raw.advancesForGlyphIndexes(zero);
    m_digitAdvance = advance.isEmpty() || advance.first().x() <= 0 ? kDesignSize * 0.55 : advance.first().x();
}

QPointF ZplFont::scale(char font, int h, int w) const
{
    // Capitals fill three quarters of the cell: with h = 40 and a cap height of 72 units, sy = 30
    // / 72, about 0.42.
    const double sy = (0.75 * h) / m_capHeight;
    // Font 0 keeps its proportions when w equals h (sx = sy); other fonts stretch so one digit
    // spans w dots, e.g. w = 20 with a 55-unit digit gives sx of about 0.36.
    const double sx = font == '0' ? sy * double(w) / double(std::max(h, 1)) : double(w) / m_digitAdvance;
    return {sx, sy};
}

QPainterPath ZplFont::textPath(const QString &text, char font, int h, int w) const
{
    QPainterPath path;
    if (!isValid() || h <= 0 || w <= 0)
        return path;
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(m_raw.pathForGlyph(glyphs.at(i)).translated(x, 0));
        x += advances.value(i).x();
    }
    const QPointF s = scale(font, h, w);
    return QTransform::fromScale(s.x(), s.y()).map(path);
}

double ZplFont::textWidth(const QString &text, char font, int h, int w) const
{
    if (!isValid() || h <= 0 || w <= 0)
        return 0;
    double x = 0;
    for (const QPointF &a : m_raw.advancesForGlyphIndexes(m_raw.glyphIndexesForString(text)))
        x += a.x();
    return x * scale(font, h, w).x();
}

} // namespace pcr1::preview
