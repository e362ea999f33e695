#pragma once

#include <QString>

// The statements of the day report, one per table. All take :DATA (the
// slaughter date), :EMPRESA and :NUMERO_LOTE (null for every lot of the
// day); the lots are the company's lots scheduled for the date.
namespace pcr1::consultas
{

// Per lot: heads in its pens, registered, remaining, and by classification.
extern const QString Q_RelatorioLotes;
// Anomalies of the day's records by lot, motive and control point.
extern const QString Q_RelatorioAnomalias;
// Animal documents of the lot's transit documents with no record yet.
extern const QString Q_RelatorioDocumentosPendentes;
// Records whose ear tag matched no document of their lot.
extern const QString Q_RelatorioSemDocumento;
// Badges read for more than one record.
extern const QString Q_RelatorioCrachasRepetidos;
// Sequences whose report to the traceability service failed in every
// attempt logged since the slaughter date.
extern const QString Q_RelatorioFalhasServico;
// The day's totals of the tables above.
extern const QString Q_RelatorioTotal;

} // namespace pcr1::consultas
