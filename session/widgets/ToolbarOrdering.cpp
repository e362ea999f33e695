/*
 * Moves a toolbar's direct children along x in the order of their integer tag, keeping each one's
 * y.
 */
#include "session/widgets/ToolbarOrdering.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace pcr1
{

namespace
{

constexpr const char *kTag = "tag";

bool hasTag(const QWidget *widget, int tag)
{
    const QVariant value = widget->property(kTag);
    bool ok = false;
    // A missing or non-integer tag never matches.
    return value.isValid() && value.toInt(&ok) == tag && ok;
}

} // namespace

void ordenaToolbarPorTag(QWidget *toolbar)
{
    if (!toolbar)
        return;
    const QList<QWidget *> controls = toolbar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    int x = 0;
    // The tags checked run from 0 to the child count minus one; each placed control advances x by
    // its own width, so widths of 100 and 80 land at x 0 and x 100.
    for (int tag = 0; tag < controls.size(); ++tag) {
        const auto found = std::find_if(controls.cbegin(), controls.cend(),
                                        [tag](const QWidget *w) { return hasTag(w, tag); });
        // Hidden is the control's own flag: the toolbar itself may not be
        // on screen yet.
        if (found == controls.cend() || (*found)->isHidden())
            continue;
        (*found)->move(x, (*found)->y());
        x += (*found)->width();
    }
}

} // namespace pcr1
