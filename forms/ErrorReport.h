#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <utility>

class QWidget;

namespace pcr1
{

// Ends an operation without a message of its own: the operator has already
// been told (a notice was shown), so the error report stays silent.
class CancelamentoSilencioso : public std::runtime_error
{
public:
    CancelamentoSilencioso() : std::runtime_error("Operation aborted") {}
};

// The report of an error that no routine handled: a message box with the
// error's text. Nothing for a silent cancellation.
void relataErro(QWidget *parent, const std::exception_ptr &error);

// Runs an event handler of a screen. Qt cannot carry an exception through
// its event loop, so every handler that may fail runs here and an error it
// does not handle ends at the error report instead.
template <class Handler> void executaProtegido(QWidget *parent, Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        relataErro(parent, std::current_exception());
    }
}

} // namespace pcr1
