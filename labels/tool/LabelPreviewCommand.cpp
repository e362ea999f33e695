/*
 * Turns a preview request into PNG files. It renders the label text, then reports every unknown
 * command and every warning on err with its byte offset. Next it writes one PNG per label under
 * the names previewFileNames gives. The first file that cannot be written ends the run with 1, and
 * files already written stay as they are.
 */
#include "labels/tool/LabelPreviewCommand.h"

#include <QFile>
#include <QFileInfo>

namespace pcr1::labeltool
{

QStringList previewFileNames(const QString &output, int count)
{
    // A single label keeps the name as given.
    if (count == 1)
        return {output};
    const QFileInfo info(output);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    // For example, "out.png" with 3 labels gives out-1.png to out-3.png. "out" has no suffix, so
    // it gives out-1.png and so on.
    const QString stem = info.suffix().isEmpty() ? output : output.left(output.size() - suffix.size() - 1);
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("%1-%2.%3").arg(stem).arg(i).arg(suffix);
    return names;
}

int runPreview(const PreviewRequest &request, const preview::GraphicSource &graphics, std::FILE *err)
{
    preview::PreviewOptions options;
    options.dpi = request.dpi;
    options.graphics = graphics;
    const preview::LabelPreview result = preview::renderZpl(request.zpl, options);
    for (const preview::ZplNote &n : result.unknown)
        std::fprintf(err, "zanto-label: unknown command %s at byte %lld: %s\n", qPrintable(n.command),
                     static_cast<long long>(n.offset), qPrintable(n.message));
    for (const preview::ZplNote &n : result.warnings)
        std::fprintf(err, "zanto-label: %s at byte %lld: %s\n", qPrintable(n.command),
                     static_cast<long long>(n.offset), qPrintable(n.message));
    // With no label, no file is created.
    if (result.labels.isEmpty()) {
        std::fprintf(err, "zanto-label: the text holds no label (^XA ... ^XZ); nothing written.\n");
        return 1;
    }
    const QStringList names = previewFileNames(request.output, int(result.labels.size()));
    for (qsizetype i = 0; i < result.labels.size(); ++i) {
        QFile file(names.at(i));
        const QByteArray png = preview::labelPng(result.labels.at(i), request.dpi);
        // A short write or a failed flush counts as a failure, just as a failed open does.
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush()) {
            std::fprintf(err, "zanto-label: %s cannot be written: %s\n", qPrintable(names.at(i)),
                         qPrintable(file.errorString()));
            return 1;
        }
        std::fprintf(err, "zanto-label: label %lld, %d x %d dots, written to %s\n",
                     static_cast<long long>(i + 1), result.labels.at(i).width(), result.labels.at(i).height(),
                     qPrintable(names.at(i)));
    }
    return 0;
}

} // namespace pcr1::labeltool
