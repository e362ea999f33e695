#include "station/turno/Turno.h"

#include "db/Statement.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "station/U_PontoControleRastreabilidade1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include <QSet>

#include <algorithm>

namespace pcr1
{

namespace
{

// Keeps the station running (its port, its timers, its painting) for up to
// `ms`, or until `pronto` says so.
void processaDurante(qint64 ms, const std::function<bool()> &pronto = {})
{
    QElapsedTimer espera;
    espera.start();
    while (!(pronto && pronto()) && espera.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

} // namespace

QStringList TTurno::leCodigos(const QString &texto)
{
    QStringList codigos;
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        const QString c = linha.trimmed();
        if (!c.isEmpty() && !c.startsWith(QLatin1Char('#')))
            codigos << c;
    }
    return codigos;
}

TTurno::~TTurno() = default;

bool TTurno::usaDispositivo(const QString &caminho)
{
    auto dispositivo = std::make_unique<QFile>(caminho);
    if (!dispositivo->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    m_dispositivo = std::move(dispositivo);
    QObject::connect(m_estacao.ComDataPacket, &TComDataPacket::packet, m_dispositivo.get(),
                     [this] { ++m_pacotes; });
    return true;
}

void TTurno::le(const QString &codigo)
{
    // As the barcode reader's port delivers it: between the configured
    // start and end strings, or as one burst without them.
    TComDataPacket &pacote = *m_estacao.ComDataPacket;
    const QByteArray inicio = pacote.startString().toLocal8Bit();
    QByteArray fim = pacote.stopString().toLocal8Bit();
    if (fim.isEmpty()) {
        pacote.setStopString(QStringLiteral("\r"));
        fim = "\r";
    }
    const QByteArray bytes = inicio + codigo.toLocal8Bit() + fim;
    if (!m_dispositivo) {
        pacote.feed(bytes);
        QCoreApplication::processEvents();
        return;
    }
    // Through the serial line: the station takes the packet when its port
    // delivers it; a code lost on the line is given up after 10 s.
    const int esperado = m_pacotes + 1;
    m_dispositivo->write(bytes);
    processaDurante(10000, [&] { return m_pacotes >= esperado; });
}

void TTurno::aguardaLote(qint64 lote)
{
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        le(QStringLiteral("F3"));
        if (Valor::inteiro(m_estacao.RegistroAbate.idLoteAbate) == lote || espera.elapsed() > 30000)
            return;
        processaDurante(5);
    }
}

void TTurno::executa(const QStringList &codigos, const std::function<void(int, int)> &progresso)
{
    QElapsedTimer relogio;
    bool emAnimal = false;
    int inicioAnimal = 0;
    const int total = int(codigos.count(QStringLiteral("900000")));
    const auto falhouServico = [this] {
        return m_estacao.lblMensagem->text() ==
               QStringLiteral("Falha na Integração Ecotrace - Correlacionamento");
    };
    for (int i = 0; i < codigos.size(); ++i) {
        const QString &c = codigos[i];
        if (c.startsWith(kAguardaLote)) {
            aguardaLote(c.mid(kAguardaLote.size()).toLongLong());
            continue;
        }
        if (!emAnimal && c != QLatin1String("F3")) {
            relogio.start();
            emAnimal = true;
            inicioAnimal = i;
        }
        const qint64 antes = relogio.isValid() ? relogio.nsecsElapsed() : 0;
        le(c);
        if (c == QLatin1String("900000")) {
            qint64 inicioConfirmacao = antes;
            // The station may go back to the ear tag after a failure, so
            // the operator reads the whole animal again.
            for (int vez = 0; vez < m_repeticoes && falhouServico(); ++vez) {
                processaDurante(m_pausaMs);
                for (int k = inicioAnimal; k < i; ++k)
                    le(codigos[k]);
                inicioConfirmacao = relogio.nsecsElapsed();
                le(c);
            }
            const QString mensagem = m_estacao.lblMensagem->text();
            const qint64 agora = relogio.nsecsElapsed();
            m_animais.push_back({double(agora) / 1e6, double(agora - inicioConfirmacao) / 1e6,
                                 mensagem == QLatin1String("CONFIRMADO!"), mensagem});
            emAnimal = false;
            if (progresso)
                progresso(int(m_animais.size()), total);
        }
    }
}

QStringList geraCodigos(zanto::db::Connection &c, const TF_PontoControleRastreabilidade1 &estacao,
                        int animais, int parte, int partes)
{
    using zanto::db::ParamType;
    using zanto::db::Statement;
    const TParametros &p = estacao.Parametros;
    const bool cracha = Valor::igual(p.pontoLeituraCracha, 1) &&
                        Valor::igual(p.metodoIdentificaAnimalAbate, QStringLiteral("C"));
    Statement racas(
        c, QStringLiteral("SELECT MIN(R.CODIGO_RACA) FROM ZANTO_PEC.RACA R WHERE NVL(R.ATIVO, 1) = 1"));
    racas.open();
    const QString raca = Valor::texto(racas.field(0));

    // The day's lots in the schedule's order, the heads their pens still
    // hold and what an animal without a tag is read as.
    Statement lotes(
        c, QStringLiteral(
               "SELECT L.ID_LOTE_ABATE, (SELECT SUM(LC.QUANTIDADE) FROM ZANTO_PEC.LOTE_ABATE_CURRAL LC "
               "WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) - (SELECT COUNT(*) FROM "
               "ZANTO_PEC.REGISTRO_ABATE RL WHERE RL.ID_LOTE_ABATE = L.ID_LOTE_ABATE) VAGAS, "
               "NVL((SELECT MIN(V.IDENTIFICACAO_SIGLA) FROM ZANTO_PEC.V_SIGLA_IDENT_RASTREABILIDADE V "
               "WHERE V.ID_DESTINO_PROCEDENCIA = L.ID_DESTINO_ABATE AND V.SIGLA = 'NR'), 'NR') NR "
               "FROM ZANTO_PEC.LOTE_ABATE L "
               "JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
               "WHERE L.DATA = :DATA AND O.CODIGO_EMPRESA = :EMPRESA ORDER BY L.SEQUENCIA"));
    lotes.bindDateTime(QStringLiteral("DATA"), estacao.dataAbate());
    lotes.bind(QStringLiteral("EMPRESA"), ParamType::Float, p.defaultCompany);
    lotes.open();

    QStringList codigos;
    QSet<QString> lidos;
    int n = 0;     // this station's animals
    int linha = 0; // the line's animals, of every station
    const auto animal = [&](const QString &numero, bool sexo, bool idade, bool comRaca) {
        if (linha++ % partes != parte)
            return;
        codigos << QStringLiteral("F2") << numero;
        // What the document lacks, the operator enters from the printed
        // codes: a male, the third age band, the first breed.
        if (sexo)
            codigos << QStringLiteral("S1");
        if (idade)
            codigos << QStringLiteral("I3");
        if (comRaca && !raca.isEmpty())
            codigos << QStringLiteral("R") + raca;
        if (cracha)
            codigos << QStringLiteral("CB%1").arg(linha, 6, 10, QLatin1Char('0'));
        codigos << QStringLiteral("900000");
        ++n;
    };
    for (; !lotes.eof() && n < animais; lotes.next()) {
        qint64 vagas = Valor::inteiro(lotes.field(1));
        if (vagas <= 0)
            continue;
        // The schedule's lot is the one that holds the next sequence. Where
        // other stations share the line, this one waits for them to finish
        // the lots before, as an operator waits for the next lot's cattle.
        if (partes > 1)
            codigos << TTurno::kAguardaLote + QString::number(Valor::inteiro(lotes.field(0)));
        codigos << QStringLiteral("F3");
        Statement q(
            c,
            QStringLiteral(
                "SELECT D.NUMERO_DIA, D.SEXO, CASE WHEN D.IDADE_MESES IS NULL AND D.DATA_NASCIMENTO IS "
                "NULL THEN NULL ELSE 1 END IDADE, D.ID_RACA FROM ZANTO_PEC.DIA D "
                "JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
                "WHERE G.ID_RECEBIMENTO_GADO IN (SELECT I.ID_RECEBIMENTO_GADO "
                "FROM ZANTO_PEC.LOTE_ABATE_CURRAL C JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
                "ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO WHERE C.ID_LOTE_ABATE = :LOTE) "
                "AND NOT EXISTS (SELECT 1 FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_DIA = D.ID_DIA) "
                "ORDER BY D.ID_DIA"));
        q.bind(QStringLiteral("LOTE"), ParamType::Float, lotes.field(0));
        q.open();
        for (; !q.eof() && vagas > 0 && n < animais; q.next()) {
            const QString numero = Valor::texto(q.field(0));
            // A reception may feed several lots: a document is read once.
            if (lidos.contains(numero))
                continue;
            lidos.insert(numero);
            --vagas;
            // A number stored with 16 digits and a leading zero is read as
            // its 15 digits, which find no document.
            const bool semDocumento = numero.size() == 16 && numero.startsWith(QLatin1Char('0'));
            animal(numero, semDocumento || q.field(1).isNull(), semDocumento || q.field(2).isNull(),
                   semDocumento || q.field(3).isNull());
        }
        // Animals without a document fill the lot's pens.
        for (; vagas > 0 && n < animais; --vagas)
            animal(Valor::texto(lotes.field(2)), true, true, true);
    }
    return codigos;
}

std::pair<double, double> percentis(std::vector<double> ms)
{
    if (ms.empty())
        return {0, 0};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

} // namespace pcr1
