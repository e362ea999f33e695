#pragma once

#include <QByteArray>

namespace zanto::host
{

// The password for the connection: ZANTO_PASSWORD when set (then removed
// from the environment, so no child process inherits it), else asked on
// the terminal without echo. Throws std::runtime_error when neither is
// available.
QByteArray readPassword();

// Overwrites the bytes before they are released.
void wipe(QByteArray &secret);

} // namespace zanto::host
