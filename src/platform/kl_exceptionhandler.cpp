/*
 * Keeps one replaceable handler and sends exceptions to it, or to an error box when it is empty;
 * whatever that step throws is caught and logged.
 */
#include "kl_exceptionhandler.h"

#include "kl_notifier.h"

#include <QDebug>

#include <stdexcept>

namespace kl {

namespace {

TKLExceptionHandler &slot()
{
    static TKLExceptionHandler handler;
    return handler;
}

} // namespace

TKLExceptionHandler KLSetApplicationExceptionHandler(TKLExceptionHandler handler)
{
    TKLExceptionHandler previous = std::move(slot());
    slot() = std::move(handler);
    return previous;
}

TKLExceptionHandler KLApplicationExceptionHandler() { return slot(); }

void KLHandleApplicationException(const std::exception &error)
{
    try {
        // The call uses a copy, so a handler that installs another one does not destroy itself
        // while running.
        const TKLExceptionHandler handler = slot();
        if (handler)
            handler(error);
        else
            ShowErrorBox(QString::fromUtf8(error.what()), QStringLiteral("Fehler"));
    } catch (...) {
        // The handler is the last stop: what fails in it is only logged.
        qWarning() << "exception in the application's exception handler:" << error.what();
    }
}

void KLHandleUnknownApplicationException()
{
    KLHandleApplicationException(std::runtime_error("Unbekannter Fehler"));
}

} // namespace kl
