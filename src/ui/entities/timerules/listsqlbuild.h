#pragma once
// Building the SELECT of a list with its values: conditions added one by one,
// keys bound only when they pass the GUID test, the words of a search text
// each bound once per column condition that takes it, LIKE conditions with
// the suite's escape character. The time-entry and the project list build
// their statements with it.

#include "dbparams.h"
#include "kladquery.h"
#include "klincludes.h"
#include "sqlbuilders.h"
#include "uservisibility.h"

#include <QString>

#include <functional>

namespace kl {

// The statement as it grows: the text and its values.
struct TKLListSqlBuild {
    QString sql;
    TKLBoundValues params;

    void where(const QString &condition);
    void where(const TKLSQLCondition &condition);
    // Adds the value; its placeholder (":" + name).
    QString bind(const QString &name, const QVariant &value);
    // The placeholder of the key, or an empty text when the trimmed key is no GUID.
    QString bindKey(const QString &name, const QString &key);
    // pattern with %1 the bound key; a key that is no GUID matches no row (a
    // broken master narrows the list instead of widening it).
    void oneKey(const QString &pattern, const QString &key, const QString &name);
    // The tokens of a ";" list that are keys, bound; nothing when none is.
    bool keyList(const QString &column, const QString &list, const QString &prefix,
                 const QString &extra = QString());
    // The three security-level conditions of a list of projects "p", their
    // main projects "pp" and clients "c" (a level unset counts as 0), the
    // level bound as prefix1 .. prefix3.
    void securityLevels(int level, const QString &prefix);
    // The billing-mode filter over projects "p" (nothing for all modes).
    void accountModes(TFilterAccountmodes mode);
    // The booking-archive filter over entries "t" (nothing for all entries).
    void bookingArchive(TFilterBookingArchive filter);
    // The security-level condition of the client "c" alone (a level unset
    // counts as 0), the level bound as name.
    void clientSecurityLevel(int level, const QString &name);
    // The masters of a list over projects "p" (each one set: neither empty
    // nor the none key): the client's projects and a project with its
    // sub-projects unless ignored, the sub-projects of a parent project; a
    // master that is no GUID narrows to nothing. The keys are bound as
    // prefix + "mclient", "mproject1", "mproject2" and "mparent".
    void projectMasters(const QString &client, const QString &project, const QString &parentProject,
                        const TqvKLTreeIgnoreMaster &ignore, const QString &prefix);
};

// Whether the ";" list holds the key (keys compared without case).
bool KLListHoldsKey(const QString &list, QStringView key);

// The condition of one searched word, built from a function that binds a
// pattern of the word (contains: between "%") and gives its placeholder.
using TKLWordCondition = std::function<QString(const std::function<QString(bool contains)> &bindWord)>;
// The search of a text: its words split at " UND " or " ODER " (a text with
// both shows the notice and adds nothing), each word's condition joined with
// " AND " or " OR ", the whole in parentheses. False when nothing was added.
bool KLListSearchCondition(TKLListSqlBuild &b, const QString &text, const QString &prefix,
                           const TKLWordCondition &wordCondition);

// The condition of one searched word in a project field, as the lists over
// time entries search them (clients "c", projects "p", main projects "pp"):
// the client name, the project or main-project name or number, the
// description, the user field 1..10, the project number. Empty for a field
// they do not search (a user field outside 1..10, name and number together).
TKLWordCondition KLProjectFieldWordCondition(TqvKLTreeProjectsSearchfield field, int userField, int databaseType);

// "column like :param escape '!'" without case folding (the numbers).
QString KLLikeExact(const QString &column, const QString &placeholder);
// The case-blind search of the column for the pattern of the placeholder.
QString KLLikeContains(const QString &column, const QString &placeholder);

} // namespace kl
