#include "labels/ErroEtiqueta.h"
#include "labels/PortaImpressora.h"

#include <QFile>

namespace pcr1::labels
{

namespace
{

// A file, or a device such as a USB or serial printer, written unbuffered
// so that each write reaches the device.
class PortaArquivo final : public PortaImpressora
{
public:
    explicit PortaArquivo(const QString &caminho) : m_arquivo(caminho)
    {
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            falha();
    }

    void escreve(QByteArrayView dados) override
    {
        if (!m_arquivo.isOpen())
            throw ErroEntradaSaida(QStringLiteral("A porta %1 não está aberta.").arg(m_arquivo.fileName()));
        if (m_arquivo.write(dados.data(), dados.size()) != dados.size())
            falha();
    }

    void fecha() override
    {
        if (!m_arquivo.isOpen())
            return;
        const bool gravou = m_arquivo.flush();
        m_arquivo.close();
        if (!gravou || m_arquivo.error() != QFileDevice::NoError)
            falha();
    }

private:
    [[noreturn]] void falha() { throw ErroEntradaSaida(m_arquivo.errorString()); }

    QFile m_arquivo;
};

} // namespace

std::unique_ptr<PortaImpressora> abrePortaArquivo(const QString &caminho)
{
    return std::make_unique<PortaArquivo>(caminho);
}

} // namespace pcr1::labels
