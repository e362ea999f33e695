#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace pcr1
{

// Paints the cells of a read-only grid of short texts with each text laid
// out once. A grid that is reopened at every animal repaints all its
// visible rows each time, and laying out the same texts again (to measure,
// elide and draw them) was most of the time the line waited for it. The
// background, selection and focus are the style's; the text is drawn where
// and how the standard delegate draws a single line of it (a view that
// wraps its texts, or a cell with an icon or a check box, is painted by the
// standard delegate).
class TDelegadoGrade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Laid-out texts by font and text; elided ones also by the room they had.
    // The text is laid out only when the key is new.
    const QString &chaveFonte(const QFont &fonte) const;
    template <typename Conteudo>
    const QStaticText &texto(const QFont &fonte, const QString &chave, Conteudo &&conteudo) const;

    // Bounded: a long day brings new texts at every animal.
    static constexpr int kMaximo = 1024;
    mutable QHash<QString, QStaticText> m_textos;
    mutable QHash<QString, QSize> m_tamanhos;
    mutable QFont m_fonte;
    mutable QString m_chaveFonte;
};

} // namespace pcr1
