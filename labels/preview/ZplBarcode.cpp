/*
 * Turns field data into module bitmaps with libzint. newSymbol sets a symbol to raw bytes, no
 * human-readable text, no margins and one pixel per module, with output as a '1'/'0' buffer. Each
 * public function then sets its symbology's options. encode runs libzint and copies that buffer
 * into a grayscale image, black for a dark module. The unique_ptr with SymbolDeleter frees the
 * symbol on every return path.
 */
#include "labels/preview/ZplBarcode.h"

#include <zint.h>

#include <memory>

namespace pcr1::preview
{

namespace
{

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol newSymbol(int type)
{
    Symbol s(ZBarcode_Create());
    // If ZBarcode_Create fails, the null pointer is passed on and encode reports it.
    if (!s)
        return s;
    s->symbology = type;
    s->input_mode = DATA_MODE; // the field's bytes as they are
    s->show_hrt = 0;           // the interpretation line is drawn with the label's font
    s->scale = 0.5f;           // one pixel per module
    s->whitespace_width = 0;
    s->whitespace_height = 0;
    s->border_width = 0;
    s->output_options = OUT_BUFFER_INTERMEDIATE; // '1' for a dark module
    return s;
}

QImage encode(Symbol s, const QByteArray &data, QString *error)
{
    if (!s) {
        *error = QStringLiteral("libzint could not make a symbol");
        return {};
    }
    if (data.isEmpty()) {
        *error = QStringLiteral("no data to encode");
        return {};
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // The final 0 leaves the symbol unrotated; return codes below ZINT_ERROR are warnings and
    // still yield a symbol.
    const int rc = ZBarcode_Encode_and_Buffer(s.get(), bytes, int(data.size()), 0);
    if (rc >= ZINT_ERROR) {
        *error = QString::fromLatin1(s->errtxt);
        return {};
    }
    const int w = s->bitmap_width;
    const int h = s->bitmap_height;
    if (w <= 0 || h <= 0 || !s->bitmap) {
        *error = QStringLiteral("libzint gave an empty symbol");
        return {};
    }
    QImage out(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = s->bitmap[y * w + x] == '1' ? 0 : 255;
    }
    return out;
}

} // namespace

QImage code128Modules(const QByteArray &data, Code128Start start, QString *error)
{
    Symbol s = newSymbol(start == Code128Start::SubsetB ? BARCODE_CODE128B : BARCODE_CODE128);
    if (s)
        s->height = 1.0f; // one row of modules: the label sets the bars' height
    return encode(std::move(s), data, error);
}

QImage dataMatrixModules(const QByteArray &data, QString *error)
{
    Symbol s = newSymbol(BARCODE_DATAMATRIX);
    if (s)
        s->option_3 = DM_SQUARE; // the printer's default shape
    return encode(std::move(s), data, error);
}

QImage qrModules(const QByteArray &data, char errorLevel, QString *error)
{
    Symbol s = newSymbol(BARCODE_QRCODE);
    if (s) {
        // Any level other than L, M or H, including 'Q' and unexpected characters, selects 3, the
        // Q level.
        switch (errorLevel) {
        case 'L':
            s->option_1 = 1;
            break;
        case 'M':
            s->option_1 = 2;
            break;
        case 'H':
            s->option_1 = 4;
            break;
        default:
            s->option_1 = 3;
            break;
        }
    }
    return encode(std::move(s), data, error);
}

} // namespace pcr1::preview
