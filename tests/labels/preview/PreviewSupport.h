#pragma once

#include "labels/preview/LabelPreview.h"

#include <QImage>
#include <QRect>

namespace pcr1::test
{

inline bool ink(const QImage &label, int x, int y)
{
    return qGray(label.pixel(x, y)) < 128;
}

// The smallest rectangle holding every black dot of an area (of the whole
// label by default); empty when the area is white.
inline QRect inkBounds(const QImage &label, QRect area = {})
{
    if (area.isNull())
        area = label.rect();
    area &= label.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(label, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QImage renderOne(const QByteArray &zpl, const preview::PreviewOptions &options = {})
{
    const preview::LabelPreview result = preview::renderZpl(zpl, options);
    return result.labels.isEmpty() ? QImage() : result.labels.first();
}

} // namespace pcr1::test
