// Tasks made from templates, e-mails and files.

#include "tasksfrom.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "taskops.h"

#include <QDebug>
#include <QFileInfo>

namespace kl {


bool CreateTasksFromTemplate(const QString &templateNr, const QString &projectNr, const QString &userNr)
{
    if (!IsGUIDSet(templateNr) || !KLIsGuidKeyText(templateNr) || !KLModelKeysUsable({projectNr, userNr}))
        return false;
    const KLModelWaitCursor wait;
    const TKLBoundValues key{{QStringLiteral("tnr"), templateNr}};
    QStringList templates{templateNr};
    if (!KLModelFirstValue(nullptr, QStringLiteral("select todogroup_nr from todogroups where todogroup_nr = :tnr "),
                           key)
             .isEmpty())
        templates = KLModelFirstColumn(nullptr,
                                       QStringLiteral("select todo_nr from todo where todogroup_nr = :tnr and "
                                                      "storniert is null and istemplate = 1"),
                                       key);
    for (const QString &source : templates) {
        const QString copy = CopyTask(source, projectNr, userNr);
        if (!copy.isEmpty())
            KLItemChanged(klitTodo, klicsNew, copy);
    }
    return true;
}

THookSlot<TKLShowTodoEditByNr> &KLShowTodoEditByNrHook()
{
    static THookSlot<TKLShowTodoEditByNr> slot;
    return slot;
}

bool ShowTodoEditByNr(void *owner, const QString &todoNr, int flags)
{
    if (const TKLShowTodoEditByNr show = KLShowTodoEditByNrHook().get())
        return show(owner, todoNr, flags);
    qInfo().noquote() << QStringLiteral("Aufgabendialog für %1 nicht geöffnet: kein Dialog eingerichtet, abgebrochen")
                             .arg(todoNr);
    return false;
}

} // namespace kl
