/*
 * Declares the port lamp widget, which watches one port through a guarded pointer and holds its
 * lit colour; a dark lamp shows that colour darkened.
 */
#pragma once

#include "session/ComPort.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace pcr1
{

// A lamp lit while its port is connected.
class TComLed : public QWidget
{
    Q_OBJECT
public:
    explicit TComLed(QWidget *parent = nullptr);

    void setComPort(TComPort *port);
    TComPort *comPort() const { return m_port; }

    bool isLit() const { return m_lit; }
    QColor litColor() const { return m_color; }
    void setLitColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setLit(bool lit);

    // Becomes null by itself when the port is destroyed.
    QPointer<TComPort> m_port;
    QColor m_color = QColor(0, 200, 0);
    bool m_lit = false;
};

} // namespace pcr1
