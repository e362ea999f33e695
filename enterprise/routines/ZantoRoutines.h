#pragma once

namespace zanto::engine
{

class RoutineCatalog;

// Schema ZANTO: the session set-up every connection of the plant's programs
// runs (SET_NLS_PARAMETERS) and the session's company (PKG_ZANTO).
void addZantoRoutines(RoutineCatalog &catalog);

// Schema ZANTO_VEN, package PKG_LAYOUT_EXP: label and export layouts.
void addLayoutExpRoutines(RoutineCatalog &catalog);

} // namespace zanto::engine
