#pragma once

#include "db/Statement.h"
#include "labels/ContextoEtiqueta.h"
#include "labels/ValoresEtiqueta.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace zanto::db
{
class Connection;
}

namespace pcr1::labels
{

// One parameter handed to a template layout's SQL.
struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    zanto::db::ParamType tipoDados = zanto::db::ParamType::Null;
};

// A template layout read for printing: its SQL and the printer code of the
// workstation's resolution (empty for a resolution other than the three).
struct LayoutModelo {
    qint64 id = 0;
    QString sql;
    QString modelo;
};

// The parameters of one template label print: built, used once, destroyed.
class TParametrosEtiquetaList
{
public:
    TParametrosEtiquetaList() = default;
    TParametrosEtiquetaList(const TParametrosEtiquetaList &) = delete;
    TParametrosEtiquetaList &operator=(const TParametrosEtiquetaList &) = delete;
    TParametrosEtiquetaList(TParametrosEtiquetaList &&) = default;
    TParametrosEtiquetaList &operator=(TParametrosEtiquetaList &&) = default;

    // Appends; returns the item's index.
    int Add(std::unique_ptr<TParametrosEtiqueta> item);
    int Add(TParametrosEtiqueta item);
    // Throws std::out_of_range for an index outside the list.
    TParametrosEtiqueta *Get(int index) const;
    // The first item of that name, upper-casing both with the locale's
    // rules; null when none.
    TParametrosEtiqueta *GetParam(const QString &nome) const;
    int Count() const { return int(m_itens.size()); }

    // The label texts of a template layout, one per row of its SQL, without
    // printing them (the preview shows these). Raises the layout's
    // messages, and the database's errors unchanged.
    QStringList MontaEtiquetas(zanto::db::Connection &connection, qint64 idLayout,
                               const ContextoEtiqueta &contexto) const;

    // Builds the labels and sends each to the port (blank ones are not
    // sent). Once the layout has passed its checks, its use is recorded,
    // also when building or sending then fails.
    void ImprimeEtiqueta(zanto::db::Connection &connection, const QString &porta, qint64 idLayout,
                         const ContextoEtiqueta &contexto) const;

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> m_itens;
};

// Reads the workstation's resolution and the layout, and checks them.
LayoutModelo leLayoutModelo(zanto::db::Connection &connection, qint64 idLayout, const QString &estacao);

// Fills the template once per row of the layout's SQL, run with the list's
// parameters.
QStringList montaTextosModelo(zanto::db::Connection &connection, const LayoutModelo &layout,
                              const TParametrosEtiquetaList &parametros, const ContextoEtiqueta &contexto);

// One item per parameter of the layout's SQL, in order, with the caller's
// value (Null for a parameter it does not know).
TParametrosEtiquetaList listaParametros(const QString &sqlLayout, const ValoresEtiqueta &valores);

// The label parameter list builder: the list for the layout's SQL, then
// the template label printer with it.
void imprimeEtiquetaModelo(zanto::db::Connection &connection, const QString &sqlLayout,
                           const ValoresEtiqueta &valores, const QString &porta, qint64 idLayout,
                           const ContextoEtiqueta &contexto);

} // namespace pcr1::labels
