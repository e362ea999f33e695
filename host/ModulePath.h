#pragma once

#include <QString>

namespace zanto::host
{

// Where the host looks for the module when --library is not given, from the
// folder the host program is in: the installed layout (the library folder
// seen from the program folder, so a package installed under any prefix
// works), else the build tree's bin/../lib. When neither holds the module,
// the installed path, so the error names where it should be.
QString defaultModulePath(const QString &programDir);

} // namespace zanto::host
