#include "forms/DelegadoGrade.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace pcr1
{

const QString &TDelegadoGrade::chaveFonte(const QFont &fonte) const
{
    // A font's key is long to compute and the grid's cells share one font.
    if (m_chaveFonte.isEmpty() || fonte != m_fonte) {
        m_fonte = fonte;
        m_chaveFonte = fonte.key() + QChar(0x1F);
    }
    return m_chaveFonte;
}

template <typename Conteudo>
const QStaticText &TDelegadoGrade::texto(const QFont &fonte, const QString &chave, Conteudo &&conteudo) const
{
    if (const auto it = m_textos.constFind(chave); it != m_textos.cend())
        return *it;
    if (m_textos.size() >= kMaximo)
        m_textos.clear();
    QStaticText t(conteudo());
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), fonte);
    return *m_textos.insert(chave, std::move(t));
}

void TDelegadoGrade::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString valor = opt.text;
    const bool unicaLinha =
        !valor.contains(QLatin1Char('\n')) && opt.icon.isNull() &&
        !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText));
    if (!unicaLinha) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as the style draws them.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (valor.isEmpty())
        return;

    // The text's room as the common style gives it: the cell less the focus
    // frame's margin and a pixel on each side.
    const int margem = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = opt.rect.adjusted(margem, 0, -margem, 0);
    const QString chave = chaveFonte(opt.font) + valor;
    const QStaticText *t = &texto(opt.font, chave, [&] { return valor; });
    if (t->size().width() > area.width())
        t = &texto(opt.font, chave + QChar(0x1F) + QString::number(area.width()),
                   [&] { return QFontMetrics(opt.font).elidedText(valor, opt.textElideMode, area.width()); });
    // Placed as the style places its text layout: the line as wide as the
    // room, the text aligned in it, the lines' height centred in whole
    // pixels.
    const QSizeF tamanho = t->size();
    const Qt::Alignment alinhamento = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    qreal x = area.left();
    if (alinhamento & Qt::AlignRight)
        x += area.width() - tamanho.width();
    else if (alinhamento & Qt::AlignHCenter)
        x += (area.width() - tamanho.width()) / 2;
    const QRect linhas = QStyle::alignedRect(opt.direction, opt.displayAlignment & Qt::AlignVertical_Mask,
                                             QSize(int(tamanho.width()), int(tamanho.height())), area);

    const QPalette::ColorGroup grupo = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(grupo, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    painter->setClipRect(area, Qt::IntersectClip);
    painter->drawStaticText(QPointF(x, linhas.top()), *t);
    painter->restore();
}

QSize TDelegadoGrade::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The grid measures its columns on its newest rows at every reopening:
    // the measure of a text is kept.
    const QString k = chaveFonte(option.font) + index.data(Qt::DisplayRole).toString();
    if (auto it = m_tamanhos.constFind(k); it != m_tamanhos.cend())
        return *it;
    if (m_tamanhos.size() >= kMaximo)
        m_tamanhos.clear();
    return *m_tamanhos.insert(k, QStyledItemDelegate::sizeHint(option, index));
}

} // namespace pcr1
