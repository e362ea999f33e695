#pragma once

#include "labels/preview/LabelPreview.h"

namespace zanto::db
{
class Connection;
}

namespace pcr1::preview
{

// The plant's printer graphics (ZANTO_PCP.ARQUIVOS_GRF) as the printer's
// memory for a preview: a graphic's name finds the file of that name
// (NOME_ARQUIVO, in any letter case) and gives its text (ARQUIVO). The
// connection must outlive the source.
GraphicSource graphicsFromDatabase(zanto::db::Connection &connection);

} // namespace pcr1::preview
