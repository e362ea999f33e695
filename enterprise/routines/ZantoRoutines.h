#pragma once

namespace zanto::engine
{

class RoutineCatalog;

// Schema ZANTO: the session set-up every connection of the plant's programs
// runs (SET_NLS_PARAMETERS) and the session's company (PKG_ZANTO).
void addZantoRoutines(RoutineCatalog &catalog);

// Schema ZANTO_VEN, package PKG_LAYOUT_EXP: label and export layouts.
void addLayoutExpRoutines(RoutineCatalog &catalog);

// Schema ZANTO_PEC: display texts of lots and purchase orders
// (PKG_LOTE_ABATE), their species (PKG_ESPECIE_GADO) and the producer's
// invoices (PKG_NOTA_FISCAL_PRODUTOR).
void addLoteAbateRoutines(RoutineCatalog &catalog);

// Schema ZANTO_PEC, package PKG_HISTORICO_ANOMALIA_DIA: the destination a
// lot is downgraded to by its anomalies.
void addHistoricoAnomaliaRoutines(RoutineCatalog &catalog);

// Schema ZANTO_MAT, package PKG_INTEGRACAO_LOG: the integration log.
void addIntegracaoLogRoutines(RoutineCatalog &catalog);

} // namespace zanto::engine
