#pragma once
// TqvKLTreeTodoTemplates: the list of task templates and task packages, a
// task list with actions fixed to templates: grouped by package with
// categories below, new entries are templates, and its column set is fixed
// whatever a saved layout says (tasktreeactions.h).

#include "tasktreeactionstree.h"

namespace kl {

class TqvKLTreeTodoTemplates : public TqvKLTreeTodoExt {
    Q_OBJECT
public:
    explicit TqvKLTreeTodoTemplates(QWidget *parent = nullptr);

    QString ClassName() const override { return QStringLiteral("TqvKLTreeTodoTemplates"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    // The saved layout, then the fixed columns.
    bool ReadUserparams(int configid) override;
};

} // namespace kl
