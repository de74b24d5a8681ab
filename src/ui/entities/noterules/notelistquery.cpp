// The SELECT of the notes list with its bound values.
#include "notelistquery.h"

namespace kl {

TKLNoteListSession KLCurrentNoteListSession() { return {}; }

QString KLNoteListSQLSortOrder(const TKLNoteListFilter &, int) { return {}; }

void KLNoteListDateRange(TKLNoteListFilter &, TDateTime) {}

TKLNoteListStatement KLBuildNoteListSQL(const TKLNoteListFilter &, const TKLNoteListSession &, const QString &)
{
    return {};
}

TKLNoteListStatement KLNoteListRestrictToNotes(const TKLNoteListStatement &statement, const QStringList &)
{
    return statement;
}

bool KLNoteListHasFilter(const TKLNoteListFilter &) { return false; }

bool KLNoteListMasterKeySet(const TKLNoteListFilter &) { return false; }

} // namespace kl
