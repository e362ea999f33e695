#pragma once

#include "labels/preview/LabelPreview.h"

#include <QString>

#include <cstdio>

namespace pcr1::labeltool
{

// What "zanto-label preview" is asked to do once it has the label text.
struct PreviewRequest {
    QByteArray zpl;
    int dpi = 203;
    QString output; // OUT.png: one label; OUT-1.png, OUT-2.png, ... for several
};

// The files a preview of `count` labels is written to.
QStringList previewFileNames(const QString &output, int count);

// Draws the labels and writes them; every command not drawn as written is
// reported on err. Returns the exit code: 0 written, 1 nothing to write or
// a file could not be written.
int runPreview(const PreviewRequest &request, const preview::GraphicSource &graphics, std::FILE *err);

} // namespace pcr1::labeltool
