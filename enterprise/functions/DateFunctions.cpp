// MONTHS_BETWEEN, ADD_MONTHS, LAST_DAY.
#include "enterprise/functions/Call.h"
#include "enterprise/functions/DateMath.h"
#include "enterprise/functions/FunctionList.h"

namespace zanto::engine::oracle
{

// Both arguments are read as dates; a NULL in either gives NULL.
void oraMonthsBetween(Call &call)
{
    if (call.anyNull())
        call.setNull();
    else
        call.setNumber(Number::fromDouble(monthsBetween(call.date(0), call.date(1))));
}

// The month count comes from argument 1 through wholeNumber; addMonths throws when the result
// leaves years 1 to 9999.
void oraAddMonths(Call &call)
{
    if (call.anyNull())
        call.setNull();
    else
        call.setDate(addMonths(call.date(0), call.wholeNumber(1)));
}

// Only the single argument is checked for NULL.
void oraLastDay(Call &call)
{
    if (call.isNull(0))
        call.setNull();
    else
        call.setDate(lastDayOfMonth(call.date(0)));
}

} // namespace zanto::engine::oracle
