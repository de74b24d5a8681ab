/*
 * Builds the SQL conditions for a phrase query as text to append, starting with " and ", together
 * with the values they bind. One part limits by owner, the other by group, and either may add
 * nothing, so the caller's statement needs a where clause already.
 */
#include "phrasefilter.h"

#include "klcurrentuser.h"

namespace kl {

// Leaves the group rule at WithGeneral and globalOnly at false, the defaults.
TKLTextphraseFilter KLTextphraseFilter(KLTextphraseGroupID group)
{
    TKLTextphraseVisibility visibility;
    visibility.group = group;
    visibility.userNr = KLCurrentUserNr();
    return KLTextphraseFilter(visibility);
}

TKLTextphraseFilter KLTextphraseFilter(const TKLTextphraseVisibility &visibility)
{
    TKLTextphraseFilter filter;
    // globalOnly wins over a user number, which is then not bound.
    if (visibility.globalOnly) {
        filter.sql += QStringLiteral(" and (isglobal = 1)");
    } else if (!visibility.userNr.isEmpty()) {
        filter.sql += QStringLiteral(" and (creator_nr is null or creator_nr = :tpuser or IsGlobal <> 0)");
        filter.values.append({QStringLiteral("tpuser"), visibility.userNr});
    }
    switch (visibility.groupRule) {
    case TKLTextphraseGroupRule::WithGeneral:
        // For kltpGeneral no condition is added, so neither is a value for :tpgroup.
        if (visibility.group != kltpGeneral) {
            filter.sql += QStringLiteral(" and (groupid = :tpgroup or groupid = 0 or groupid is null)");
            filter.values.append({QStringLiteral("tpgroup"), int(visibility.group)});
        }
        break;
    case TKLTextphraseGroupRule::Only:
        filter.sql += QStringLiteral(" and (groupid = :tpgroup)");
        filter.values.append({QStringLiteral("tpgroup"), int(visibility.group)});
        break;
    case TKLTextphraseGroupRule::Any:
        break;
    }
    return filter;
}

} // namespace kl
