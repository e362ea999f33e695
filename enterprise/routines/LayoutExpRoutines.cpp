#include "enterprise/routines/ZantoRoutines.h"

#include "enterprise/Routines.h"

namespace zanto::engine
{

void addLayoutExpRoutines(RoutineCatalog &catalog)
{
    // Records when a layout was last printed with; an unknown key changes
    // nothing, as an UPDATE that finds no row.
    catalog.add(
        {QStringLiteral("ZANTO_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO"), 1, 1,
         [](Session &session, const QVariantList &args) {
             session.execute(
                 QStringLiteral("UPDATE ZANTO_VEN.LAYOUT_EXP SET DATA_UTILIZACAO = :AGORA "
                                "WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP"),
                 {{QStringLiteral("AGORA"), session.now()}, {QStringLiteral("ID_LAYOUT_EXP"), args[0]}});
             return QVariant();
         }});
}

} // namespace zanto::engine
