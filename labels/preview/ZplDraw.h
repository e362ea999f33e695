#pragma once

// Drawing of one field of a label, once the field's commands are read.

#include <QImage>
#include <QPainter>
#include <QString>

namespace pcr1::preview
{

enum class Orientation { Normal, Rotated, Inverted, Bottom };

// Where a field stands: ^FO gives its top left corner, ^FT the left end of
// its baseline (text) or its bottom left corner (everything else).
struct Placement {
    int x = 0;
    int y = 0;
    bool typeset = false; // ^FT
    Orientation orientation = Orientation::Normal;
};

// Maps a box of w x h dots, drawn upright with its top left at 0,0, to the
// label, turned as the field asks. baseline is how far below the box's top
// a ^FT origin lies.
QTransform placeBox(const Placement &at, double w, double h, double baseline);

struct TextStyle {
    char font = '0';
    int height = 9;
    int width = 5;
};

// Field block (^FB): lines of at most width dots, justified.
struct FieldBlock {
    int width = 0;
    int maxLines = 1;
    int lineSpacing = 0;
    char justify = 'L';
    int hangingIndent = 0;
};

void drawText(QPainter &p, const QColor &ink, const Placement &at, const TextStyle &style,
              const QString &text);
// Returns false when the block's text needs more lines than it has (the
// rest is printed over the last line, as the printer does).
bool drawTextBlock(QPainter &p, const QColor &ink, const Placement &at, const TextStyle &style,
                   const FieldBlock &block, const QString &text);

// A symbol's modules (one pixel each, black dark), each drawn as a
// moduleWidth x moduleHeight rectangle.
void drawModules(QPainter &p, const QColor &ink, const QTransform &place, const QImage &modules,
                 int moduleWidth, int moduleHeight);

} // namespace pcr1::preview
