#pragma once

// Label preview: a label text (ZPL) drawn as the plant's label printer would
// print it, without sending it anywhere.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace pcr1::preview
{

// Printer memory for the graphics a label recalls (^XG, ^IM) without having
// downloaded them itself: the graphic's name ("LOGO.GRF") to the ~DG text
// that would have put it there, or nothing when there is none.
using GraphicSource = std::function<std::optional<QByteArray>(const QString &name)>;

struct PreviewOptions {
    int dpi = 203; // 203, 300 or 600: the default label size and the PNG's resolution
    // Without ^PW and ^LL a label is 4 x 6 inches, the printers' common stock.
    double defaultWidthInches = 4.0;
    double defaultLengthInches = 6.0;
    int maxDots = 4000; // neither side of a label is drawn larger
    GraphicSource graphics;
};

// A command the preview did not draw as written, where it stands in the
// text (byte offset) and why.
struct ZplNote {
    qsizetype offset = 0;
    QString command; // "^XY" as written, or the start of stray text
    QString message;
};

struct LabelPreview {
    QList<QImage> labels;    // one per ^XA ... ^XZ, white with black marks
    QList<ZplNote> unknown;  // commands the preview does not know: nothing drawn for them
    QList<ZplNote> warnings; // known commands drawn approximately or not at all
};

LabelPreview renderZpl(const QByteArray &zpl, const PreviewOptions &options = {});

// The label as a one-bit PNG carrying the printer's resolution.
QByteArray labelPng(const QImage &label, int dpi);

// Commands that change how or how often a label prints, never what is on
// it (^PQ copies, ^PR speed, ^MD darkness, ...): accepted without a note.
const QSet<QByteArray> &printControlCommands();

} // namespace pcr1::preview
