#include "labels/ErroEtiqueta.h"
#include "labels/PortaImpressora.h"

#include <QTcpSocket>

namespace pcr1::labels
{

namespace
{

// Raw text to a network label printer (the port 9100 protocol): the
// printer reads the connection's bytes and answers nothing. Blocking with
// time limits; the station has no event loop to spare while it prints.
class PortaTcp final : public PortaImpressora
{
public:
    PortaTcp(const QString &host, quint16 porta)
    {
        m_socket.connectToHost(host, porta, QIODevice::WriteOnly);
        if (!m_socket.waitForConnected(kTempoConexaoTcpMs))
            falha();
    }

    ~PortaTcp() override { m_socket.abort(); }

    void escreve(QByteArrayView dados) override
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            falha();
        if (m_socket.write(dados.data(), dados.size()) != dados.size())
            falha();
        esvazia();
    }

    void fecha() override
    {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            return;
        esvazia();
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState &&
            !m_socket.waitForDisconnected(kTempoEscritaTcpMs))
            falha();
    }

private:
    // Waits until the socket has handed every byte to the system.
    void esvazia()
    {
        while (m_socket.bytesToWrite() > 0) {
            if (!m_socket.waitForBytesWritten(kTempoEscritaTcpMs))
                falha();
        }
    }

    [[noreturn]] void falha()
    {
        const QString erro = m_socket.errorString();
        m_socket.abort();
        throw ErroEntradaSaida(erro);
    }

    QTcpSocket m_socket;
};

} // namespace

std::unique_ptr<PortaImpressora> abrePortaTcp(const QString &host, quint16 porta)
{
    return std::make_unique<PortaTcp>(host, porta);
}

} // namespace pcr1::labels
