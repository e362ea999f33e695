/*
 * Implements the station's look: Arial fonts in pixel sizes, palette colouring of widgets, and
 * factories that create framed panels and labels already placed and coloured.
 */
#include "station/StationStyle.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace pcr1::estilo
{

QFont fonte(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void coloreFundo(QWidget *widget, const QColor &fundo)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, fundo);
    // Base and Button take the colour too, so edits and buttons get the same background as the
    // panel.
    palette.setColor(QPalette::Base, fundo);
    palette.setColor(QPalette::Button, fundo);
    // The line recolours its fields at every animal; setting a palette
    // equal to the current one would still resolve it again for the widget
    // and all its children.
    if (palette != widget->palette())
        widget->setPalette(palette);
    // Without auto-fill, a plain widget such as a frame or label would not paint its Window
    // colour.
    widget->setAutoFillBackground(true);
}

void coloreTexto(QWidget *widget, const QColor &texto)
{
    QPalette palette = widget->palette();
    // All three colour groups are set so that the text keeps its colour when the window is
    // inactive or the widget is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, texto);
        palette.setColor(group, QPalette::Text, texto);
        palette.setColor(group, QPalette::ButtonText, texto);
    }
    if (palette != widget->palette())
        widget->setPalette(palette);
}

void colore(QWidget *widget, const QColor &fundo, const QColor &texto)
{
    coloreFundo(widget, fundo);
    coloreTexto(widget, texto);
}

QColor corFundo(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

QColor corTexto(const QWidget *widget)
{
    // Reads Text, the role coloreTexto sets alongside WindowText and ButtonText.
    return widget->palette().color(QPalette::Text);
}

void ajustaFonteAoCampo(QLineEdit *campo, int maxPixelSize)
{
    QFont font = campo->font();
    // Eight pixels are kept free inside the contents rectangle.
    const int disponivel = campo->contentsRect().width() - 8;
    int tamanho = maxPixelSize;
    // Tries sizes from maxPixelSize downward and stops at the first that fits; 8 is the floor even
    // if the text still overflows. For example, with a maximum of 30 and text that first fits at
    // 24, the font becomes 24.
    for (; tamanho > 8; --tamanho) {
        font.setPixelSize(tamanho);
        if (QFontMetrics(font).horizontalAdvance(campo->text()) <= disponivel)
            break;
    }
    font.setPixelSize(tamanho);
    campo->setFont(font);
}

QFrame *painel(QWidget *parent, const char *name, const QRect &geometry, const QColor &fundo,
               QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setFrameShape(shape);
    coloreFundo(frame, fundo);
    return frame;
}

QLabel *atalho(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setFont(fonte(18, true));
    colore(label, CorSilver, Qt::black);
    return label;
}

QLabel *rotulo(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pixelSize,
               bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(fonte(pixelSize, bold));
    // Bold labels take the field text colour (blue); plain labels are black.
    coloreTexto(label, bold ? CorTextoCampo : QColor(Qt::black));
    return label;
}

} // namespace pcr1::estilo
