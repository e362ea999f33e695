#pragma once

#include <QString>

// The statements of the lot routines. Lot head counts are the sums of the
// lot's pen quantities; the destination a lot is downgraded to comes from
// the enterprise system's anomaly package.
namespace pcr1::consultas
{

// PRG #8447: the lots of a date for the lot search dialog.
extern const QString Q_PesquisaLote;
// The lot whose range of the day's running head totals holds the next
// slaughter sequence.
extern const QString Q_LoteAbateAutomaticoEscala;
// PRG #8445: one lot again, by its key.
extern const QString Q_LoteAbate;
// The sequence within a lot, and the day's sequence.
extern const QString Q_SeqLote;
extern const QString Q_SeqGlobal;
// Head counts of the lot's transit documents.
extern const QString Q_Gta;
extern const QString Q_SiglaRastreabilidade;
extern const QString Q_MotivoDesclassifica;

} // namespace pcr1::consultas
