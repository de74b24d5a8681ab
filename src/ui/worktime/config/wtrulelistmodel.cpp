/*
 * Turns rows of the two rule tables into display texts and decides which list commands apply, with
 * no widget involved. A list takes one of the two descriptions, runs the SELECT built from it,
 * passes each row to the description's readRow, adds the use marks with WTApplyRuleUses and gets
 * the column texts from cells. The marks have to come after readRow, because readRow builds a
 * fresh record without them. The command functions work purely on the state record passed in, so
 * the caller fills it anew before asking. The descriptions are the only data kept between calls.
 */
#include "wtrulelistmodel.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "sqlbuilders.h"
#include "wtstampbooking.h"

namespace kl {

namespace {

// Zero gives a single space, not an empty string, so an unset value shows as a blank cell. Other
// values get two decimals and the unit. The minute and percent helpers below treat zero the same
// way.
QString hoursText(double hours)
{
    return hours == 0 ? QStringLiteral(" ") : FormatFixed(hours, 2) + QStringLiteral(" h");
}

QString minutesText(int minutes)
{
    return minutes == 0 ? QStringLiteral(" ") : QStringLiteral("%1 min").arg(minutes);
}

QString percentText(int percent)
{
    return percent == 0 ? QStringLiteral(" ") : QStringLiteral("%1%").arg(percent);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

// A surcharge window: "kein" without times, else the percentage and the range.
QString extrachargeText(int percent, TDateTime from, TDateTime till)
{
    // Only the time of day counts, so a date part in the stored values makes no difference. Both
    // ends at midnight mean that no window is set, whatever the percentage says.
    if (TimeOf(from) == 0 && TimeOf(till) == 0)
        return QStringLiteral("kein");
    // The percentage carries its own trailing space, so the range can follow directly: 25 with
    // 20:00 to 23:00 gives "25% 20:00-23:00".
    const QString pct = percent == 0 ? QStringLiteral(" ") : QStringLiteral("%1% ").arg(percent);
    const QString range = TimeOf(from) == 0 ? QStringLiteral(" ")
                                            : FormatDateTime(QStringLiteral("hh:nn"), from) + u'-' +
                                                  FormatDateTime(QStringLiteral("hh:nn"), till);
    return pct + range;
}

// Fills the part both kinds share, through the column names of the description. The key is trimmed
// because it is later compared as text, for example when the uses are looked up; name and short
// name stay as stored. Only the value 1 counts as active. Marks, icon and read position keep their
// defaults.
TWTRuleNodeData readCommon(TKLADQuery &row, const TWTRuleListDesc &d)
{
    TWTRuleNodeData data;
    data.rule_nr = row.FieldByName(d.keyColumn).AsString().trimmed();
    data.rulename = row.FieldByName(d.nameColumn).AsString();
    data.shortcut = row.FieldByName(d.shortcutColumn).AsString();
    data.active = row.FieldByName(QStringLiteral("active")).AsInteger() == 1;
    return data;
}

// These three columns lead both lists, and the sort by name and short name relies on columns 0 and
// 1. The numbers are width, minimum and maximum width.
std::vector<TWTRuleColumnDef> commonColumns()
{
    return {{QStringLiteral("Bezeichnung"), 150, 50, 300},
            {QStringLiteral("Kürzel"), 50, 20, -1},
            {QStringLiteral("Aktiv"), 40, 40, -1}};
}

TWTRuleListDesc makeOvertime()
{
    TWTRuleListDesc d;
    d.kind = TWTRuleKind::Overtime;
    d.treeGuid = QStringLiteral("{2B8F64C1-7D3E-4A59-9C0B-61E5F2A7D8C3}");
    d.rightView = QString::fromUtf16(kWTRightViewOvertimerules);
    d.rightCreate = QString::fromUtf16(kWTRightCreateOvertimerules);
    d.rightEdit = QString::fromUtf16(kWTRightEditOvertimerules);
    d.rightDelete = QString::fromUtf16(kWTRightDeleteOvertimerules);
    d.itemType = klitOvertimeRule;
    d.table = QStringLiteral("overtimerules");
    d.alias = QStringLiteral("otr");
    d.keyColumn = QStringLiteral("overtimerule_nr");
    d.nameColumn = QStringLiteral("rulename");
    d.shortcutColumn = QStringLiteral("ruleshortcut");
    d.columns = commonColumns();
    // Nine columns after the three common ones make twelve. Their order has to match the texts
    // from WTOvertimeRuleCells and the column enum, since nothing but the position links a caption
    // to its text.
    d.columns.insert(d.columns.end(), {{QStringLiteral("Abgegolten täglich"), 130, 40, -1},
                                       {QStringLiteral("Abgegolten monatlich"), 130, 40, -1},
                                       {QStringLiteral("Abschneiden"), 120, 40, -1},
                                       {QStringLiteral("Benachrichtigen"), 120, 40, -1},
                                       {QStringLiteral("Faktor Samstag"), 100, 40, -1},
                                       {QStringLiteral("Faktor Sonntag"), 100, 40, -1},
                                       {QStringLiteral("Faktor Feiertag"), 100, 40, -1},
                                       {QStringLiteral("Zuschlag 1"), 110, 40, -1},
                                       {QStringLiteral("Zuschlag 2"), 110, 40, -1}});
    d.readRow = [](TKLADQuery &row) {
        // Asking for the description here works because the lambda first runs after makeOvertime
        // has returned. Calling readRow while the description is still being built would re-enter
        // the initialisation of the same static.
        TWTRuleNodeData data = readCommon(row, WTOvertimeRuleListDesc());
        TOvertimeRuleRec r;
        TOvertimeRuleRec *rec = &r;
        rec->Nodetype = ntotrOvertimerule;
        rec->overtimerule_nr = data.rule_nr;
        rec->rulename = data.rulename;
        rec->shortcut = data.shortcut;
        rec->active = data.active;
        auto f = [&row](const char *name) -> TKLField & { return row.FieldByName(QString::fromLatin1(name)); };
        rec->compensatedhoursday = f("compensatedhoursday").AsFloat();
        rec->compensatedhoursmonth = f("compensatedhoursmonth").AsFloat();
        rec->cuthours = f("cuthours").AsFloat();
        rec->cuthoursmode = TWTCuthoursMode(f("cuthoursmode").AsInteger());
        rec->notifyhours = f("notifyhours").AsFloat();
        rec->notifyhoursmode = TWTNotifyhoursMode(f("notifyhoursmode").AsInteger());
        rec->factor_saturday = f("factor_saturday").AsInteger();
        rec->factor_sunday = f("factor_sunday").AsInteger();
        rec->factor_holiday = f("factor_holiday").AsInteger();
        rec->factor_extracharge50 = f("factor_extracharge50").AsInteger();
        rec->factor_extracharge100 = f("factor_extracharge100").AsInteger();
        rec->extracharge50_from = f("extracharge50_from").AsDateTime();
        rec->extracharge50_till = f("extracharge50_till").AsDateTime();
        rec->extracharge100_from = f("extracharge100_from").AsDateTime();
        rec->extracharge100_till = f("extracharge100_till").AsDateTime();
        // The key, name, short name and active state now exist twice, in the common part and in
        // the typed record. Code that changes one of them has to change both.
        data.record = r;
        return data;
    };
    // std::get throws if the record holds the other kind, so a node must be shown with the
    // description that read it.
    d.cells = [](const TWTRuleNodeData &data) { return WTOvertimeRuleCells(std::get<TOvertimeRuleRec>(data.record)); };
    return d;
}

TWTRuleListDesc makeBreaktime()
{
    TWTRuleListDesc d;
    d.kind = TWTRuleKind::Breaktime;
    d.treeGuid = QStringLiteral("{7E4C1A92-3F6B-4D08-B5A1-C29D84E36F17}");
    d.rightView = QString::fromUtf16(kWTRightViewBreaktimerules);
    d.rightCreate = QString::fromUtf16(kWTRightCreateBreaktimerules);
    d.rightEdit = QString::fromUtf16(kWTRightEditBreaktimerules);
    d.rightDelete = QString::fromUtf16(kWTRightDeleteBreaktimerules);
    d.itemType = klitBreaktimeRule;
    d.table = QStringLiteral("breaktimerules");
    d.alias = QStringLiteral("btr");
    d.keyColumn = QStringLiteral("breaktimerule_nr");
    d.nameColumn = QStringLiteral("breakrulename");
    d.shortcutColumn = QStringLiteral("breakruleshortcut");
    d.columns = commonColumns();
    // As with the overtime rules, the order has to match WTBreaktimeRuleCells and the break-time
    // column enum.
    d.columns.insert(d.columns.end(), {{QStringLiteral("Abziehen"), 80, 60, -1},
                                       {QStringLiteral("Max.Tagesstunden"), 120, 40, -1},
                                       {QStringLiteral("Min.Pausendauer"), 110, 40, -1},
                                       {QStringLiteral("Regel 1 Stunden"), 100, 40, -1},
                                       {QStringLiteral("Regel 1 Pause"), 90, 40, -1},
                                       {QStringLiteral("Regel 2 Stunden"), 100, 40, -1},
                                       {QStringLiteral("Regel 2 Pause"), 90, 40, -1},
                                       {QStringLiteral("Regel 3 Stunden"), 100, 40, -1},
                                       {QStringLiteral("Regel 3 Pause"), 90, 40, -1}});
    d.readRow = [](TKLADQuery &row) {
        TWTRuleNodeData data = readCommon(row, WTBreaktimeRuleListDesc());
        TBreaktimeRuleRec r;
        TBreaktimeRuleRec *rec = &r;
        rec->Nodetype = ntbtrBreaktimerule;
        rec->breaktimerule_nr = data.rule_nr;
        rec->breakrulename = data.rulename;
        rec->breakruleshortcut = data.shortcut;
        rec->active = data.active;
        auto f = [&row](const char *name) -> TKLField & { return row.FieldByName(QString::fromLatin1(name)); };
        rec->maximumworkhoursday = float(f("maximumworkhoursday").AsFloat());
        rec->minimumbreakminutes = f("minimumbreakminutes").AsInteger();
        rec->minimumbreakshowhint = f("minimumbreakshowhint").AsInteger() == 1;
        rec->rule1_workhours = f("rule1_workhours").AsFloat();
        rec->rule1_breakminutes = f("rule1_breakminutes").AsInteger();
        rec->rule2_workhours = f("rule2_workhours").AsFloat();
        rec->rule2_breakminutes = f("rule2_breakminutes").AsInteger();
        rec->rule3_workhours = f("rule3_workhours").AsFloat();
        rec->rule3_breakminutes = f("rule3_breakminutes").AsInteger();
        rec->breakrulemode = TWTBreakrulemode(f("breakrulemode").AsInteger());
        data.record = r;
        return data;
    };
    // A default-constructed node holds an overtime record, the first type of the variant. It has
    // to go through readRow before this can be called, or std::get throws.
    d.cells = [](const TWTRuleNodeData &data) {
        return WTBreaktimeRuleCells(std::get<TBreaktimeRuleRec>(data.record));
    };
    return d;
}

} // namespace

// Built on the first call and kept until the program ends, so a list may hold a plain reference to
// it. The initialisation of a local static is thread-safe.
const TWTRuleListDesc &WTOvertimeRuleListDesc()
{
    static const TWTRuleListDesc d = makeOvertime();
    return d;
}

const TWTRuleListDesc &WTBreaktimeRuleListDesc()
{
    static const TWTRuleListDesc d = makeBreaktime();
    return d;
}

void WTApplyRuleUses(TWTRuleNodeData &data, const QHash<QString, int> &uses)
{
    // The uses are keyed in upper case, so the key is raised before the lookup. A rule without an
    // entry gets 0 from the hash and counts as unused.
    const TWTRuleUseMark mark = WTRuleUseMark(data.active, uses.value(data.rule_nr.toUpper()));
    data.inactivebutinuse = mark.inactivebutinuse;
    data.activebutnotinuse = mark.activebutnotinuse;
    data.nodeimageindex = WTRuleImageIndex(data.active, mark);
    // Copies the marks into whichever typed record the node holds. Both record types need these
    // three fields under the same names, otherwise this does not compile.
    std::visit(
        [&](auto &rec) {
            rec.inactivebutinuse = data.inactivebutinuse;
            rec.activebutnotinuse = data.activebutnotinuse;
            rec.nodeimageindex = data.nodeimageindex;
        },
        data.record);
}

TWTRuleListSQL WTRuleListBuildSQL(const TWTRuleListDesc &d, const QString &filter, const QString &key,
                                  Qt::SortOrder order)
{
    TWTRuleListSQL r;
    // The result goes back with valid still false and an empty sql, so the caller has to test
    // valid before running it. An empty key is no error: it asks for the whole list.
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return r;
    const QString a = d.alias;
    // For overtime rules this reads "select otr.* from overtimerules otr where otr.storniert is
    // null and otr.overtimerule_nr <> :emptyguid". The params list gets no entry for :emptyguid,
    // only for the filter and the key.
    r.sql = QStringLiteral("select %1.*  from %2 %1  where %1.storniert is null and %1.%3 <> :emptyguid ")
                .arg(a, d.table, d.keyColumn);
    if (!filter.isEmpty()) {
        // The brackets hold the two LIKE tests together; without them the OR could bypass the
        // conditions beside it.
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("(%1 or %2)")
                                                 .arg(KLDBLikeCondition(a + u'.' + d.nameColumn, QStringLiteral("filter")),
                                                      KLDBLikeCondition(a + u'.' + d.shortcutColumn,
                                                                        QStringLiteral("filter"))));
        // One value serves both LIKE tests, as they share the parameter name.
        r.params.append({QStringLiteral("filter"), KLDBLikeContainsPattern(filter)});
    }
    if (!key.isEmpty()) {
        // The key narrows the filtered list and does not replace the filter: a rule that exists
        // but does not match the filter text yields no row.
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("%1.%2 = :rulekey").arg(a, d.keyColumn));
        r.params.append({QStringLiteral("rulekey"), key});
    }
    // Set last, once all conditions are in. Any order other than descending sorts ascending.
    r.sql = KLDBSetOrderBy(r.sql, a + u'.' + d.nameColumn +
                                      (order == Qt::DescendingOrder ? QStringLiteral(" desc ") : QStringLiteral(" asc ")));
    r.valid = true;
    return r;
}

QString WTRuleCancelSQL(const TWTRuleListDesc &d)
{
    return WTCancelRowSQL(d.table, d.keyColumn);
}

bool WTRuleCancel(const TWTRuleListDesc &d, const QString &key)
{
    return WTCancelRow(d.table, d.keyColumn, key);
}

// Mode 0 has a caption of its own, so a switched-off rule shows "Aus" where the numeric cells show
// a blank for zero.
QString GetBreakrulemodeCaption(int mode)
{
    switch (mode) {
    case 0: return QStringLiteral("Aus");
    case 1: return QStringLiteral("Warnung");
    case 2: return QStringLiteral("Abziehen");
    default: return QString();
    }
}

QString WTRuleDeleteQuestion(int count, const QString &name)
{
    // The %1 stands for the name in the first text and for the count in the second: three rules
    // give "Wollen Sie die 3 Regelungen wirklich löschen?".
    return WTDeleteQuestion(count, name, QStringLiteral("Wollen Sie die Regelung\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?"),
                            QStringLiteral("Wollen Sie die %1 Regelungen wirklich löschen?"));
}

QStringList WTOvertimeRuleCells(const TOvertimeRuleRec &r)
{
    // A cut needs both an amount and a mode: 1.50 hours with the mode off still shows a blank. The
    // notification below follows the same rule.
    const QString cut = r.cuthours == 0 || r.cuthoursmode == wtcmOff
                            ? QStringLiteral(" ")
                            : GetCuthoursModeText(int(r.cuthoursmode)) + u' ' + FormatFixed(r.cuthours, 2) +
                                  QStringLiteral(" h");
    const QString notify = r.notifyhours == 0 || r.notifyhoursmode == wtnmOff
                               ? QStringLiteral(" ")
                               : GetNotifyhoursModeText(int(r.notifyhoursmode)) + QStringLiteral(" bei ") +
                                     FormatFixed(r.notifyhours, 2) + QStringLiteral(" h");
    return {r.rulename,
            r.shortcut.isEmpty() ? QStringLiteral(" ") : r.shortcut,
            yesNo(r.active),
            hoursText(r.compensatedhoursday),
            hoursText(r.compensatedhoursmonth),
            cut,
            notify,
            percentText(r.factor_saturday),
            percentText(r.factor_sunday),
            percentText(r.factor_holiday),
            extrachargeText(r.factor_extracharge50, r.extracharge50_from, r.extracharge50_till),
            extrachargeText(r.factor_extracharge100, r.extracharge100_from, r.extracharge100_till)};
}

QStringList WTBreaktimeRuleCells(const TBreaktimeRuleRec &r)
{
    // One text per column, in column order. A new column needs its entry here, in makeBreaktime
    // and in the enum at the same position.
    return {r.breakrulename,
            r.breakruleshortcut.isEmpty() ? QStringLiteral(" ") : r.breakruleshortcut,
            yesNo(r.active),
            GetBreakrulemodeCaption(int(r.breakrulemode)),
            hoursText(r.maximumworkhoursday),
            minutesText(r.minimumbreakminutes),
            hoursText(r.rule1_workhours),
            minutesText(r.rule1_breakminutes),
            hoursText(r.rule2_workhours),
            minutesText(r.rule2_breakminutes),
            hoursText(r.rule3_workhours),
            minutesText(r.rule3_breakminutes)};
}

// ---- command rules

bool WTRuleCheckEnabled(const TWTRuleCommandState &s, int command)
{
    // A disabled tree blocks every command, refresh and the options menu included.
    if (!s.treeEnabled)
        return false;
    // The break-time list is served by the same cases, because both command enums name their
    // commands in the same order: New is 0 and the options menu 5 in each. A value added to or
    // moved in just one of them would make the other list run the wrong rule.
    switch (command) {
    case pmcotrNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcotrEdit:
        // The create right alone is enough to enable editing, while WTRuleCheckVisible asks for
        // the edit right.
        return !s.disabledEdit && s.hasKey && !s.readOnly && (s.rightEdit || s.rightCreate);
    case pmcotrDelete:
        return !s.disabledDelete && s.hasKey && !s.readOnly && s.rightDelete;
    case pmcotrPrint:
        // Printing changes nothing, so read-only does not block it, but it needs a list that has
        // been read and has at least one node.
        return s.rightView && s.sqlRead && s.nodeCount > 0;
    case pmcotrRefresh:
    case pmcotrOptionsOpenPopupMenu:
        return true;
    default:
        return false;
    }
}

bool WTRuleCheckVisible(const TWTRuleCommandState &s, int command)
{
    // The user's choice comes first and can hide any command, even the options menu.
    if (s.hiddenButtons.count(command))
        return false;
    // Visibility rests on rights and options, not on the focused rule, the node count or whether
    // the list was read. Buttons therefore stay in place while the selection changes and are
    // merely enabled or disabled.
    switch (command) {
    case pmcotrNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcotrEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcotrDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcotrPrint:
        return s.rightView && !s.disabledPrint;
    case pmcotrRefresh:
        return s.showButtonRefresh;
    case pmcotrOptionsOpenPopupMenu:
        return true;
    default:
        return false;
    }
}

// Leaves hiddenButtons out of account, so a command the user has hidden is still offered and can
// be switched on again. Refresh and the options menu are in the set in every state. A read-only
// list with the view right and printing allowed gives print, refresh and options. The set sorts by
// ordinal, so the order of the inserts does not matter.
std::set<int> WTRuleAvailableCommands(const TWTRuleCommandState &s)
{
    std::set<int> set{pmcotrRefresh, pmcotrOptionsOpenPopupMenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmcotrNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmcotrEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcotrDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmcotrPrint);
    return set;
}

} // namespace kl
