// Time entries dropped on the project tree.

#include "projectstreetimestamps.h"

#include "projectstree.h"
#include "projectstreeactions.h"
#include "projecttreedrops.h"

#include "timestampsbulktree.h"
#include "timestampsdragdrop.h"
#include "timestampstree.h"

#include <QMimeData>

namespace kl {

bool KLProjectsDropTimestamps(TqvKLTreeProjects &tree, QObject *source, const QMimeData &data,
                              const TProjectRec &target)
{
    auto *times = qobject_cast<TqvKLTreeTimestamps *>(source);
    if (!times || KLTimestampsFromMimeData(&data).isEmpty())
        return false;
    // the keys as they are now: the broadcasts of the writes may read the project list again
    const QString project_nr = target.project_nr;
    const QString user_nr = target.user_nr;
    // the entries that change are the source list's selection, as in its own drops
    switch (KLProjectTreeTimestampsDrop(target, tree.Look())) {
    case TKLProjectTimestampsDrop::MoveToProject:
        return KLTimestampsMoveSelectedToProject(*times, project_nr, QString(), prmAllUsers);
    case TKLProjectTimestampsDrop::CopyToUser:
        return KLTimestampsCopySelectedToUser(*times, user_nr, prmAllUsers);
    case TKLProjectTimestampsDrop::None:
        break;
    }
    return false;
}

void KLRegisterProjectsTimestampsDrop()
{
    // the slot serves every kind of list: the others keep what was there before
    const TKLProjectsForeignDropHook previous = KLProjectsForeignDropHook().get();
    KLProjectsForeignDropHook().set([previous](TqvKLTreeProjects &tree, QObject *source, const QMimeData &data,
                                               const TProjectRec &target, bool copy) {
        if (data.hasFormat(QString::fromLatin1(KLTimestampsMimeType)))
            return KLProjectsDropTimestamps(tree, source, data, target);
        return previous && previous(tree, source, data, target, copy);
    });
}

} // namespace kl
