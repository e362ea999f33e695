#include "db/DbLogging.h"

namespace zanto::db
{

Q_LOGGING_CATEGORY(lcDb, "zanto.db")

} // namespace zanto::db
