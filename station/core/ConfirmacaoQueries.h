#pragma once

#include <QString>

// The confirmation's statements: the gender's checks, the repeated
// document, the slaughter record's insert and the anomaly history writer.
namespace pcr1::consultas
{

// A weighing class of :CODIGO_EMPRESA for the gender :ID_ESPECIE_GADO.
extern const QString Q_ClassificacaoPesagem;
// The gender's sex.
extern const QString Q_SexoEspecie;
// A record of :DATA_ABATE with the document :ID_DIA, its sequence in three
// characters.
extern const QString Q_DocumentoRegistrado;
// The lot's records, read again inside the confirmation's transaction.
extern const QString Q_AbatidosLote;
// The slaughter record, every column bound.
extern const QString Q_InsereRegistroAbate;
// One anomaly history row, written only when the record has none for the
// motive at the control point (a null point is "CAL").
extern const QString Q_AuxiliarUpd;

} // namespace pcr1::consultas
