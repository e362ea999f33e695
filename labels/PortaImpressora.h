#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>

namespace pcr1::labels
{

// What the workstation's printer port names stand for, by the name in upper
// case: a file or device path, "tcp://HOST[:PORT]" for a network printer,
// "cups:" for the default CUPS destination or "cups:QUEUE" for a named
// one. Filled by the caller from the module's configuration; a name that is
// not in it falls back on mapaPortasPadrao(), then on itself as a path.
using MapaPortas = QHash<QString, QString>;

// TSPRN: the default CUPS destination. LPT1-LPT4: /dev/usb/lp0-lp3 (USB
// label printers). PRN: /dev/usb/lp0, as PRN is LPT1. COM1-COM4:
// /dev/ttyS0-ttyS3.
const MapaPortas &mapaPortasPadrao();

// Raw TCP printers listen here unless the address names another port.
inline constexpr quint16 kPortaTcpPadrao = 9100;
// A network printer that does not answer within this time is a port error,
// so the station does not hang on a printer that is switched off.
inline constexpr int kTempoConexaoTcpMs = 3000;
// Each write and the final flush to a network printer wait this long.
inline constexpr int kTempoEscritaTcpMs = 5000;

// Graphics files treat "PRN" as the workstation's printer, as "TSPRN";
// labels send "PRN" to its device.
enum class UsoPorta { Etiqueta, Grafico };

struct DestinoPorta {
    enum class Tipo { Arquivo, Cups, Tcp };
    Tipo tipo = Tipo::Arquivo;
    // The path; the CUPS queue (empty: the default destination); the host.
    QString alvo;
    quint16 portaTcp = kPortaTcpPadrao;
};

// Throws ErroEntradaSaida for an empty name and for a malformed tcp:// address.
DestinoPorta resolvePorta(const QString &nome, const MapaPortas &mapa, UsoPorta uso = UsoPorta::Etiqueta);

// One opening of a printer port: a file or device created or emptied, one
// raw CUPS job, or one TCP connection. Every failure is an ErroEntradaSaida
// with the system's message. Destroying an open port closes it without
// raising (a CUPS job not closed is cancelled, not printed).
class PortaImpressora
{
public:
    virtual ~PortaImpressora() = default;
    PortaImpressora(const PortaImpressora &) = delete;
    PortaImpressora &operator=(const PortaImpressora &) = delete;

    virtual void escreve(QByteArrayView dados) = 0;
    // Flushes and closes; nothing more may be written.
    virtual void fecha() = 0;

protected:
    PortaImpressora() = default;
};

std::unique_ptr<PortaImpressora> abrePorta(const DestinoPorta &destino);

// The back ends, one file each.
std::unique_ptr<PortaImpressora> abrePortaArquivo(const QString &caminho);
std::unique_ptr<PortaImpressora> abrePortaCups(const QString &fila);
std::unique_ptr<PortaImpressora> abrePortaTcp(const QString &host, quint16 porta);

} // namespace pcr1::labels
