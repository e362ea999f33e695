#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QFile>

#include <functional>
#include <memory>
#include <vector>

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

class TF_PontoControleRastreabilidade1;

// A shift driven by a list of reader codes: each code goes through the
// station's barcode reader path (its packet splitter) as a serial reader's
// packet would, and each animal's time runs from its first code to the
// confirmation's verdict.
class TTurno
{
public:
    struct Animal {
        double ms = 0;            // from its first code to the verdict
        double msConfirmacao = 0; // "900000" alone: the confirmation
        bool confirmado = false;
        QString mensagem; // the station's message at the verdict
    };

    explicit TTurno(TF_PontoControleRastreabilidade1 &estacao) : m_estacao(estacao) {}
    ~TTurno();

    // Codes go to the far end of the reader's serial line (a pseudo-
    // terminal's device side, as socat makes them) instead of straight into
    // the station's packet splitter; each waits until the station took it.
    // False when the device cannot be opened.
    bool usaDispositivo(const QString &caminho);

    // When the traceability service could not be reached, the operator
    // reads and confirms the same animal again, up to `vezes` times, after
    // `pausaMs`. The animal's time then includes the waits.
    void confirmaDeNovo(int vezes, int pausaMs = 500)
    {
        m_repeticoes = vezes;
        m_pausaMs = pausaMs;
    }

    // Not a reader code: "wait until the schedule gives the lot" (its key
    // follows), pressing F3 again until it does or 30 s have passed.
    static inline const QString kAguardaLote = QStringLiteral("@aguarda-lote ");

    // Codes one per line; blank lines and lines starting with "#" skipped.
    static QStringList leCodigos(const QString &texto);

    // Runs the codes; "900000" ends an animal. progresso(animals done, of).
    void executa(const QStringList &codigos, const std::function<void(int, int)> &progresso = {});

    const std::vector<Animal> &animais() const { return m_animais; }

private:
    void le(const QString &codigo);
    void aguardaLote(qint64 lote);

    std::unique_ptr<QFile> m_dispositivo;
    int m_pacotes = 0;
    int m_repeticoes = 0;
    int m_pausaMs = 500;

    TF_PontoControleRastreabilidade1 &m_estacao;
    std::vector<Animal> m_animais;
};

// The codes of a shift over the day's scheduled lots: "F3" for the lot of
// the schedule, then per animal not yet slaughtered its ear tag, a badge
// where the station reads one, and "900000"; at most `animais` animals.
// With `partes` stations on the same line, this one (`parte`, from 0)
// takes every `partes`-th animal of each lot, starting at its own.
QStringList geraCodigos(zanto::db::Connection &c, const TF_PontoControleRastreabilidade1 &estacao,
                        int animais, int parte = 0, int partes = 1);

// The median and the 99th percentile of the times, in milliseconds.
std::pair<double, double> percentis(std::vector<double> ms);

} // namespace pcr1
