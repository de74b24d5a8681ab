#pragma once
// TqvKLTreeUserProjects: the employees assigned to one project, with each
// assignment's booked and estimated time, progress and the employees'
// working-time figures. Estimate and progress are typed into their cells;
// the checks and writes of both, the withdrawal and the read are the
// headless rules of userprojectsrules.

#include "klcustomtree.h"
#include "userprojectsrules.h"

#include <QHash>

namespace kl {

class TqvKLTreeUserProjects : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeUserProjects(QWidget *parent = nullptr);

    // the project whose employees are listed
    QString FilterProject_Nr;
    bool ActiveOnly = false;

    bool Read(const QString &guid_nr = QString()) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // The row of the assignment, nullptr for none.
    const TUserProjectsRow *Row(const QString &userproject_nr) const;
    // Assignment rows whose employee is active.
    int ActiveUserCount() const;

protected:
    void CreateHeader() override;

private:
    bool TakeNewText(TVirtualNode *node, int column, const QString &text);
    QHash<QString, TUserProjectsRow> m_rows;
};

} // namespace kl
