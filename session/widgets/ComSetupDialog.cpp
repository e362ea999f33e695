/*
 * Builds a form of combo boxes from a port's current settings and, on acceptance, writes the
 * edited settings back to the same port. chosenSettings starts from the port's own settings and
 * overwrites them with the fields, so anything the form does not show is kept. execute runs the
 * dialog modally unless a test hook is set; the hook lives in a function-local static, and when it
 * is set the hook decides the result.
 */
#include "session/widgets/ComSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>

#include <utility>

namespace pcr1
{

namespace
{

// One hook for the whole process; an empty function means no hook.
TComSetupDialog::Answer &testAnswer()
{
    static TComSetupDialog::Answer answer;
    return answer;
}

QComboBox *addCombo(QFormLayout *form, const QString &label, const QString &name)
{
    auto *combo = new QComboBox(form->parentWidget());
    combo->setObjectName(name);
    form->addRow(label, combo);
    return combo;
}

void select(QComboBox *combo, int value)
{
    // A value missing from the list falls back to the first entry: findData gives -1, which is
    // raised to 0, so an unknown data-bits value shows as 5.
    combo->setCurrentIndex(qMax(0, combo->findData(value)));
}

} // namespace

TComSetupDialog::TComSetupDialog(TComPort &port, QWidget *parent) : QDialog(parent), m_port(port)
{
    setObjectName(QStringLiteral("ComSetupDialog"));
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    auto *form = new QFormLayout(this);

    m_portName = addCombo(form, QStringLiteral("Porta:"), QStringLiteral("cbPorta"));
    m_portName->setEditable(true);
    // The port's current name comes first, then each system port not yet listed, so the present
    // choice is index 0 and appears only once.
    QStringList names{port.port()};
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (!names.contains(info.systemLocation()))
            names << info.systemLocation();
    }
    m_portName->addItems(names);
    m_portName->setCurrentIndex(0);

    m_baudRate = addCombo(form, QStringLiteral("Velocidade (bps):"), QStringLiteral("cbVelocidade"));
    m_baudRate->setEditable(true);
    // The list is editable and the validator admits 1 to 4,000,000, so a non-standard rate can be
    // typed.
    m_baudRate->setValidator(new QIntValidator(1, 4'000'000, m_baudRate));
    for (qint32 rate : TComPort::standardBaudRates())
        m_baudRate->addItem(QString::number(rate));
    // Set by text rather than by item, so the port's rate shows even when it is not one of the
    // standard rates.
    m_baudRate->setCurrentText(QString::number(port.baudRate()));

    m_dataBits = addCombo(form, QStringLiteral("Bits de dados:"), QStringLiteral("cbBitsDados"));
    for (int bits = 5; bits <= 8; ++bits)
        m_dataBits->addItem(QString::number(bits), bits);
    select(m_dataBits, port.dataBits());

    m_stopBits = addCombo(form, QStringLiteral("Bits de parada:"), QStringLiteral("cbBitsParada"));
    for (QSerialPort::StopBits bits :
         {QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop})
        m_stopBits->addItem(TComPort::stopBitsText(bits), bits);
    select(m_stopBits, port.stopBits());

    m_parity = addCombo(form, QStringLiteral("Paridade:"), QStringLiteral("cbParidade"));
    m_parity->addItem(QStringLiteral("Nenhuma"), QSerialPort::NoParity);
    m_parity->addItem(QStringLiteral("Ímpar"), QSerialPort::OddParity);
    m_parity->addItem(QStringLiteral("Par"), QSerialPort::EvenParity);
    m_parity->addItem(QStringLiteral("Marca"), QSerialPort::MarkParity);
    m_parity->addItem(QStringLiteral("Espaço"), QSerialPort::SpaceParity);
    select(m_parity, port.parity());

    m_flowControl = addCombo(form, QStringLiteral("Controle de fluxo:"), QStringLiteral("cbControleFluxo"));
    m_flowControl->addItem(QStringLiteral("Nenhum"), QSerialPort::NoFlowControl);
    m_flowControl->addItem(QStringLiteral("Hardware"), QSerialPort::HardwareControl);
    m_flowControl->addItem(QStringLiteral("Software"), QSerialPort::SoftwareControl);
    select(m_flowControl, port.flowControl());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TComSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TComSetupDialog::reject);
    form->addRow(buttons);
}

ComPortSettings TComSetupDialog::chosenSettings() const
{
    ComPortSettings s = m_port.settings();
    // A blank port name or an unreadable baud rate keeps the port's value; accept refuses both
    // cases before the settings are applied.
    if (const QString name = m_portName->currentText().trimmed(); !name.isEmpty())
        s.port = name;
    bool ok = false;
    if (const int rate = m_baudRate->currentText().toInt(&ok); ok && rate > 0)
        s.baudRate = rate;
    s.dataBits = QSerialPort::DataBits(m_dataBits->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(m_stopBits->currentData().toInt());
    s.parity = QSerialPort::Parity(m_parity->currentData().toInt());
    s.flowControl = QSerialPort::FlowControl(m_flowControl->currentData().toInt());
    return s;
}

bool TComSetupDialog::hasValidChoice() const
{
    bool ok = false;
    const int rate = m_baudRate->currentText().toInt(&ok);
    return ok && rate > 0 && !m_portName->currentText().trimmed().isEmpty();
}

void TComSetupDialog::accept()
{
    if (!hasValidChoice()) {
        (m_portName->currentText().trimmed().isEmpty() ? m_portName : m_baudRate)->setFocus();
        return;
    }
    m_port.setSettings(chosenSettings());
    QDialog::accept();
}

bool TComSetupDialog::execute(TComPort &port, QWidget *parent)
{
    TComSetupDialog dialog(port, parent);
    // With a hook set, the dialog is built but never shown; the hook's return value is compared
    // with Accepted.
    if (const Answer &answer = testAnswer())
        return answer(dialog) == QDialog::Accepted;
    return dialog.exec() == QDialog::Accepted;
}

void TComSetupDialog::setTestAnswer(Answer answer)
{
    testAnswer() = std::move(answer);
}

} // namespace pcr1
