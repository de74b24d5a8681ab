#pragma once
// The system account a service runs under: made with the system's own tools
// (groupadd and useradd, each with --system) when it is missing, and files
// given to it. The commands go through a runner, so a caller that must not
// change the machine (an installation below a test folder) can note them
// instead of running them.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

struct TKLSystemAccount {
    QString user;
    QString group;     // the user's primary group, made beside it
    QString home;      // recorded as the account's home; not created
    QString comment;   // the account's full-name field
};

// Runs one command (program, then its arguments); true when it ran and
// ended with exit code 0, else false with the reason in `error`.
using TKLCommandRunner = std::function<bool(const QStringList &command, QString *error)>;
// Runs the command and waits for it; the program is looked up in /usr/sbin,
// /sbin and the PATH.
bool KLRunSystemCommand(const QStringList &command, QString *error);

bool KLSystemUserExists(const QString &name);
bool KLSystemGroupExists(const QString &name);

// The commands that make what is missing of the account: the group first
// (groupadd --system), then the user in it (useradd --system, no home folder
// made, no login shell). Nothing when both exist.
QList<QStringList> KLSystemAccountCommands(const TKLSystemAccount &account, bool groupExists, bool userExists);

// Makes the missing parts of the account through `run` (the commands of
// KLSystemAccountCommands for what the system has now). False with the
// reason when a command fails; the commands run are added to `ran`.
bool KLEnsureSystemAccount(const TKLSystemAccount &account, const TKLCommandRunner &run, QStringList *ran,
                           QString *error);

// Gives the file (not a link) to the user and group by name and sets its
// permission bits; false with the reason when either is unknown or the
// change is refused.
bool KLGiveFileTo(const QString &path, const QString &user, const QString &group, quint32 mode, QString *error);

} // namespace kl
