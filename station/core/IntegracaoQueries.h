#pragma once

#include <QString>

// The station's report of each confirmed animal to the traceability service.
namespace pcr1::consultas
{

// The correlation row of the record :ID_REGISTRO_ABATE of the lot
// :ID_LOTE_ABATE_1 (= :ID_LOTE_ABATE_2): producer's documents and invoices,
// the lot's number, the record's sequence and the last sequence the lot's
// heads will reach. Read inside the confirmation's transaction, so the new
// record is part of it.
extern const QString Q_Correlacionamento;

} // namespace pcr1::consultas
