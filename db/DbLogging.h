/*
 * Declares lcDb, the logging category database-layer messages go to.
 */
#pragma once

#include <QLoggingCategory>

namespace zanto::db
{

Q_DECLARE_LOGGING_CATEGORY(lcDb)

} // namespace zanto::db
