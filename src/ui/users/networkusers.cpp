#include "networkusers.h"

namespace kl {

bool ShowNetworkUserSelection(QWidget *owner, QString &loginName)
{
    Q_UNUSED(owner);
    Q_UNUSED(loginName);
    return false;
}

bool ShowNetworkUserMultiSelection(QWidget *owner, QStringList &list)
{
    Q_UNUSED(owner);
    Q_UNUSED(list);
    return false;
}

} // namespace kl
