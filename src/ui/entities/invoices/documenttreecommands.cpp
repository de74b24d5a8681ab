/*
 * Maps clicks, Ctrl keys and date filters of the document trees to plain numbers the lists act on;
 * it keeps no state.
 */
#include "documenttreecommands.h"

#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treemenus.h"

#include <QKeyEvent>

namespace kl {

bool KLDocumentTreeCommandOf(QObject *sender, int commandCount, int &command, QString &data)
{
    return KLTreeCommandOf(sender, commandCount, command, data);
}

int KLDocumentTreeCtrlCommand(const QKeyEvent &event, int duplicate, int print, int reminder)
{
    // Ctrl must be the sole modifier, so Ctrl+Shift+D gives -1.
    if (event.modifiers() != Qt::ControlModifier)
        return -1;
    switch (event.key()) {
    case Qt::Key_D: return duplicate;
    case Qt::Key_P: return print;
    case Qt::Key_R: return reminder;
    default: return -1;
    }
}

int KLDocumentDateFilterImage(TqvKLTreeFilterDate d)
{
    if (d == klfdDateAll)
        return 16;
    // klfdDateToday gives 109; a filter outside the four named gives 123.
    return d == klfdDateToday || d == klfdDateThisWeek || d == klfdDateThisMonth || d == klfdDateThisYear ? 109 : 123;
}

} // namespace kl
