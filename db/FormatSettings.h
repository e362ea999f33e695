#pragma once

namespace pcr1
{

// The module's short date format: day, month, four-digit year. Every date
// the module turns into text or reads from text without a format of its own
// uses it, whatever the host's or the machine's locale says.
inline constexpr char ShortDateFormat[] = "dd/MM/yyyy";

} // namespace pcr1
