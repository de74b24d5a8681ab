#pragma once
// kl-viewhost: opens one named view or dialog against a database, signed in
// as a user, for a person to try or for a picture of it.

#include "viewhost_registry.h"

#include "kl_clock.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl::viewhost {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2, ExitConnect = 3, ExitSignIn = 4 };

struct TViewhostOptions {
    bool list = false;
    bool help = false;
    QString sqlite;
    QString ini;
    int profile = -1;
    QString user;
    QString view;
    QString dialog;
    QString key;
    QSize size;
    int year = 0;    // --month YYYY-MM
    int month = 0;
    int page = -1;   // --page N
    QDateTime now;   // --now: the moment the clock stands at (local time); invalid: the real clock
    QString screenshot;
    QString printPdf;   // --print-pdf FILE (views that print)
    bool menu = false;  // --menu (views with a context menu)
    QString file;       // --file FILE (dialogs that open a file)
    QString telephonyScript;   // --telephony-script FILE: the scripted telephone line of the run
};

// Reads the arguments (without the program name); an empty text means success.
QString ParseViewhostArguments(const QStringList &args, TViewhostOptions &options);
// "WxH" with both between 1 and 10000; an invalid size for anything else.
QSize ParseViewhostSize(const QString &text);
// The usage text.
QString ViewhostUsage();

// The local moment of "YYYY-MM-DDTHH:MM" or "YYYY-MM-DD HH:MM"; invalid otherwise.
QDateTime ParseViewhostNow(const QString &text);
// Opens the scripted telephone line of --telephony-script for the signed-in
// user: "CTI_Line" becomes "scripted:FILE" and telephony is switched on (the
// module, the user) for the run only. An empty text when opened (or no script
// was named), else what went wrong (a malformed script with its line number).
QString OpenViewhostTelephony(const TViewhostOptions &options);
// The clock of the run: stands at --now when given, else the real one.
std::unique_ptr<ScopedClock> PinViewhostClock(const TViewhostOptions &options);

// Answers what needs no window (--help, --list, an unknown view or dialog,
// which lists the names); true with the exit code in `code` when it did.
bool AnswerWithoutWindow(const TViewhostOptions &options, const TViewhostRegistry &registry, int &code);
// Runs the host with the application object in place; returns the exit code.
int RunViewhost(const TViewhostOptions &options, const TViewhostRegistry &registry);

} // namespace kl::viewhost
