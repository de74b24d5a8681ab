#include "usertreeext.h"

#include "usereditentry.h"

#include "kl_reportdata.h"

namespace kl {

using namespace report;

TqvKLTreeUsersExt::TqvKLTreeUsersExt(QWidget *parent) : TqvKLTreeUsers(parent)
{
    UserEditOpener = [](QWidget *owner, const QString &user_nr, const QString &workgroup_nr) {
        return ShowUserEdit(owner, user_nr, QString(), workgroup_nr);
    };
    ReportOpener = [](QWidget *owner, const TKLTreeListReport &list) { return BuildTreeListReport(owner, list); };
    OnActionNewClicked = [this](QObject *, QString &key, bool &reread) {
        key.clear();
        reread = UserEditOpener && UserEditOpener(window(), QString(), ExternalSelectedWorkgroup_Nr());
    };
    OnActionEditClicked = [this](QObject *, QString &key, bool &reread) {
        const QString first = key.section(u';', 0, 0);
        reread = !first.isEmpty() && UserEditOpener && UserEditOpener(window(), first, QString());
    };
}

TqvKLCustomTree *TqvKLTreeUsersExt::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeUsersExt(parentcontrol);
}

TKLTreeListReport TqvKLTreeUsersExt::PrintList() const
{
    TKLTreeListReport list;
    list.options.Initialize();
    list.options.reporttitle = QStringLiteral("Mitarbeiter");
    list.options.showheader = true;

    // the visible columns in header order
    QList<int> columns;
    for (int position = 0; position < ColumnCount(); ++position)
        for (int c = 0; c < ColumnCount(); ++c)
            if (ColumnPosition(c) == position && ColumnVisible(c))
                columns << c;
    QStringList fields;
    for (int c : columns) {
        const QString field = QStringLiteral("c%1").arg(c);
        fields << field;
        TKLTreeReportColumn col;
        col.caption = ColumnCaption(c);
        col.widthCm = qMax(1.0, ColumnWidth(c) / 40.0);
        col.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(field);
        col.name = QStringLiteral("memCol%1").arg(c);
        col.mainText = c == uhcLastname;
        list.columns << col;
    }

    // the selected employees when several are selected, else every listed one
    const bool onlySelected = SelectedUsersCount() > 1;
    auto rows = std::make_shared<TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PUserRec r = Rec(n);
        if (!r || r->nodetype != ntuUser || (onlySelected && !Selected(n)))
            continue;
        QList<TVariant> values;
        for (int c : columns)
            values << TVariant(NodeText(n, c).trimmed());
        rows->AppendRow(values);
    }
    list.rows = rows;
    return list;
}

bool TqvKLTreeUsersExt::Print(const QString &, bool)
{
    return ReportOpener && ReportOpener(window(), PrintList());
}

} // namespace kl
