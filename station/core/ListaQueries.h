#pragma once

#include <QString>

// The statements behind the station's lists: lookup fields, the grid of
// generated sequences and the tests of what the plant has registered.
namespace pcr1::consultas
{

// Whether the traceability service is registered.
extern const QString Q_TestaMetodo;
// The breeds, for the breed field.
extern const QString CDS_Raca;
// The motives the operator may mark on the line.
extern const QString Q_MotivoDesclassificacao;
// The genders of the lot's purchase (or any, where the plant allows),
// of the animal's sex or of both ('X').
extern const QString CDS_Genero;
// The receiving stamps of the trucks that brought the lot's cattle.
extern const QString CDS_Carimbo;
// Carcass typifications in use.
extern const QString CDS_Tipificacao;
// Carcass qualities.
extern const QString CDS_Qualidade;
// The day's slaughter records of the company, newest first.
extern const QString Q_SequenciaGerada;
// The printer graphics packages of a label layout.
extern const QString Q_Grf;

} // namespace pcr1::consultas
