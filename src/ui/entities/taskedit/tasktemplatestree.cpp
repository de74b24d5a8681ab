// The list of task templates.
#include "tasktemplatestree.h"

#include "tasktreeactions.h"

namespace kl {

TqvKLTreeTodoTemplates::TqvKLTreeTodoTemplates(QWidget *parent) : TqvKLTreeTodoExt(parent)
{
    // templates only, by package with categories below, the template columns
    SetTemplateMode();
}

TqvKLCustomTree *TqvKLTreeTodoTemplates::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeTodoTemplates(parentcontrol);
}

bool TqvKLTreeTodoTemplates::ReadUserparams(int configid)
{
    const bool ok = TqvKLTreeTodoExt::ReadUserparams(configid);
    for (TqvKLTreeTodoHeaderColumn c : KLTodoTemplateColumnsShown().members())
        if (c < ColumnCount())
            SetColumnVisible(c, true);
    for (TqvKLTreeTodoHeaderColumn c : KLTodoTemplateColumnsHidden().members())
        if (c < ColumnCount())
            SetColumnVisible(c, false);
    return ok;
}

} // namespace kl
