// The hosted history list: new and edited entries in the history dialog and
// a copy of itself for a window of its own.
#include "historylisttree.h"

#include "historyentrydialog.h"
#include "kl_clock.h"

namespace kl {

// Gives the hosted tree its own new and edit actions, which open the history dialog unless a host
// handler is set. Both check permission first, then run the handler or the dialog, and reread the
// tree only on success.
TqvKLTreeHistoryExt::TqvKLTreeHistoryExt(QWidget *parent) : TqvKLTreeHistory(parent) {}

TqvKLTreeHistoryExt::~TqvKLTreeHistoryExt() = default;

TqvKLCustomTree *TqvKLTreeHistoryExt::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeHistoryExt(parentcontrol);
}

bool TqvKLTreeHistoryExt::ExecuteActionEdit(const QString &guid_nr)
{
    if (!CheckEnabled(pmchEdit, guid_nr))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (!key.isEmpty()) {
        QString text;
        result = ShowHistoryEdit(window(), key, QString(), QString(), Now(), text, QString(), true, acpNone, QString());
    }
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeHistoryExt::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmchNew))
        return false;
    guid_nr.clear();
    // Goes out once the command is permitted, before defaults are taken from View and the
    // selection, and even if the dialog is then cancelled.
    Q_EMIT OnBeforeRead();
    bool result = false;
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, result);
    } else {
        // Defaults from the masters and filters come first; a selected node then overrides project
        // and date.
        QString project_nr = View.MasterProject_Nr;
        QString user_nr = KLHistoryFirstToken(View.FilterUser_Nr);
        TDateTime itemdate = Now();
        if (const THistoryRec *rec = SelectedData()) {
            itemdate = rec->itemdate;
            project_nr = rec->Project_Nr;
            // Only entry and user nodes supply a user. On other nodes the one from the user filter
            // stays.
            if (rec->nodetype == nthHistory || rec->nodetype == nthUser)
                user_nr = rec->User_Nr;
        }
        QString text;
        result = ShowHistoryEdit(window(), guid_nr, project_nr, user_nr, itemdate, text, QString(), true, acpNone,
                                 View.MasterClient_Nr);
    }
    if (result)
        Read(guid_nr);
    return result;
}

} // namespace kl
