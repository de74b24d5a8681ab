#pragma once
// The filters of the mail import's list: what the source is asked for (flag,
// read state, received days) and what the list keeps of the answer (the
// subject text, the automatic choices by contact address or project number).

#include "klincludes.h"
#include "mailsource.h"

#include <QString>

#include <functional>

namespace kl {

struct TKLMailListFilter {
    QString text;             // "&Text": part of the subject, * and ? as wildcards
    int status = 0;           // "< Alle >", "Gelesen", "Ungelesen"
    int flagged = 0;          // "< Alle >", "Markiert", "Nicht markiert"
    QDate from, till;         // the received days (null: open)
    int automatic = 0;        // "< Alle >", "In Kundenkontakten", "Projektnr. im Betreff"
    TKLOutlookAssignMode assignMode = klolamProject;
};

// What the source is asked for.
TKLMailFilter KLMailSourceFilterOf(const TKLMailListFilter &filter);

// The project number of a subject: after the first "#" up to the first ":"
// (the rest without one); else between the first "[" and the first "]"
// after it; else empty.
QString KLExtractProjectNumber(const QString &subject);

// Whether the list keeps the mail: the subject holds the text, and by the
// automatic choice (which counts only in the project mode) or the automatic
// mode the sender address is a contact's (isContactAddress) or the subject
// names a project number.
bool KLMailMatchesFilter(const TKLMailInfo &mail, const TKLMailListFilter &filter,
                         const std::function<bool(const QString &address)> &isContactAddress);

// The import list's reading of a folder: the source is asked with the
// filter's switches, then the mails are looked at one by one, newest first,
// and those the list filter keeps are listed. stop is asked before each mail
// (whether Escape was pressed since it was last asked, or the progress
// window's cancel); from the sixth mail on, true ends the reading with the
// mails listed so far, so an Escape while the first five mails are read does
// not stop it. progress (may be unset) hears each mail's running
// number and the count.
struct TKLMailListRead {
    bool ok = false;
    bool stopped = false;
    QString error;
    QList<TKLMailInfo> mails;
};
TKLMailListRead KLReadMailList(TKLMailSource &source, const QString &folder, const TKLMailListFilter &filter,
                               const std::function<bool(const QString &address)> &isContactAddress,
                               const std::function<bool()> &stop,
                               const std::function<void(int number, int count)> &progress = {});

// The progress text while reading: "E-Mails geprüft %d/%d" (none for a single mail).
QString KLMailReadProgressText(int number, int count);

} // namespace kl
