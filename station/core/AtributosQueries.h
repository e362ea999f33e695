#pragma once

#include <QString>

// The statements of the carcass attributes: age bands, the genders an age
// allows, the lot's slaughtered heads by sex and the breed's line.
namespace pcr1::consultas
{

// The age band: with :MES = 1 the one holding :IDADE_MESES months, with
// :MES = 0 the one whose code is :CODIGO_IDADE.
extern const QString Q_Idade;
// Whether an age band has the code :id_dade.
extern const QString Q_CodigoIdade;
// The genders that own the species :ID_ESPECIE_GADO (0: any) and allow
// the band :ID_IDADE (0: any), or list no bands at all.
extern const QString Q_ValidaIdadeGenero;
// The lot's slaughter records of every date, by sex.
extern const QString Q_FaixaAnimaisAbatidos;
// The breed's slaughter line, or else the standard lines.
extern const QString Q_LinhaAbate;

} // namespace pcr1::consultas
