#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace pcr1::preview
{

// The label printer's scalable font stood in for by a condensed bold sans.
// A field's height is its character cell: capitals fill three quarters of
// it from near the top, descenders the rest. Needs a QGuiApplication.
class ZplFont
{
public:
    // The font of this thread, loaded on first use.
    static const ZplFont &instance();

    bool isValid() const { return m_raw.isValid(); }
    QString familyName() const { return m_raw.familyName(); }

    // The outline of a text in a cell of height h and width w dots, origin
    // at the left end of its baseline. Font "0" takes w as the width of its
    // proportions (w = h draws the font as designed); the printer's fixed
    // fonts (A to H and the others) take w as the width of a digit.
    QPainterPath textPath(const QString &text, char font, int h, int w) const;
    // Width in dots of the same text.
    double textWidth(const QString &text, char font, int h, int w) const;
    // Distance from the top of the cell to the baseline.
    static int baselineOffset(int h) { return qRound(h * 0.8); }

private:
    ZplFont();
    QPointF scale(char font, int h, int w) const;
    QRawFont m_raw;
    double m_capHeight = 0;
    double m_digitAdvance = 0;
};

} // namespace pcr1::preview
