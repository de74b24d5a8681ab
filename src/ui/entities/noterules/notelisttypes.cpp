// The notes list's defaults and the key test of its masters.
#include "notelisttypes.h"

#include "guidkeys.h"

namespace kl {

TqvKLTreeNotesColumns KLNoteListDefaultColumns()
{
    return TqvKLTreeNotesColumns{klncDate, klncCreator, klncContactname, klncSubject, klncText};
}

bool KLNoteKeySet(const QString &key)
{
    return IsGUIDSet(key);
}

} // namespace kl
