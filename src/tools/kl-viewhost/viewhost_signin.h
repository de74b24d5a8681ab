#pragma once
// How kl-viewhost signs a user in. Without a password only where the database
// is this machine's own: an SQLite file, or a server named by a loopback
// address ("localhost", 127.0.0.0/8, ::1). Anywhere else the password is asked
// through the notifier and checked against the user's stored hash.

#include <QString>

#include <optional>

namespace kl {

class TKLADConnection;

namespace viewhost {

// True for a literal loopback address or "localhost"; names are not resolved,
// so a name that merely points at 127.0.0.1 does not count.
bool IsLoopbackHost(const QString &host);

// True when the parameters reach a database on this machine only: an SQLite
// file, or a server (with a "Server" value) at a loopback address. A Firebird
// database text that names a host of its own ("host:path") must name a
// loopback host too. Every other server type and every file database but
// SQLite counts as not local.
bool IsLocalConnection(const QString &params);

// The login name the sign-in uses: the given one, else the built-in administrator's.
QString LoginNameOrAdmin(const QString &login);

// What a sign-in ended with.
enum class SignInResult { SignedIn, Cancelled, UnknownUser, WrongPassword, DatabaseError };

// Asks the notifier for the password of the login (a password entry); empty
// optional when the user cancels or enters nothing.
std::optional<QString> AskPassword(const QString &login);

// Signs the live, active user with the login name (the column shortcut,
// compared without regard to case; empty: the built-in administrator) in on
// the connection (the main connection): the current user's values and
// rights, the system settings with their module switches and the user's
// access to the work-time and project-time modules (the rights check learns
// the catalogue's work-time rights for it). With a password it must
// match the user's stored hash. *message names the cause of a failure.
SignInResult SignInUser(TKLADConnection *adc, const QString &login, const std::optional<QString> &password,
                        QString *message);

// The whole rule: on a local connection the user is signed in without a
// password; otherwise the password is asked first (before the connection is
// opened, so a refused sign-in never reaches the server), then the connection
// is opened with the parameters and the password checked. DatabaseError when
// the connection cannot be opened.
SignInResult OpenAndSignIn(TKLADConnection *adc, const QString &params, const QString &login, QString *message);

} // namespace viewhost
} // namespace kl
