/*
 * Draws a round lamp that follows a serial port's connection state: setComPort hooks the port's
 * connectionChanged signal to setLit, and setLit repaints only when the state really changes.
 */
#include "session/widgets/ComLed.h"

#include "session/ComPort.h"

#include <QPainter>

namespace pcr1
{

TComLed::TComLed(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TComLed::setComPort(TComPort *port)
{
    // Drops every connection from the previous port to this lamp, so the old port can no longer
    // switch it.
    if (m_port)
        disconnect(m_port, nullptr, this, nullptr);
    m_port = port;
    if (port) {
        connect(port, &TComPort::connectionChanged, this, &TComLed::setLit);
        // A destroyed port leaves the lamp dark.
        connect(port, &QObject::destroyed, this, [this] { setLit(false); });
    }
    setLit(port && port->connected());
}

void TComLed::setLitColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize TComLed::sizeHint() const
{
    return {25, 25};
}

void TComLed::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void TComLed::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lamp's diameter leaves a 3-pixel margin: at the 25×25 size hint, side is 19 and the lamp
    // sits at (3, 3).
    const int side = qMin(width(), height()) - 6;
    const QRectF lamp((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // A dark lamp keeps a trace of its colour, so it still reads as a lamp.
    const QColor face = m_lit ? m_color : m_color.darker(350);
    QRadialGradient shine(lamp.center() - QPointF(side / 6.0, side / 6.0), side / 1.5);
    shine.setColorAt(0, m_lit ? face.lighter(170) : face.lighter(130));
    shine.setColorAt(1, face);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.setBrush(shine);
    painter.drawEllipse(lamp);
}

} // namespace pcr1
