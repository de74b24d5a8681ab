#include "kl_progresswindowadapter.h"

#include <QCoreApplication>

namespace kl {

void TKLProgressWindowAdapter::ProcessMessages()
{
    QCoreApplication::processEvents();
}

} // namespace kl
