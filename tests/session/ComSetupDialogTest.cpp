// The serial port set-up dialog.

#include "session/widgets/ComSetupDialog.h"
#include "session/ComPort.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace pcr1::test
{

namespace
{

// findChild searches the dialog's children by object name and type, and gives nullptr when nothing
// matches, so these names must stay in step with the widget names the dialog sets.
QComboBox *combo(TComSetupDialog &dialog, const char *name)
{
    return dialog.findChild<QComboBox *>(QLatin1String(name));
}

// The settings that choose() selects through the combos when it is given the rate "12345", listed
// in the order port, baud rate, data bits, stop bits, parity and flow control.
const ComPortSettings Chosen{QStringLiteral("/dev/ttyUSB1"),
                             12345,
                             QSerialPort::Data7,
                             QSerialPort::OneAndHalfStop,
                             QSerialPort::MarkParity,
                             QSerialPort::HardwareControl};

// Each combo is set by its visible text, so "7", "1.5", "Marca" and "Hardware" must be the texts
// the dialog lists for Data7, OneAndHalfStop, MarkParity and HardwareControl; the rate is a
// parameter so that invalid rates can be tried.
void choose(TComSetupDialog &dialog, const QString &baudRate)
{
    combo(dialog, "cbPorta")->setCurrentText(Chosen.port);
    combo(dialog, "cbVelocidade")->setCurrentText(baudRate);
    combo(dialog, "cbBitsDados")->setCurrentText(QStringLiteral("7"));
    combo(dialog, "cbBitsParada")->setCurrentText(QStringLiteral("1.5"));
    combo(dialog, "cbParidade")->setCurrentText(QStringLiteral("Marca"));
    combo(dialog, "cbControleFluxo")->setCurrentText(QStringLiteral("Hardware"));
}

} // namespace

TEST(ComSetupDialog, ShowsThePortsSettings)
{
    TComPort port;
    port.setSettings({QStringLiteral("COM2"), 19200, QSerialPort::Data6, QSerialPort::TwoStop,
                      QSerialPort::EvenParity, QSerialPort::SoftwareControl});
    TComSetupDialog dialog(port);
    EXPECT_EQ(combo(dialog, "cbPorta")->currentText(), QStringLiteral("COM2"));
    EXPECT_EQ(combo(dialog, "cbVelocidade")->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(combo(dialog, "cbBitsDados")->currentText(), QStringLiteral("6"));
    EXPECT_EQ(combo(dialog, "cbBitsParada")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(combo(dialog, "cbParidade")->currentText(), QStringLiteral("Par"));
    EXPECT_EQ(combo(dialog, "cbControleFluxo")->currentText(), QStringLiteral("Software"));
    // chosenSettings() reads the combos back, so an unchanged dialog must give exactly the
    // settings it was filled from.
    EXPECT_EQ(dialog.chosenSettings(), port.settings());
}

TEST(ComSetupDialog, AcceptingAppliesTheChoiceAndCancellingDoesNot)
{
    TComPort port;
    {
        TComSetupDialog dialog(port);
        choose(dialog, QStringLiteral("12345"));
        // Cancelling must leave the port with default-constructed settings.
        dialog.reject();
        EXPECT_EQ(port.settings(), ComPortSettings{});
    }
    TComSetupDialog dialog(port);
    choose(dialog, QStringLiteral("12345"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(port.settings(), Chosen);
}

TEST(ComSetupDialog, AnInvalidChoiceKeepsTheDialogOpen)
{
    // An empty rate and "0" are both refused; each pass gets a fresh port and dialog.
    for (const QString &baudRate : {QString(), QStringLiteral("0")}) {
        TComPort port;
        TComSetupDialog dialog(port);
        choose(dialog, baudRate);
        // The dialog is shown first so that isVisible() can tell a refused accept() from one that
        // closed the dialog.
        dialog.open();
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << baudRate.toStdString();
        EXPECT_EQ(port.settings(), ComPortSettings{});
        dialog.reject();
    }
}

TEST(ComSetupDialog, ExecuteAnswersThroughTheTestHook)
{
    TComPort port;
    // The hook receives the dialog that execute() builds; here it picks the settings and accepts,
    // and the result() it returns makes execute() report true.
    TComSetupDialog::setTestAnswer([](TComSetupDialog &dialog) {
        choose(dialog, QStringLiteral("12345"));
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(TComSetupDialog::execute(port));
    // The hook is static, so it is cleared here to keep it from answering dialogs in later tests.
    TComSetupDialog::setTestAnswer({});
    EXPECT_EQ(port.settings(), Chosen);
}

} // namespace pcr1::test
