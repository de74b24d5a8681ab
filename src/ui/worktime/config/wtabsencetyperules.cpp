#include "wtabsencetyperules.h"

#include "wtconfigkeys.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_treevisibility.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"

#include <QRandomGenerator>

namespace kl {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

const QString kNoCategory = QStringLiteral("< ohne Kategorie >");

} // namespace

// ---- the query

QString WTAbsencetypeSortOrder(TqvWTTreeAbsencetypesGroupBy groupby, Qt::SortOrder order)
{
    return KLJoinSortOrder(groupby == wtgbabtCategory ? QStringLiteral("abt.category") : QString(),
                           QStringLiteral("abt.Absencetypename"), order);
}

TWTAbsencetypeListSQL WTAbsencetypeListSQL(const QString &filter, const QString &key,
                                           TqvWTTreeAbsencetypesGroupBy groupby, Qt::SortOrder order)
{
    TWTAbsencetypeListSQL r;
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return r;
    r.sql = QStringLiteral("select abt.Absencetype_Nr, abt.Absencetypename, abt.shortcut, abt.color, abt.comment, "
                           "abt.active, abt.halfday, abt.category  from absencetypes abt  where abt.storniert is null "
                           "and abt.Absencetype_Nr <> :emptyguid ");
    r.sql = KLDBSetOrderBy(r.sql, WTAbsencetypeSortOrder(groupby, order));
    if (!filter.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, KLDBLikeCondition(QStringLiteral("abt.Absencetypename"),
                                                               QStringLiteral("filtername")));
        r.params.append({QStringLiteral("filtername"), KLDBLikeContainsPattern(filter)});
    }
    if (!key.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("abt.Absencetype_Nr = :absencetypekey"));
        r.params.append({QStringLiteral("absencetypekey"), key});
    }
    r.valid = true;
    return r;
}

// ---- rows, groups, texts

bool WTAbsencetypeIsProtected(const QString &absencetype_nr, int category)
{
    return category == wtatcVacation || category == wtatcSick || category == wtatcSpecialVacation ||
           IsShortTimeWorkAbsenceType(absencetype_nr) || IsAnyHolidayAbsenceType(absencetype_nr) ||
           IsTimeCompensationAbsenceType(absencetype_nr);
}

bool WTAbsencetypeIsProtected(const TWTAbsencetypeRec &rec)
{
    return rec.Nodetype == ntabtAbsencetype && WTAbsencetypeIsProtected(rec.absencetype_nr, int(rec.category));
}

QString WTAbsencetypeGroupKey(int category)
{
    return category == wtatcNone ? kNoCategory : QString::number(category);
}

QString WTAbsencetypeGroupCaption(int category)
{
    const QString caption = GetAbsenceCategoryName(category);
    return caption.isEmpty() ? kNoCategory : caption;
}

QString WTAbsencetypeGroupSuffix(int children)
{
    return children > 0 ? QStringLiteral("(%1)").arg(children) : QString();
}

QString WTAbsencetypeCellText(const TWTAbsencetypeRec &rec, int column)
{
    QString text;
    switch (column) {
    case wtabtcAbsencetypename: text = rec.absencetypename; break;
    case wtabtcSHortcut: text = rec.shortcut; break;
    case wtabtcActive: text = yesNo(rec.active); break;
    case wtabtcHalfday: text = yesNo(rec.halfday); break;
    case wtabtcCategory: text = GetAbsenceCategoryName(int(rec.category)); break;
    case wtabtcComment: text = rec.comment; break;
    default: break;
    }
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// ---- in-place editing

TWTAbsencetypeEditEnv WTAbsencetypeEditEnvOfSignedInUser(bool readOnly)
{
    return {readOnly, KLHasRight(WTRightKey(kWTRightEditAbsencetype))};
}

bool WTAbsencetypeCellEditable(const TWTAbsencetypeRec *rec, int column, const TWTAbsencetypeEditEnv &env)
{
    if (!WTAbsencetypeColorEditable(rec, env))
        return false;
    switch (column) {
    case wtabtcSHortcut:
    case wtabtcComment:
        return true;
    case wtabtcAbsencetypename:
    case wtabtcActive:
    case wtabtcHalfday:
    case wtabtcCategory:
        return !WTAbsencetypeIsProtected(*rec);
    default:
        return false;
    }
}

bool WTAbsencetypeColorEditable(const TWTAbsencetypeRec *rec, const TWTAbsencetypeEditEnv &env)
{
    return rec && rec->Nodetype == ntabtAbsencetype && !env.readOnly && env.rightEdit;
}

QString WTTrimTrailingLineBreaks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u'\r' || text.at(end - 1) == u'\n' || text.at(end - 1).isSpace()))
        --end;
    return text.left(end);
}

bool WTAbsencetypeYesText(const QString &text)
{
    return text.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0;
}

TWTAbsencetypeEditStep WTAbsencetypeEditText(const TWTAbsencetypeRec &rec, int column, const QString &text)
{
    TWTAbsencetypeEditStep step;
    const QString t = WTTrimTrailingLineBreaks(text);
    const auto textStep = [&](const QString &current, const QString &blankMessage) {
        if (!blankMessage.isEmpty() && t.trimmed().isEmpty()) {
            step.action = TWTAbsencetypeEditAction::Refused;
            step.message = blankMessage;
        } else if (t != current) {
            step.action = TWTAbsencetypeEditAction::Write;
            step.value = t;
        }
    };
    switch (column) {
    case wtabtcAbsencetypename:
        textStep(rec.absencetypename, QStringLiteral("Bitte geben Sie eine Bezeichnung ein."));
        break;
    case wtabtcSHortcut:
        textStep(rec.shortcut, QStringLiteral("Bitte geben Sie ein Kürzel ein."));
        break;
    case wtabtcComment:
        textStep(rec.comment, QString());
        break;
    case wtabtcActive:
    case wtabtcHalfday:
        step.action = TWTAbsencetypeEditAction::Write;
        step.value = WTAbsencetypeYesText(t) ? 1 : 0;
        break;
    case wtabtcCategory:
        step.action = TWTAbsencetypeEditAction::Write;
        step.value = int(GetAbsenceCategoryByName(t));
        break;
    default:
        break;
    }
    return step;
}

QString WTAbsencetypeUpdateSQL(int column)
{
    QString field;
    switch (column) {
    case wtabtcAbsencetypename: field = QStringLiteral("absencetypename"); break;
    case wtabtcSHortcut: field = QStringLiteral("shortcut"); break;
    case wtabtcActive: field = QStringLiteral("active"); break;
    case wtabtcHalfday: field = QStringLiteral("halfday"); break;
    case wtabtcCategory: field = QStringLiteral("category"); break;
    case wtabtcComment: field = QStringLiteral("comment"); break;
    default: return QString();
    }
    return QStringLiteral("update absencetypes set %1 = ?,LastChange = :utcnow where absencetype_nr = ? ").arg(field);
}

void WTAbsencetypeApplyStep(TWTAbsencetypeRec &rec, int column, const TWTAbsencetypeEditStep &step)
{
    if (step.action != TWTAbsencetypeEditAction::Write)
        return;
    switch (column) {
    case wtabtcAbsencetypename: rec.absencetypename = step.value.toString(); break;
    case wtabtcSHortcut: rec.shortcut = step.value.toString(); break;
    case wtabtcActive: rec.active = step.value.toInt() == 1; break;
    case wtabtcHalfday: rec.halfday = step.value.toInt() == 1; break;
    case wtabtcCategory: rec.category = TWTAbsencetypeCategory(step.value.toInt()); break;
    case wtabtcComment:
        rec.comment = step.value.toString();
        rec.nodecomment = rec.comment;
        break;
    default: break;
    }
}

bool WTAbsencetypeWriteStep(const QString &absencetype_nr, int column, const TWTAbsencetypeEditStep &step)
{
    const QString sql = WTAbsencetypeUpdateSQL(column);
    if (step.action != TWTAbsencetypeEditAction::Write || sql.isEmpty() || !KLIsGuidKeyText(absencetype_nr) ||
        !KLHasRight(WTRightKey(kWTRightEditAbsencetype)))
        return false;
    return KLDBExecSQLValues(sql, {step.value, absencetype_nr});
}

// ---- colours

QColor WTAbsencetypeQColor(quint32 value)
{
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

quint32 WTAbsencetypeColorValue(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

bool WTAbsencetypeHasColorSquare(const TWTAbsencetypeRec &rec)
{
    return rec.Nodetype == ntabtAbsencetype && rec.color > 0 && quint32(rec.color) <= 0xFFFFFFu &&
           rec.absencetype_nr.compare(QString::fromUtf16(kWTEmptyKey), Qt::CaseInsensitive) != 0;
}

bool WTAbsencetypeWriteColor(const QString &absencetype_nr, quint32 color)
{
    if (!KLIsGuidKeyText(absencetype_nr) || !KLHasRight(WTRightKey(kWTRightEditAbsencetype)))
        return false;
    return KLDBExecSQLValues(
        QStringLiteral("update absencetypes set color = ?,LastChange = :utcnow where absencetype_nr = ? "),
        {qint64(color), absencetype_nr});
}

// ---- new, cancel, built-in types

quint32 WTAbsencetypeRandomColor()
{
    return quint32(QRandomGenerator::global()->bounded(100, 0xFFFFFF));
}

bool WTAbsencetypeInsertNew(const QString &absencetype_nr, quint32 color)
{
    if (!KLIsGuidKeyText(absencetype_nr) || !KLHasRight(WTRightKey(kWTRightCreateAbsencetype)))
        return false;
    return KLDBExecSQLValues(QStringLiteral("INSERT INTO absencetypes (absencetype_nr,absencetypename,active,"
                                            "lastchange,color) values(?,?,1, :utcnow,?)"),
                             {absencetype_nr, QStringLiteral("Neu"), qint64(color)});
}

bool WTAbsencetypeCancel(const QString &absencetype_nr)
{
    return WTCancelRow(QStringLiteral("absencetypes"), QStringLiteral("absencetype_nr"), absencetype_nr);
}

QString WTAbsencetypeDeleteQuestion(int count, const QString &name)
{
    return WTDeleteQuestion(count, name,
                            QStringLiteral("Wollen Sie die Abwesenheitsart\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?"),
                            QStringLiteral("Wollen Sie die %1 Abwesenheitsarten wirklich löschen?"));
}

int WTAbsencetypeUpdateDatabase()
{
    const int inserted = CreateDefaultAbsencetypes(nullptr, false);
    ReloadAbsencetypeCache();
    return inserted;
}

// ---- command rules

bool WTAbsencetypeCheckEnabled(const TWTAbsencetypeCommandState &s, int command)
{
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcabtNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcabtEdit:
        return s.hasKey && !s.disabledEdit && !s.readOnly && (s.rightEdit || s.rightCreate);
    case pmcabtDelete:
        return s.hasKey && !s.disabledDelete && !s.readOnly && s.rightDelete && !s.focusedProtected;
    case pmcabtPrint:
        return s.rightView && s.sqlRead && s.hasNodes;
    case pmcabtExportToExcel:
        return s.rightView && s.nodeCount > 0 && s.rightExport;
    case pmcabtExpandAll:
        return s.hasNodes && s.rootsHaveChildren;
    case pmcabtCollapseAll:
        return s.someExpanded && s.rootsHaveChildren;
    case pmcabtRefresh:
    case pmcabtUpdateDatabase:
    case pmcabtOptionsOpenPopupMenu:
    case pmcabtGroupByOpenPopupmenu:
    case pmcabtGroupByNone:
    case pmcabtGroupByCategory:
        return true;
    default:
        return false;
    }
}

bool WTAbsencetypeCheckVisible(const TWTAbsencetypeCommandState &s, int command)
{
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcabtNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcabtEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcabtDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcabtPrint:
        return s.rightView && !s.disabledPrint;
    case pmcabtRefresh:
        return s.showButtonRefresh;
    case pmcabtExportToExcel:
        return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcabtExpandAll:
    case pmcabtCollapseAll:
        return s.rootsHaveChildren;
    case pmcabtGroupByOpenPopupmenu:
        return s.showGroupBy;
    case pmcabtUpdateDatabase:
    case pmcabtOptionsOpenPopupMenu:
    case pmcabtGroupByNone:
    case pmcabtGroupByCategory:
        return true;
    default:
        return false;
    }
}

bool WTAbsencetypeUpdateDatabaseOffered(const TWTAbsencetypeCommandState &s)
{
    return s.admin && s.rightEdit;
}

std::set<int> WTAbsencetypeAvailableCommands(const TWTAbsencetypeCommandState &s)
{
    std::set<int> commands = {pmcabtRefresh, pmcabtOptionsOpenPopupMenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            commands.insert(pmcabtNew);
        if (s.rightEdit && !s.disabledEdit)
            commands.insert(pmcabtEdit);
        if (s.rightDelete && !s.disabledDelete)
            commands.insert(pmcabtDelete);
    }
    if (s.rightView && !s.disabledPrint)
        commands.insert(pmcabtPrint);
    if (s.showGroupBy)
        commands.insert({pmcabtExpandAll, pmcabtCollapseAll, pmcabtGroupByOpenPopupmenu});
    return commands;
}

} // namespace kl
