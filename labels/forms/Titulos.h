#pragma once

#include <QString>

namespace pcr1::labels
{

// Titles of the message boxes of the printer dialogs.
inline QString tituloErro()
{
    return QStringLiteral("Erro");
}
inline QString tituloAdvertencia()
{
    return QStringLiteral("Advertência");
}
inline QString tituloInformacao()
{
    return QStringLiteral("Informação");
}

} // namespace pcr1::labels
