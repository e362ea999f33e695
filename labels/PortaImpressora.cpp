#include "labels/PortaImpressora.h"

#include "labels/ErroEtiqueta.h"

#include <QUrl>

namespace pcr1::labels
{

namespace
{

MapaPortas construirMapaPadrao()
{
    MapaPortas mapa;
    mapa.insert(QStringLiteral("TSPRN"), QStringLiteral("cups:"));
    mapa.insert(QStringLiteral("PRN"), QStringLiteral("/dev/usb/lp0"));
    for (int n = 1; n <= 4; ++n) {
        // n counts from 1 while the devices count from 0: LPT2 maps to /dev/usb/lp1 and COM3 to
        // /dev/ttyS2.
        mapa.insert(QStringLiteral("LPT%1").arg(n), QStringLiteral("/dev/usb/lp%1").arg(n - 1));
        mapa.insert(QStringLiteral("COM%1").arg(n), QStringLiteral("/dev/ttyS%1").arg(n - 1));
    }
    return mapa;
}

DestinoPorta destinoTcp(const QString &endereco)
{
    const QUrl url(endereco, QUrl::StrictMode);
    const int porta = url.port(kPortaTcpPadrao);
    if (!url.isValid() || url.host().isEmpty() || porta <= 0 || !url.path().isEmpty() || url.hasQuery())
        throw ErroEntradaSaida(QStringLiteral("Endereço de impressora de rede inválido: %1").arg(endereco));
    return {DestinoPorta::Tipo::Tcp, url.host(), quint16(porta)};
}

} // namespace

const MapaPortas &mapaPortasPadrao()
{
    static const MapaPortas mapa = construirMapaPadrao();
    return mapa;
}

DestinoPorta resolvePorta(const QString &nome, const MapaPortas &mapa, UsoPorta uso)
{
    QString chave = nome.trimmed().toUpper();
    if (chave.isEmpty())
        throw ErroEntradaSaida(QStringLiteral("Nenhuma porta de impressora informada."));
    // Example: a graphics file sent to "prn" looks up TSPRN, which is the default CUPS destination
    // unless the caller's map says otherwise.
    if (uso == UsoPorta::Grafico && chave == QLatin1String("PRN"))
        chave = QStringLiteral("TSPRN");
    QString alvo = mapa.value(chave);
    if (alvo.isEmpty())
        alvo = mapaPortasPadrao().value(chave, nome);

    const QLatin1String cups("cups:");
    if (alvo.startsWith(cups, Qt::CaseInsensitive))
        return {DestinoPorta::Tipo::Cups, alvo.mid(cups.size()).trimmed()};
    if (alvo.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive))
        return destinoTcp(alvo.trimmed());
    return {DestinoPorta::Tipo::Arquivo, alvo};
}

std::unique_ptr<PortaImpressora> abrePorta(const DestinoPorta &destino)
{
    switch (destino.tipo) {
    case DestinoPorta::Tipo::Cups:
        return abrePortaCups(destino.alvo);
    case DestinoPorta::Tipo::Tcp:
        return abrePortaTcp(destino.alvo, destino.portaTcp);
    case DestinoPorta::Tipo::Arquivo:
        break;
    }
    return abrePortaArquivo(destino.alvo);
}

} // namespace pcr1::labels
