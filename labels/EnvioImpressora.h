#pragma once

#include "labels/PortaImpressora.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace pcr1::labels
{

// Printer text of a template label: the text in UTF-8 and a line end.
// Nothing is sent for a text that is blank. Whichever step fails (the
// name, opening, writing, closing), the error is an ErroEtiqueta reading
// "Problemas ao abrir conexão com a porta <porta> da impressora !"; the
// cause goes to the log.
void enviaTextoImpressora(const QString &texto, const QString &porta, const MapaPortas &mapa);

// The name of the workstation locale's character encoding (LC_CTYPE). The
// POSIX locale names plain ASCII, which would drop every accent: UTF-8
// stands in for it.
QByteArray codificacaoLocal();

// The lines of a column label, each in the given encoding with a line end.
// Failures are ErroEntradaSaida with the system's message. Destroying an
// open writer closes it without raising.
class EscritorLinhas
{
public:
    EscritorLinhas(const QString &porta, const MapaPortas &mapa,
                   const QByteArray &codificacao = codificacaoLocal());
    ~EscritorLinhas();
    EscritorLinhas(const EscritorLinhas &) = delete;
    EscritorLinhas &operator=(const EscritorLinhas &) = delete;

    void abre();
    void escreveLinha(const QString &linha);
    void fecha();
    bool aberto() const { return m_porta != nullptr; }

private:
    QString m_nome;
    MapaPortas m_mapa;
    QByteArray m_codificacao;
    std::unique_ptr<PortaImpressora> m_porta;
};

// A printer graphics file (GRF): the text in UTF-8 in one piece, without a
// line end. Returns false, raising nothing, when the port cannot be opened
// (the caller tells the operator); errors while writing or closing are
// ErroEntradaSaida.
[[nodiscard]] bool enviaArquivoGrafico(const QString &texto, const QString &porta, const MapaPortas &mapa);

} // namespace pcr1::labels
