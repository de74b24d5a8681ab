#pragma once
// The application-wide handler of exceptions that reach the top of the event
// loop. The desktop host catches every exception at its event dispatch and
// hands it here, so none crosses Qt's event loop; the logbook installs itself
// as the handler and passes on to the one it replaced.

#include <QString>

#include <exception>
#include <functional>

namespace kl {

using TKLExceptionHandler = std::function<void(const std::exception &error)>;

// Installs the handler (empty: none) and returns the one installed before.
TKLExceptionHandler KLSetApplicationExceptionHandler(TKLExceptionHandler handler);
// The installed handler (empty when none).
TKLExceptionHandler KLApplicationExceptionHandler();
// Hands the exception to the installed handler; without one its message is
// shown as an error box. Never raises.
void KLHandleApplicationException(const std::exception &error);
// The same for an exception of no known type.
void KLHandleUnknownApplicationException();

} // namespace kl
