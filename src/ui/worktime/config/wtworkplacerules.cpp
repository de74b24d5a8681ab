/*
 * Turns plain values into what the workplace list and its dialog need: query text with bound
 * values, group keys, cell texts, permitted commands and dialog state. A filter becomes a SELECT,
 * a row read from it is assigned to a group, and that group becomes the record of a heading node;
 * cell texts are then taken from either kind of record. The command checks look at a state record
 * that the caller has filled beforehand, so their answer is as current as that record. Nothing is
 * kept between calls here. Saving is the part with side effects: it writes the object, tells other
 * views and reloads caches, in that order.
 */
#include "wtworkplacerules.h"

#include "wtconfigshared.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kl_treevisibility.h"
#include "klitemchanged.h"
#include "kl_formstyle.h"
#include "clientrecords.h"
#include "klincludes.h"
#include "sqlbuilders.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtobjects.h"
#include "wtstampsui.h"

#include <exception>

namespace kl {

QString WTWorkplaceGroupByText(TqvWTTreeWorkplacesGroupBy groupby)
{
    switch (groupby) {
    case wtgbwpCompanysite: return QStringLiteral("Standort");
    case wtgbwpDepartment: return QStringLiteral("Abteilung");
    default: return QString();
    }
}

// Tests the number before the cast, so a value outside the enum never becomes a grouping: 1 gives
// the site, 2 the department, while 0, 7 or -1 give no grouping.
TqvWTTreeWorkplacesGroupBy WTWorkplaceGroupByOf(int stored)
{
    return stored == wtgbwpCompanysite || stored == wtgbwpDepartment ? TqvWTTreeWorkplacesGroupBy(stored)
                                                                      : wtgbwpNone;
}

// ---- SQL

QStringList WTWorkplaceSiteKeys(const QString &list)
{
    // Blanks around an item are trimmed before the test, and duplicates stay in. With two GUIDs A
    // and B, "A; x;;B" gives A, B: the empty item is skipped by the split and x fails the key
    // test.
    QStringList keys;
    for (const QString &item : list.split(u';', Qt::SkipEmptyParts)) {
        const QString key = item.trimmed();
        if (KLIsGuidKeyText(key))
            keys << key;
    }
    return keys;
}

// The group's column has to lead so that rows of one group arrive together. Grouped by department
// and sorted by date, the columns are dp.departmentname, then wp.date_opened. The columns for
// active and comment have no case of their own and fall back to the workplace name.
QString WTWorkplaceSortOrder(TqvWTTreeWorkplacesGroupBy groupby, int sortcolumn, Qt::SortOrder order)
{
    QString group;
    if (groupby == wtgbwpCompanysite)
        group = QStringLiteral("cs.sitename");
    else if (groupby == wtgbwpDepartment)
        group = QStringLiteral("dp.departmentname");
    QString column;
    switch (sortcolumn) {
    case wtwpcDate: column = QStringLiteral("wp.date_opened"); break;
    case wtwpcCompanysitename: column = QStringLiteral("cs.sitename"); break;
    case wtwpcDepartmentname: column = QStringLiteral("dp.departmentname"); break;
    case wtwpcShortcut: column = QStringLiteral("wp.shortcut"); break;
    default: column = QStringLiteral("wp.workplacename"); break;
    }
    return KLJoinSortOrder(group, column, order);
}

// Each condition is added together with its bound value, so the placeholder in the text and the
// name in params must stay identical. The left joins keep a workplace that has no site or
// department; its joined names are then null.
TWTWorkplaceListSQL WTWorkplaceListBuildSQL(const TWTWorkplaceFilter &f, const QString &key)
{
    TWTWorkplaceListSQL r;
    // A non-empty key that is no GUID ends here with valid still false and no SQL, so callers must
    // test valid before running the query. An empty key is fine and means the whole list.
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return r;
    // cancelled sites and departments still join; a cancelled department's
    // name is not shown (the name comes from the live departments, active or not)
    r.sql = QStringLiteral(
        "select wp.workplace_nr, wp.workplacename, wp.department_nr, wp.companysite_nr, wp.comment, wp.shortcut, "
        "wp.active, cs.sitename, dp.departmentname, dp.storniert as department_storniert, wp.date_opened, "
        "wp.date_closed from workplaces wp left join companysites cs on wp.companysite_nr = cs.companysite_nr "
        "left join departments dp on wp.department_nr = dp.department_nr "
        "where wp.storniert is null and wp.workplace_nr <> :emptyguid ");
    const auto add = [&r](const QString &condition) { r.sql = KLDBAddWhereCondition(r.sql, condition); };
    // A master key that is empty or no GUID adds no condition, so the list is then not restricted
    // to one site.
    if (IsGUIDSet(f.masterCompanysite_nr) && KLIsGuidKeyText(f.masterCompanysite_nr)) {
        add(QStringLiteral("wp.companysite_nr = :mastersite"));
        r.params.append({QStringLiteral("mastersite"), f.masterCompanysite_nr});
    }
    if (!f.workplacename.isEmpty()) {
        add(KLDBLikeCondition(QStringLiteral("wp.workplacename"), QStringLiteral("filterworkplace")));
        r.params.append({QStringLiteral("filterworkplace"), KLDBLikeContainsPattern(f.workplacename)});
    }
    if (!f.departmentname.isEmpty()) {
        add(KLDBLikeCondition(QStringLiteral("dp.departmentname"), QStringLiteral("filterdepartment")));
        r.params.append({QStringLiteral("filterdepartment"), KLDBLikeContainsPattern(f.departmentname)});
    }
    if (!f.companysitename.isEmpty()) {
        add(KLDBLikeCondition(QStringLiteral("cs.sitename"), QStringLiteral("filtersite")));
        r.params.append({QStringLiteral("filtersite"), KLDBLikeContainsPattern(f.companysitename)});
    }
    // When no item of the list is a GUID, no site condition is added at all.
    const QStringList sites = WTWorkplaceSiteKeys(f.companysite_nrs);
    if (!sites.isEmpty()) {
        QStringList parts;
        for (int i = 0; i < sites.size(); ++i) {
            // Numbered placeholders give each site its own value: two keys yield :site0 and
            // :site1, joined with OR. The outer parentheses added below hold the alternatives
            // together; without them the OR would loosen the other conditions of the WHERE clause.
            const QString name = QStringLiteral("site%1").arg(i);
            parts << QStringLiteral(" (wp.companysite_nr = :%1) ").arg(name);
            r.params.append({name, sites[i]});
        }
        add(u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
    if (!key.isEmpty()) {
        add(QStringLiteral("wp.workplace_nr = :workplacekey"));
        r.params.append({QStringLiteral("workplacekey"), key});
    }
    r.sql = KLDBSetOrderBy(r.sql, WTWorkplaceSortOrder(f.groupby, f.sortcolumn, f.sortorder));
    r.valid = true;
    return r;
}

// ---- groups and cells

TWTWorkplaceGroup WTWorkplaceGroupOf(TqvWTTreeWorkplacesGroupBy groupby, const TWorkplaceRec &row)
{
    // Groups are keyed by the trimmed name, not by the GUID: "Nord" and " Nord " land in one
    // group, even if they are two different sites. A row with an empty key or a blank name goes to
    // the "< ohne ... >" group. Without grouping, the defaults stay and none remains true.
    TWTWorkplaceGroup g;
    if (groupby == wtgbwpCompanysite) {
        const QString name = row.sitename.trimmed();
        g.none = false;
        g.kind = ntwpCompanysite;
        g.key = IsGUIDEmpty(row.companysite_nr) || name.isEmpty() ? kWTWorkplaceNoSite : name;
        g.caption = g.key;
    } else if (groupby == wtgbwpDepartment) {
        const QString name = row.departmentname.trimmed();
        g.none = false;
        g.kind = ntwpDepartment;
        g.key = IsGUIDEmpty(row.department_nr) || name.isEmpty() ? kWTWorkplaceNoDepartment : name;
        g.caption = g.key;
    }
    return g;
}

TWorkplaceRec WTWorkplaceGroupRec(const TWTWorkplaceGroup &group, const TWorkplaceRec &row)
{
    // The key fields come from the row that is passed in. If a department has workplaces in two
    // sites, its group node therefore carries the site of that one row. The workplace's own fields
    // stay at their defaults, and Nodetype is what tells the heading from a workplace.
    TWorkplaceRec g;
    g.Nodetype = group.kind;
    g.nodeimageindex = -1;
    g.groupby = group.key;
    g.groupbytext = group.caption;
    if (group.kind == ntwpCompanysite) {
        g.companysite_nr = row.companysite_nr;
        g.sitename = group.caption;
    } else if (group.kind == ntwpDepartment) {
        g.department_nr = row.department_nr;
        g.departmentname = group.caption;
        // a new workplace in this group starts in the department's site
        g.companysite_nr = row.companysite_nr;
    }
    return g;
}

QString WTWorkplaceCellText(const TWorkplaceRec &rec, int column, int firstvisiblecolumn)
{
    // The caption follows the first visible column, so a group keeps its heading when the leading
    // columns are hidden.
    if (rec.Nodetype != ntwpWorkplace)
        return column == firstvisiblecolumn ? rec.groupbytext : QString();
    QString text;
    switch (column) {
    case wtwpcWorkplacename: text = rec.workplacename; break;
    case wtwpcActive: text = rec.active ? QStringLiteral("Ja") : QStringLiteral("Nein"); break;
    // Either date may be missing. With opening date A and closing date B the cell reads "A - B ",
    // with A alone "A ", with B alone " - B ", and with neither a single blank.
    case wtwpcDate:
        if (rec.date_opened.days() > 0)
            text = DateToStr(rec.date_opened);
        if (rec.date_closed.days() > 0)
            text += QStringLiteral(" - ") + DateToStr(rec.date_closed);
        text += u' ';
        break;
    case wtwpcComment: text = rec.comment; break;
    case wtwpcCompanysitename: text = rec.sitename; break;
    case wtwpcDepartmentname: text = rec.departmentname; break;
    case wtwpcShortcut: text = rec.shortcut; break;
    default: break;
    }
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString WTWorkplaceDeleteQuestion(int count, const QString &name)
{
    // Both texts carry %1, standing for the name in the first and for the number in the second;
    // keep it when changing the wording.
    return WTDeleteQuestion(count, name,
                            QStringLiteral("Wollen Sie den Arbeitsplatz\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?"),
                            QStringLiteral("Wollen Sie die %1 Arbeitsplätze wirklich löschen?"));
}

// ---- command rules

bool WTWorkplaceCheckEnabled(const TWTWorkplaceCommandState &s, int command)
{
    // A disabled tree blocks every command, including those that are otherwise enabled without
    // conditions, such as refresh.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcwpNew:
        // Besides the right, a new workplace needs a master site, unless the list shows data
        // without a master.
        return s.rightCreate && !s.disabledNew && !s.readOnly && (s.masterSiteSet || s.displayDataWithoutMaster);
    case pmcwpEdit:
        return s.hasKey && !s.disabledEdit && !s.readOnly && (s.rightEdit || s.rightCreate);
    case pmcwpDelete:
        return s.hasKey && !s.disabledDelete && !s.readOnly && s.rightDelete;
    case pmcwpPrint:
        // Printing counts all nodes, headings included, whereas the export below asks for at least
        // one workplace node.
        return s.rightView && s.sqlRead && s.nodeCount > 0;
    case pmcwpExportToExcel:
        return s.rightView && s.workplaceCount > 0 && s.rightExport;
    case pmcwpExpandAll:
        return s.nodeCount > 0 && s.rootsHaveChildren;
    case pmcwpCollapseAll:
        return s.someExpanded && s.rootsHaveChildren;
    case pmcwpRefresh:
    case pmcwpOptionsOpenPopupMenu:
    case pmcwpGroupByOpenPopupmenu:
    case pmcwpGroupByNone:
    case pmcwpGroupByCompanysite:
    case pmcwpGroupByDepartment:
        return true;
    default:
        return false;
    }
}

bool WTWorkplaceCheckVisible(const TWTWorkplaceCommandState &s, int command)
{
    // A button hidden by configuration stays hidden whatever the rights say. The checks below do
    // not look at the selected key, so a changed selection enables or disables a command without
    // making it come and go.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcwpNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcwpEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcwpDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcwpPrint:
        return s.rightView && !s.disabledPrint;
    case pmcwpRefresh:
        return s.showButtonRefresh;
    case pmcwpExportToExcel:
        return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcwpExpandAll:
    case pmcwpCollapseAll:
        return s.rootsHaveChildren;
    case pmcwpGroupByOpenPopupmenu:
        return s.showGroupBy;
    case pmcwpOptionsOpenPopupMenu:
    case pmcwpGroupByNone:
    case pmcwpGroupByCompanysite:
    case pmcwpGroupByDepartment:
        return true;
    default:
        return false;
    }
}

// Expand and collapse are offered here together with grouping, without asking whether the tree has
// children now, so the choice does not depend on the rows just loaded.
std::set<int> WTWorkplaceAvailableCommands(const TWTWorkplaceCommandState &s)
{
    std::set<int> set{pmcwpRefresh, pmcwpOptionsOpenPopupMenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmcwpNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmcwpEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcwpDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmcwpPrint);
    if (s.showGroupBy)
        set.insert({pmcwpExpandAll, pmcwpCollapseAll, pmcwpGroupByOpenPopupmenu});
    return set;
}

// ---- the dialog

TWTWorkplaceDialogState WTWorkplaceDialogState(bool editRight, const QString &name, bool changed)
{
    // Saving needs the right, a non-blank name and a change. With the right, a changed dialog and
    // the name "  ", the modified mark shows but saving stays disabled. The cancel caption depends
    // on the change alone.
    TWTWorkplaceDialogState s;
    s.detailEnabled = editRight;
    s.nameValid = !name.trimmed().isEmpty();
    s.saveEnabled = s.detailEnabled && s.nameValid && changed;
    s.modifiedMark = changed && editRight;
    s.cancelCaption = GetCancelCloseCaption(changed);
    return s;
}

bool SaveWTWorkplace(QWidget *owner, TWTObjectWorkplaceDB &object, bool addTextphrase)
{
    const QString name = object.fields.workplacename;
    // Taken before the write and used again for the broadcast. The name check gets it too, so that
    // a workplace is not reported as a duplicate of itself.
    const QString key = object.fields.workplace_nr;
    if (WorkplaceNameExists(name, key)) {
        WTShowNameExists(owner, kWTWorkplaceNameExists, kWTWorkplaceNameExistsCaption, name);
        return false;
    }
    // Starts as a failure, and 0 alone counts as success. A thrown error and a returned error code
    // thus end in the same message and return false, before the snapshot is taken.
    int result = -1;
    try {
        result = object.WriteToDB(true);
    } catch (const std::exception &) {
        // the database layer has shown the server's message ("Datenbankfehler")
        result = -1;
    }
    if (result != 0) {
        WTStampsUi().showError(owner, QStringLiteral("Der Arbeitsplatz konnte nicht gespeichert werden."),
                               QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    if (addTextphrase)
        KLAddTextphrase(object.fields.comment, kltpTimestamp, false);
    WTItemChanged(klitWorkplace, klicsUpdateAndKeepSelection, key);
    // The saved values become the reference for later change checks. This comes before the reload,
    // so a failing cache does not leave the written object looking changed.
    object.TakeSnapshot();
    // the names the stamp lists and menus show, and the rules
    try {
        // A failure here is swallowed and the function still returns true, because the row is
        // already stored; the caches may then hold old names until they are next reloaded.
        ReloadOrganisationCaches();
        ReloadWTRuleCaches(true);
    } catch (const std::exception &) {
        // the row is written; the database layer has shown why the caches are not
    }
    return true;
}

} // namespace kl
