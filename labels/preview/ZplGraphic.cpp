/*
 * Decodes printer bitmap data into one-bit images and reads ~DG downloads. parseDownloadGraphic
 * splits off the name and two sizes and hands the rest to decodeGraphicData. That function checks
 * the sizes, allocates a zeroed buffer of whole rows, and fills it from base64 (optionally zlib)
 * data or from compressed hex through expandHex. It then copies each row into a mono image.
 * graphicKey gives the name a download is stored under.
 */
#include "labels/preview/ZplGraphic.h"

#include "labels/preview/ZplEncoding.h"

#include <QList>

#include <cstring>

namespace pcr1::preview
{

namespace
{

// G to Y give 1 to 19, g to z give 20 to 400 in steps of 20, and 0 marks any other byte; for
// example 'I' is 3 and 'h' is 40.
int repeatCount(char c)
{
    if (c >= 'G' && c <= 'Y')
        return c - 'G' + 1;
    if (c >= 'g' && c <= 'z')
        return (c - 'g' + 1) * 20;
    return 0;
}

// Expands the compressed hex into exactly rows * rowBytes bytes.
bool expandHex(const QByteArray &data, qsizetype rowBytes, QByteArray &bits, QString *error, QString *warning)
{
    const qsizetype rowDigits = rowBytes * 2;
    const qsizetype totalDigits = bits.size() * 2;
    qsizetype at = 0; // digits written
    // Counts hex digits, not bytes: an even digit sets the high nibble and clears the low one, and
    // the next digit is ORed into the low nibble.
    const auto put = [&](int value) {
        const qsizetype byte = at / 2;
        if (at % 2 == 0)
            bits[byte] = char(value << 4);
        else
            bits[byte] = char(bits.at(byte) | value);
        ++at;
    };
    qsizetype count = 0;
    for (const char c : data) {
        if (at >= totalDigits)
            break;
        // Repeat signs add up until a digit uses them, so "gG" followed by "F" writes 21 F digits.
        if (const int r = repeatCount(c)) {
            count += r;
            continue;
        }
        // ',' pads the rest of the current row with 0 digits and '!' with F digits; at a row start
        // that is the whole row. A pending repeat count is dropped.
        if (c == ',' || c == '!') {
            const int fill = c == ',' ? 0 : 15;
            // At the start of a row, the whole row.
            for (qsizetype k = at % rowDigits; k < rowDigits && at < totalDigits; ++k)
                put(fill);
            count = 0;
            continue;
        }
        // ':' copies the previous row digit by digit, but only at a row start; in the middle of a
        // row it only drops a pending count.
        if (c == ':') {
            const qsizetype column = at % rowDigits;
            const qsizetype row = at / rowDigits;
            if (column == 0 && row > 0) {
                for (qsizetype k = 0; k < rowDigits && at < totalDigits; ++k)
                    put((k % 2 == 0 ? uchar(bits.at((row - 1) * rowBytes + k / 2)) >> 4
                                    : uchar(bits.at((row - 1) * rowBytes + k / 2)) & 15));
            } else if (column == 0) {
                for (qsizetype k = 0; k < rowDigits && at < totalDigits; ++k)
                    put(0); // the row before the first is white
            }
            count = 0;
            continue;
        }
        const int v = hexValue(c);
        if (v < 0) {
            if (c == ' ' || c == '\t')
                continue;
            *error = QStringLiteral("'%1' is neither a hex digit nor a compression sign")
                         .arg(QChar::fromLatin1(c));
            return false;
        }
        // With no repeat count a digit is written once, and writing stops as soon as the buffer is
        // full.
        for (qsizetype k = 0; k < std::max<qsizetype>(count, 1) && at < totalDigits; ++k)
            put(v);
        count = 0;
    }
    if (at < totalDigits) {
        // A trailing odd digit gets a zero low nibble, so the warning counts whole bytes; the
        // untouched rest was zeroed when the buffer was made.
        if (at % 2)
            put(0);
        *warning = QStringLiteral("graphic data ends after %1 of %2 bytes; the rest is left white")
                       .arg(at / 2)
                       .arg(bits.size());
    }
    return true;
}

} // namespace

QImage decodeGraphicData(const QByteArray &data, qsizetype totalBytes, qsizetype rowBytes, QString *error,
                         QString *warning)
{
    // A row is at most 4000 bytes, 32000 dots wide, and the whole bitmap at most kMaxGraphicBytes.
    if (rowBytes <= 0 || totalBytes <= 0 || totalBytes < rowBytes || totalBytes > kMaxGraphicBytes ||
        rowBytes > 4000) {
        *error = QStringLiteral("graphic size %1 bytes, %2 bytes a row, makes no sense here")
                     .arg(totalBytes)
                     .arg(rowBytes);
        return {};
    }
    // Bytes beyond the last whole row are dropped: 100 total at 30 a row gives 3 rows, 90 bytes.
    const qsizetype rows = totalBytes / rowBytes;
    QByteArray bits(rows * rowBytes, '\0');
    const QByteArray trimmed = data.trimmed();
    if (trimmed.startsWith(":B64:") || trimmed.startsWith(":Z64:")) {
        // ":Z64:" base64 ":" CRC; the CRC is the printer's check, not ours.
        QByteArray body = trimmed.mid(5);
        if (const qsizetype colon = body.indexOf(':'); colon >= 0)
            body.truncate(colon);
        const auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            *error = QStringLiteral("the graphic's base64 data is not valid");
            return {};
        }
        QByteArray raw = *decoded;
        if (trimmed.startsWith(":Z64:")) {
            // qUncompress wants the expected size before the zlib stream.
            const quint32 expected = quint32(bits.size());
            QByteArray framed;
            framed.reserve(raw.size() + 4);
            framed += char(expected >> 24);
            framed += char(expected >> 16);
            framed += char(expected >> 8);
            framed += char(expected);
            framed += raw;
            raw = qUncompress(framed);
            if (raw.isEmpty()) {
                *error = QStringLiteral("the graphic's compressed data is not valid");
                return {};
            }
        }
        if (raw.size() < bits.size())
            *warning = QStringLiteral("graphic data ends after %1 of %2 bytes; the rest is left white")
                           .arg(raw.size())
                           .arg(bits.size());
        // At most the bitmap's size is copied; longer data is cut and shorter data leaves zeros.
        bits.replace(0, std::min(raw.size(), bits.size()), raw.left(bits.size()));
    } else if (!expandHex(trimmed, rowBytes, bits, error, warning)) {
        return {};
    }
    QImage image(int(rowBytes * 8), int(rows), QImage::Format_Mono);
    if (image.isNull()) {
        *error = QStringLiteral("no memory for a graphic of %1 bytes").arg(bits.size());
        return {};
    }
    // A clear bit is transparent white and a set bit opaque black; Format_Mono takes the first
    // pixel from the high bit.
    image.setColorTable({qRgba(255, 255, 255, 0), qRgba(0, 0, 0, 255)});
    // Copied row by row because QImage pads each scanline to a multiple of four bytes.
    for (qsizetype y = 0; y < rows; ++y)
        std::memcpy(image.scanLine(int(y)), bits.constData() + y * rowBytes, size_t(rowBytes));
    return image;
}

std::optional<DownloadedGraphic> parseDownloadGraphic(const QByteArray &params, QString *error,
                                                      QString *warning)
{
    QList<QByteArray> head;
    qsizetype at = 0;
    // Only the first three commas split fields, so the data may hold ',' compression signs.
    for (int i = 0; i < 3; ++i) {
        const qsizetype comma = params.indexOf(',', at);
        if (comma < 0) {
            *error = QStringLiteral("~DG needs a name, a size, a row size and data");
            return std::nullopt;
        }
        head << params.mid(at, comma - at);
        at = comma + 1;
    }
    bool okTotal = false;
    bool okRow = false;
    // Only whether the sizes are numbers is checked here; their range is for decodeGraphicData to
    // judge.
    const qsizetype total = head.at(1).trimmed().toLongLong(&okTotal);
    const qsizetype row = head.at(2).trimmed().toLongLong(&okRow);
    if (!okTotal || !okRow) {
        *error = QStringLiteral("~DG sizes are not numbers");
        return std::nullopt;
    }
    QImage image = decodeGraphicData(params.mid(at), total, row, error, warning);
    if (image.isNull())
        return std::nullopt;
    return DownloadedGraphic{graphicKey(head.at(0)), std::move(image)};
}

// Upper-cased and trimmed, with everything up to the first colon dropped and ".GRF" added when
// there is no dot: "r:logo" becomes "LOGO.GRF".
QString graphicKey(const QByteArray &name)
{
    QString key = QString::fromLatin1(name).trimmed().toUpper();
    if (const qsizetype colon = key.indexOf(QLatin1Char(':')); colon >= 0)
        key = key.mid(colon + 1);
    if (!key.contains(QLatin1Char('.')))
        key += QStringLiteral(".GRF");
    return key;
}

} // namespace pcr1::preview
