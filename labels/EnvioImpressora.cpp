/*
 * Sends label output to printer ports. Each function resolves a port name through the
 * workstation's map, opens a PortaImpressora, writes to it and closes it. enviaTextoImpressora
 * writes one UTF-8 block and turns any failure into the operator's ErroEtiqueta. EscritorLinhas
 * keeps one port open across calls, so a column label goes out line by line in the locale's
 * encoding. enviaArquivoGrafico sends a graphics file, with "PRN" resolved as TSPRN.
 */
#include "labels/EnvioImpressora.h"

#include "labels/ErroEtiqueta.h"
#include "labels/LabelsLogging.h"

#include <QStringEncoder>

#include <langinfo.h>

namespace pcr1::labels
{

namespace
{

const QByteArray kFimLinha("\r\n");

} // namespace

void enviaTextoImpressora(const QString &texto, const QString &porta, const MapaPortas &mapa)
{
    // A text of only whitespace, such as "  \n", returns before any port is resolved, so a blank
    // template never opens the device.
    if (texto.trimmed().isEmpty())
        return;
    try {
        auto saida = abrePorta(resolvePorta(porta, mapa));
        try {
            saida->escreve(texto.toUtf8() + kFimLinha);
        } catch (...) {
            try {
                saida->fecha();
            } catch (const std::exception &) {
                // The write's failure is the one to report.
            }
            throw;
        }
        saida->fecha();
    } catch (const std::exception &e) {
        qCWarning(lcLabels) << "The label could not be sent to port" << porta << ":" << e.what();
        throw ErroEtiqueta(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                           QStringLiteral(" da impressora !"));
    }
}

QByteArray codificacaoLocal()
{
    const QByteArray nome(nl_langinfo(CODESET));
    if (nome.isEmpty() || nome == "ANSI_X3.4-1968" || nome == "ASCII" || nome == "US-ASCII")
        return QByteArrayLiteral("UTF-8");
    return nome;
}

EscritorLinhas::EscritorLinhas(const QString &porta, const MapaPortas &mapa, const QByteArray &codificacao)
    : m_nome(porta), m_mapa(mapa), m_codificacao(codificacao)
{
}

EscritorLinhas::~EscritorLinhas() = default;

void EscritorLinhas::abre()
{
    // Resetting first destroys any port already held, which closes it without raising, before the
    // same device is opened again.
    m_porta.reset();
    m_porta = abrePorta(resolvePorta(m_nome, m_mapa));
}

void EscritorLinhas::escreveLinha(const QString &linha)
{
    if (!m_porta)
        throw ErroEntradaSaida(QStringLiteral("A porta %1 não está aberta.").arg(m_nome));
    // An encoder is built for each line from the stored name. A codeset name Qt does not recognise
    // falls back to UTF-8 instead of failing.
    QStringEncoder codificador(m_codificacao.constData());
    if (!codificador.isValid())
        codificador = QStringEncoder(QStringConverter::Utf8);
    const QByteArray bytes = codificador.encode(linha);
    m_porta->escreve(bytes + kFimLinha);
}

void EscritorLinhas::fecha()
{
    if (!m_porta)
        return;
    // The port is moved out before closing, so the writer counts as closed even when fecha throws,
    // and a later fecha or the destructor does not close it twice.
    const auto porta = std::move(m_porta);
    porta->fecha();
}

bool enviaArquivoGrafico(const QString &texto, const QString &porta, const MapaPortas &mapa)
{
    std::unique_ptr<PortaImpressora> saida;
    try {
        saida = abrePorta(resolvePorta(porta, mapa, UsoPorta::Grafico));
    } catch (const ErroEtiqueta &e) {
        qCWarning(lcLabels) << "The graphics port" << porta << "could not be opened:" << e.message();
        return false;
    }
    // Only the opening is guarded. Write and close failures propagate as ErroEntradaSaida.
    saida->escreve(texto.toUtf8());
    saida->fecha();
    return true;
}

} // namespace pcr1::labels
