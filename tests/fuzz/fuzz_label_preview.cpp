// Fuzz target: any bytes as a label text drawn by the preview, with a
// graphics lookup that answers every name with the same bytes (so ~DG
// parsing sees them too). Every label must come back within the size cap;
// crashes, sanitizer reports and hangs are faults.

#include "labels/preview/LabelPreview.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

constexpr int kCap = 300; // small labels keep each run short

void ensureApplication()
{
    // Fonts need a QGuiApplication; one for the whole run, without a display.
    static int argc = 1;
    static char name[] = "fuzz_label_preview";
    static char *argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    pcr1::preview::PreviewOptions options;
    options.maxDots = kCap;
    options.graphics = [&input](const QString &) { return std::optional<QByteArray>(input); };
    const pcr1::preview::LabelPreview result = pcr1::preview::renderZpl(input, options);
    for (const QImage &label : result.labels) {
        if (label.isNull() || label.width() > kCap || label.height() > kCap) {
            std::fprintf(stderr, "fuzz_label_preview: a label of %d x %d dots\n", label.width(),
                         label.height());
            std::abort();
        }
    }
    return 0;
}
