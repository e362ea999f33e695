#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace pcr1::preview
{

// Printer graphics (~DG downloads, ^GF fields): rows of bytes, the high bit
// leftmost, a set bit printing black. The image is one bit deep with white
// transparent, so a graphic adds black to the label and never erases it.

// The largest graphic a preview decodes (bytes of bitmap).
constexpr qsizetype kMaxGraphicBytes = 16 * 1024 * 1024;

// Decodes the data of a graphic of totalBytes bytes, rowBytes to a row:
// hex digits with the printer's compression (G to Y and g to z repeat the
// next digit 1 to 19 and 20 to 400 times, "," ends a row with zeros, "!"
// with ones, ":" repeats the previous row), or ":B64:" / ":Z64:" encoded.
// Null with *error when the sizes make no sense or the data is not valid;
// short data leaves the rest white and sets *warning.
QImage decodeGraphicData(const QByteArray &data, qsizetype totalBytes, qsizetype rowBytes, QString *error,
                         QString *warning);

struct DownloadedGraphic {
    QString name; // as printer memory keys it: "LOGO.GRF"
    QImage image;
};

// The parameters of ~DG ("R:LOGO.GRF,total,row bytes,data").
std::optional<DownloadedGraphic> parseDownloadGraphic(const QByteArray &params, QString *error,
                                                      QString *warning);

// "R:LOGO.GRF", "LOGO" and "logo.grf" all name LOGO.GRF: the preview keeps
// one memory for every printer device, and .GRF is the default extension.
QString graphicKey(const QByteArray &name);

} // namespace pcr1::preview
