#pragma once

#include "labels/preview/LabelPreview.h"
#include "labels/preview/ZplCommand.h"
#include "labels/preview/ZplDraw.h"
#include "labels/preview/ZplEncoding.h"

#include <QHash>

#include <functional>
#include <vector>

namespace pcr1::preview
{

// Reads a label text command by command, as the printer does: settings
// that outlive a label (^PW, ^LL, ^LH, ^CI, ^PO, ^LR, downloaded graphics)
// carry over to the next, field settings end with ^FS, and every field is
// drawn when its label ends, once the label's size is known.
class ZplRenderer
{
public:
    ZplRenderer(const PreviewOptions &options, LabelPreview &out) : m_options(options), m_out(out) {}
    void run(const QByteArray &zpl);

private:
    struct Field {
        std::optional<Placement> place;
        std::optional<TextStyle> font;
        std::optional<Orientation> fontOrientation;
        std::optional<char> hexIndicator;
        qsizetype hexOffset = 0;
        std::optional<FieldBlock> block;
        bool reverse = false;
        ZplCommand kind; // the command that makes the field something other than text
        std::optional<QByteArray> data;
    };
    struct DrawOp {
        std::function<void(QPainter &, const QColor &)> paint;
        QRect bounds; // what the field can touch, in label dots
        bool reverse = false;
    };

    void command(const ZplCommand &c);
    bool labelCommand(const ZplCommand &c, const QList<QByteArray> &p);
    bool fieldCommand(const ZplCommand &c, const QList<QByteArray> &p);
    void startLabel();
    void endLabel(qsizetype offset);
    void endField();
    void textField(const Placement &at);
    void code128Field(const Placement &at, const QByteArray &data);
    void dataMatrixField(const Placement &at, const QByteArray &data);
    void qrField(const Placement &at, const QByteArray &data);
    void shapeField(const Placement &at);
    void graphicField(const Placement &at);
    void addOp(std::function<void(QPainter &, const QColor &)> paint, const QRectF &bounds);
    void drawReversed(QPainter &painter, const QImage &label, const DrawOp &op);
    void download(const ZplCommand &c);
    const QImage *graphic(const QString &key, const ZplCommand &c);
    QByteArray fieldBytes() const;
    static char firstLetter(const QList<QByteArray> &p, int index);
    Orientation orientation(const QList<QByteArray> &p, int index) const;
    void note(QList<ZplNote> &list, const ZplCommand &c, const QString &message);
    void warn(const ZplCommand &c, const QString &message) { note(m_out.warnings, c, message); }

    const PreviewOptions &m_options;
    LabelPreview &m_out;

    // Kept from label to label.
    int m_width = 0;
    int m_length = 0;
    QPoint m_home;
    ZplCharset m_charset = ZplCharset::Cp850;
    bool m_invert = false;
    bool m_labelReverse = false;
    QHash<QString, QImage> m_graphics;

    // This label's.
    bool m_inLabel = false;
    qsizetype m_labelStart = 0;
    TextStyle m_defaultFont;
    Orientation m_defaultOrientation = Orientation::Normal;
    int m_moduleWidth = 2;
    double m_ratio = 3.0;
    int m_barHeight = 10;
    std::vector<DrawOp> m_ops;
    Field m_field;
    // Where ^FT without a position goes on: after the last text field.
    std::optional<QPoint> m_textEnd;
};

} // namespace pcr1::preview
