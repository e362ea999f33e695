#pragma once

#include <QString>

// The statements of the animal's identification: ear-tag documents by
// their full or short number, repeats, pre-slaughter anomalies, the pen
// registration, badges and RFID tags. Short numbers are looked up on their
// indexed columns (SISBOV, SISBOV14), never by cutting every number.
namespace pcr1::consultas
{

// Unslaughtered documents of any date whose short number is :SISBOV, the
// newest slaughter date first; one row, with QTDE_DATA the number of them
// that share that date.
extern const QString Q_14Digitos;
// Unslaughtered documents of the company's purchases slaughtered on
// :DATA_ABATE whose short number is :SISBOV; one row, with QUANTIDADE.
extern const QString Q_SISBOV;
// The same among the documents of the receptions that feed the lot :LOTE.
extern const QString Q_SISBOVLote;
// The lot's document of the ear tag :DIA (whole number or short number);
// which documents are the lot's depends on the company's
// CADASTRAR_GTA_LOTE_ABATE.
extern const QString Q_VerificaDia;
// A slaughter record of :DATA_ABATE with the document :ID_DIA.
extern const QString Q_RegistroAbateDia;
// A slaughter record of :DATA_ABATE and the lot :ID_LOTE_ABATE with the
// ear tag :NUMERO_BRINCO, the lot's sigla identifications left out.
extern const QString Q_RegistroAbateBrinco;
// The anomalies found before slaughter in the document :DIA and its
// transit document that disqualify for the destination :SIGLA_DESTINO.
extern const QString Q_Desclassificacao;
// The pen registration of the ear tag :DIA in the lot :LOTE.
extern const QString Q_VerificaDiaCurral;
// A slaughter record of :DATA with the badge :BRINCO.
extern const QString Q_VerificaCracha;
// A slaughter record of the lot :LOTE with the RFID tag :TAG_RFID.
extern const QString Q_VerificaIdentificadorRFIDLote;

} // namespace pcr1::consultas
