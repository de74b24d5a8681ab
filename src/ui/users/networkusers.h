#pragma once
// The network user selection: the accounts of the directory, to take an
// employee's login name from (one account) or to add several employees at
// once (accounts with their full names).

#include <QString>
#include <QStringList>

class QWidget;

namespace kl {

// One account: with OK and a selected entry `loginName` becomes its account
// name, trimmed. True when the dialog ended with OK.
bool ShowNetworkUserSelection(QWidget *owner, QString &loginName);

// Accounts by check boxes: with OK and at least one checked entry `list` is
// replaced by one line per checked entry, in list order, "name|full name"
// (the full name may be empty). True when the dialog ended with OK; with
// nothing checked `list` stays as it was.
bool ShowNetworkUserMultiSelection(QWidget *owner, QStringList &list);

} // namespace kl
