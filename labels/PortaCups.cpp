/*
 * Prints raw bytes through CUPS. The constructor picks the named or default queue, creates a job
 * and starts its single raw document. escreve streams bytes into that request, and fecha finishes
 * the document. m_job holds the open state: zero means no job, and the destructor cancels any job
 * still nonzero, so an unfinished label is not printed.
 */
#include "labels/ErroEtiqueta.h"
#include "labels/LabelsLogging.h"
#include "labels/PortaImpressora.h"

#include <cups/cups.h>

namespace pcr1::labels
{

namespace
{

QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// One raw job on a CUPS destination: the label printer gets the bytes as
// they are, as on a port. The job is created when the port opens and
// completed when it closes; a job left open is cancelled.
class PortaCups final : public PortaImpressora
{
public:
    explicit PortaCups(const QString &fila)
    {
        if (fila.isEmpty()) {
            // With no queue name, the default destination is used. Having no default is an error
            // that quotes CUPS' last message.
            const char *padrao = cupsGetDefault2(CUPS_HTTP_DEFAULT);
            if (!padrao)
                throw ErroEntradaSaida(QStringLiteral("Nenhuma impressora padrão definida na estação (%1).")
                                           .arg(ultimoErroCups()));
            // The queue name is kept because every later call, the cancel included, names the
            // destination again.
            m_fila = QByteArray(padrao);
        } else {
            m_fila = fila.toUtf8();
        }
        m_job = cupsCreateJob(CUPS_HTTP_DEFAULT, m_fila.constData(), "Etiqueta", 0, nullptr);
        if (m_job == 0)
            throw ErroEntradaSaida(ultimoErroCups());
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_fila.constData(), m_job, "Etiqueta", CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            // The error text is read before cancela, because the cancel makes another CUPS call
            // that can replace the last error.
            const QString erro = ultimoErroCups();
            cancela();
            throw ErroEntradaSaida(erro);
        }
    }

    ~PortaCups() override
    {
        if (m_job != 0)
            cancela();
    }

    void escreve(QByteArrayView dados) override
    {
        if (m_job == 0)
            throw ErroEntradaSaida(
                QStringLiteral("A impressora %1 não está aberta.").arg(QString::fromUtf8(m_fila)));
        // An empty write returns without calling CUPS.
        if (dados.isEmpty())
            return;
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.data(), size_t(dados.size())) !=
            HTTP_STATUS_CONTINUE)
            throw ErroEntradaSaida(ultimoErroCups());
    }

    void fecha() override
    {
        if (m_job == 0)
            return;
        const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_fila.constData());
        // m_job is cleared before the status check, so after a failed finish the port counts as
        // closed and the destructor does not cancel the job.
        m_job = 0;
        // Any status below the redirection range, informational ones included, counts as a
        // finished document.
        if (status >= IPP_STATUS_REDIRECTION_OTHER_SITE)
            throw ErroEntradaSaida(ultimoErroCups());
    }

private:
    // A failed cancel is only logged, so the destructor never throws.
    void cancela() noexcept
    {
        if (cupsCancelJob2(CUPS_HTTP_DEFAULT, m_fila.constData(), m_job, 0) != IPP_STATUS_OK)
            qCWarning(lcLabels) << "The print job" << m_job << "could not be cancelled:" << ultimoErroCups();
        m_job = 0;
    }

    QByteArray m_fila;
    int m_job = 0;
};

} // namespace

std::unique_ptr<PortaImpressora> abrePortaCups(const QString &fila)
{
    return std::make_unique<PortaCups>(fila);
}

} // namespace pcr1::labels
