#pragma once

#include "session/ComPort.h"

#include <QDialog>

#include <functional>

class QComboBox;

namespace pcr1
{

// The set-up dialog of a serial port: port, baud rate, data bits, stop
// bits, parity and flow control. Accepting it applies the choice to the
// port; a baud rate that is not a positive number keeps the dialog open.
class TComSetupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TComSetupDialog(TComPort &port, QWidget *parent = nullptr);

    // The settings the fields show.
    ComPortSettings chosenSettings() const;
    bool hasValidChoice() const;

    void accept() override;

    // Runs the dialog modally for the port; true when accepted.
    static bool execute(TComPort &port, QWidget *parent = nullptr);

    // Test hook: execute() hands the dialog to the hook instead of running
    // it; the hook returns the dialog's result. An empty hook withdraws it.
    using Answer = std::function<int(TComSetupDialog &)>;
    static void setTestAnswer(Answer answer);

private:
    TComPort &m_port;
    QComboBox *m_portName;
    QComboBox *m_baudRate;
    QComboBox *m_dataBits;
    QComboBox *m_stopBits;
    QComboBox *m_parity;
    QComboBox *m_flowControl;
};

} // namespace pcr1
