// The slaughter sequence the next animal gets.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Statement.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"
#include "station/LoteQueries.h"

#include <QLabel>

namespace pcr1
{

using zanto::db::ParamType;
using zanto::db::Statement;

void TF_PontoControleRastreabilidade1::ProximaSequencia()
{
    zanto::db::Connection &connection = globalLibrary().DBXConnection;
    TRegistroAbate &r = RegistroAbate;
    const bool porEmpresa = Valor::igual(Parametros.tipo_sequencia_abate, QStringLiteral("E"));

    if (Valor::verdadeiro(Parametros.buscaSequenciaRastreabilidade) && porEmpresa) {
        // Within the lot: the lot's own highest sequence goes on, whatever
        // numbers other lots used meanwhile; a lot without records starts
        // at the start of its range in the day's schedule.
        Statement q(connection, consultas::Q_SeqLote);
        q.bindDateTime(QStringLiteral("DATA"), dataAbate());
        q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), Valor::numero(Parametros.defaultCompany));
        q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float,
               r.idLoteAbate.isNull() ? QVariant() : QVariant(Valor::numero(r.idLoteAbate)));
        q.open();
        const qint64 lida = Valor::inteiro(q.field(QStringLiteral("SEQ_LIDA_LOTE")));
        // A lot missing from the day's orders gives 0; the confirmation
        // computes the sequence again.
        r.sequenciaAbate =
            qint32(lida != 0 ? lida + 1 : Valor::inteiro(q.field(QStringLiteral("MINIMA_SEQ"))));
    } else {
        Statement q(connection, consultas::Q_SeqGlobal);
        q.bindDateTime(QStringLiteral("DATA"), dataAbate());
        q.bindFloat(QStringLiteral("CODIGO_EMPRESA"),
                    porEmpresa ? Valor::numero(Parametros.defaultCompany) : 0.0);
        q.open();
        r.sequenciaAbate = q.eof() ? 1 : qint32(Valor::inteiro(q.field(0)) + 1);
    }

    // Plants so configured read no ear tag: the sequence stands in for it.
    if (Valor::igual(U_ZANTO7::configuracao(connection, QStringLiteral("codigo_pais_empresa")),
                     QStringLiteral("5860")))
        r.numeroBrinco = Valor::texto(r.sequenciaAbate);

    lblDescricaoSeqAbate->setText(Valor::texto(r.sequenciaAbate));
}

} // namespace pcr1
