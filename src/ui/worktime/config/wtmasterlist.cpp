#include "wtmasterlist.h"

#include "kl_toolbuttons.h"
#include "kl_treemenus.h"

#include <QKeyEvent>

namespace kl {

TqvWTCommandList::TqvWTCommandList(QWidget *parent) : TqvKLCustomTree(parent) {}

TqvWTMasterList::TqvWTMasterList(QWidget *parent) : TqvWTCommandList(parent) {}

void TqvWTCommandList::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || item->Tag < 0)
        return;
    QString result;
    ExecutePopupmenuCommand(item->Tag, FocusedKey(), result, item->String1);
}

void TqvWTCommandList::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || button->Tag < 0)
        return;
    if (button->Tag > LastCommand()) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(button->Tag, FocusedKey(), result, QString());
}

void TqvWTCommandList::keyReleaseEvent(QKeyEvent *event)
{
    const int print = PrintCommand();
    if (print >= 0 && event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
        if (!ReadOnly() && CheckEnabled(print)) {
            QString result;
            ExecutePopupmenuCommand(print, QString(), result, QString());
        }
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

void TqvWTMasterList::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                  const QString &, const TKLItemChangedReceiver *)
{
    if (itemtype != ListItemType() || itemstate == klicsHandled || !IsInitialized())
        return;
    if (!isVisible() || !window() || !window()->isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList:
        Read(FocusedKey());
        break;
    case klicsGoto:
        ClearSelection();
        SelectKey(guid_nr);
        break;
    case klicsDelete:
        DeleteNodeByNr(guid_nr);
        break;
    case klicsDisplayStatus:
        DisplayStatus();
        break;
    default:
        AddEntryOfKey(guid_nr, true, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect);
        break;
    }
}

} // namespace kl
