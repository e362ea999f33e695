#pragma once

#include <QString>

// The statements of the station's parameters, read when it is shown.
namespace pcr1::consultas
{

// The company's plant parameters with its label layouts.
extern const QString Q_Parametros;
// The reader type of the workstation's device row.
extern const QString Q_TipoLeitor;
// The age bands as the legend of the age field shows them.
extern const QString Q_LegendaIdade;

} // namespace pcr1::consultas
