#include "enterprise/routines/ZantoRoutines.h"

#include "enterprise/EngineError.h"
#include "enterprise/Routines.h"
#include "enterprise/functions/Conversions.h"

#include <cmath>

namespace zanto::engine
{

namespace
{

const QString kCompanyKey = QStringLiteral("PKG_ZANTO.EMPRESA");

// The package's integer variable holds 64 bits.
constexpr double kIntegerLimit = 9.2e18;

[[noreturn]] void notANumber()
{
    throw EngineError(
        QStringLiteral("ORA-06502: PL/SQL: numeric or value error: character to number conversion error"));
}

// The package keeps the company in an integer variable: a fraction is cut
// off toward zero, as PL/SQL does when a NUMBER goes into an INTEGER.
qlonglong companyFrom(Session &session, const QVariant &value)
{
    if (value.isNull())
        return 0;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        number = value.toDouble();
        break;
    case QMetaType::QString: {
        const auto parsed = oracle::parseNumberText(value.toString(), session.nls().decimalChar);
        if (!parsed)
            notANumber();
        number = parsed->toDouble();
        break;
    }
    default:
        notANumber();
    }
    number = std::trunc(number);
    if (!std::isfinite(number) || std::abs(number) > kIntegerLimit)
        throw EngineError(
            QStringLiteral("ORA-06502: PL/SQL: numeric or value error: number precision too large"));
    return qlonglong(number);
}

} // namespace

void addZantoRoutines(RoutineCatalog &catalog)
{
    // Dates as day/month/year with Portuguese names; numbers keep the decimal
    // point: the module writes numbers received as text (weights from the
    // traceability service, "512.5") straight into NUMBER columns, and asks
    // for a decimal comma explicitly where it prints one (labels).
    catalog.add(
        {QStringLiteral("ZANTO.SET_NLS_PARAMETERS"), 0, 0, [](Session &session, const QVariantList &) {
             NlsSettings &nls = session.nls();
             nls.decimalChar = QLatin1Char('.');
             nls.groupChar = QLatin1Char(',');
             nls.dateFormat = QStringLiteral("DD/MM/YYYY");
             nls.dateLanguage = QStringLiteral("BRAZILIAN PORTUGUESE");
             return QVariant();
         }});
    catalog.add(
        {QStringLiteral("ZANTO.PKG_ZANTO.SET_EMPRESA"), 1, 1, [](Session &session, const QVariantList &args) {
             session.setPackageState(kCompanyKey, companyFrom(session, args[0]));
             return QVariant();
         }});
    catalog.add(
        {QStringLiteral("ZANTO.PKG_ZANTO.GET_EMPRESA"), 0, 0, [](Session &session, const QVariantList &) {
             // 0 until the session selects a company.
             return QVariant(session.packageState(kCompanyKey).toLongLong());
         }});
}

} // namespace zanto::engine
