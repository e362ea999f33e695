/*
 * Holds the stored programs by upper-cased name, so add and find ignore case. Adding a name that
 * is already present replaces the earlier routine. standardCatalog fills one catalog on its first
 * call and returns that same read-only instance to every caller afterwards.
 */
#include "enterprise/Routines.h"

#include "enterprise/routines/ZantoRoutines.h"

namespace zanto::engine
{

void RoutineCatalog::add(Routine routine)
{
    routine.name = routine.name.toUpper();
    m_routines.insert(routine.name, std::move(routine));
}

const Routine *RoutineCatalog::find(const QString &name) const
{
    const auto it = m_routines.constFind(name.toUpper());
    return it == m_routines.constEnd() ? nullptr : &it.value();
}

std::shared_ptr<const RoutineCatalog> standardCatalog()
{
    static const std::shared_ptr<const RoutineCatalog> catalog = [] {
        auto c = std::make_shared<RoutineCatalog>();
        addZantoRoutines(*c);
        addLayoutExpRoutines(*c);
        addLoteAbateRoutines(*c);
        addHistoricoAnomaliaRoutines(*c);
        addIntegracaoLogRoutines(*c);
        // Each add* call above fills the same catalog, so when two of them use one name, the later
        // call's routine is kept.
        return std::shared_ptr<const RoutineCatalog>(c);
    }();
    return catalog;
}

} // namespace zanto::engine
