/*
 * Turns an exception that escaped a screen's handler into a log warning and a critical message
 * box. The rethrow picks the text by the exception's type, and a silent cancellation ends the
 * report with neither.
 */
#include "forms/ErrorReport.h"

#include "db/DbError.h"
#include "forms/MessageBox.h"
#include "session/ModuleError.h"

#include <QLoggingCategory>

namespace pcr1
{

Q_LOGGING_CATEGORY(lcStationErrors, "pcr1.station.errors")

void relataErro(QWidget *parent, const std::exception_ptr &error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const CancelamentoSilencioso &) {
        return;
    } catch (const zanto::db::DbError &e) {
        text = e.message();
    } catch (const ModuleError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Erro desconhecido.");
    }
    qCWarning(lcStationErrors, "An operation of the station failed: %s", qUtf8Printable(text));
    try {
        MessageBox::critical(parent, QStringLiteral("Erro"), text);
    } catch (...) {
        // Nothing is left to report a failing report with.
    }
}

} // namespace pcr1
