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

} // namespace kl
