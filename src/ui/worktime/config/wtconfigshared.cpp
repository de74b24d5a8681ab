/*
 * Supplies the texts, rule marks and row cancellation that the work-time lists and dialogs share.
 * Hours come in as a number and leave as finished text, in which a single blank stands for no
 * value in a list cell. For rules, the use counts read from the database are combined with the
 * active flag into a mark, and short text and hint are chosen from that mark alone. Cancelling a
 * row marks it by an update and leaves it in the table.
 */
#include "wtconfigshared.h"

#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "wtstampsui.h"

namespace kl {

QString WTModelHoursText(double hours)
{
    if (hours < 0)
        return QStringLiteral(" ");
    QString text = FormatFixed(hours, 3) + QStringLiteral(" h");
    text.replace(QStringLiteral(",000"), QString(), Qt::CaseInsensitive);
    return text;
}

QString WTHoursFieldText(double hours)
{
    QString text = FormatFixed(hours, 6);
    const qsizetype comma = text.indexOf(FormatSettings().DecimalSeparator);
    // The index stays right inside the loop, because only characters behind the comma are cut. For
    // 40 the text "40,000000" has its comma at 2 and shrinks from 9 to 4 characters, "40,0", where
    // 2 < 4 - 2 ends the loop.
    while (comma >= 0 && text.endsWith(u'0') && comma < text.size() - 2)
        text.chop(1);
    return text;
}

QString WTShortHoursText(double hours)
{
    return hours > 0 ? FloatToStr(hours) + QStringLiteral(" h") : QStringLiteral(" ");
}

QString WTBreakMinutesText(double hours)
{
    return hours > 0 ? FloatToStr(hours * 60) + QStringLiteral(" min") : QStringLiteral(" ");
}

QString WTTimeRangeText(TDateTime from, TDateTime till)
{
    if (TimeOf(from) == 0 || TimeOf(till) == 0)
        return QStringLiteral(" ");
    return FormatDateTime(QStringLiteral("hh:nn"), from) + u'-' + FormatDateTime(QStringLiteral("hh:nn"), till);
}

std::vector<bool> WTDuplicateNames(const QStringList &names)
{
    // Two passes are needed, since the first of two equal names is known as a duplicate only after
    // the second was counted. The names A, B, A give true, false, true.
    QHash<QString, int> counts;
    for (const QString &name : names)
        ++counts[name];
    std::vector<bool> duplicate;
    duplicate.reserve(size_t(names.size()));
    for (const QString &name : names)
        duplicate.push_back(counts.value(name) > 1);
    return duplicate;
}

QHash<QString, int> WTReadRuleUses(TWTRuleKind kind)
{
    // the column is one of two fixed names, never outside input
    const QString column =
        kind == TWTRuleKind::Overtime ? QStringLiteral("overtimerule_nr") : QStringLiteral("breaktimerule_nr");
    const auto q = KLDBOpenSQLParams(QStringLiteral("select %1, count(*) as uses from workmodelweeks where storniert is "
                                                    "null and active = 1 group by %1")
                                         .arg(column),
                                     {}, false);
    QHash<QString, int> uses;
    // Without a result the map is empty, so a lookup that defaults to 0 takes each rule as unused.
    if (!q)
        return uses;
    // The keys are trimmed and put in upper case here, so a lookup has to use the same form.
    for (q->First(); !q->Eof(); q->Next())
        uses.insert(q->Fields(0).AsString().trimmed().toUpper(), q->Fields(1).AsInteger());
    return uses;
}

TWTRuleUseMark WTRuleUseMark(bool active, int uses)
{
    // At most one flag is true. Where state and use agree there is no mark: active with 3 uses and
    // inactive with 0 both give false, false.
    return {!active && uses > 0, active && uses == 0};
}

int WTRuleImageIndex(bool active, const TWTRuleUseMark &mark)
{
    if (mark.inactivebutinuse)
        return 263;
    if (mark.activebutnotinuse)
        return 264;
    return active ? 262 : -1;
}

QString WTRuleStaticText(const TWTRuleUseMark &mark)
{
    if (mark.inactivebutinuse)
        return QStringLiteral("(WIRD VERWENDET)");
    if (mark.activebutnotinuse)
        return QStringLiteral("(NICHT VERWENDET)");
    return QString();
}

QString WTRuleHint(const TWTRuleUseMark &mark)
{
    if (mark.inactivebutinuse)
        return QStringLiteral("HINWEIS: Die Regelung ist inaktiv wird aber in einem Arbeitszeitmodell verwendet.");
    if (mark.activebutnotinuse)
        return QStringLiteral("HINWEIS: Die Regelung ist aktiv wird aber in keinem Arbeitszeitmodell verwendet.");
    return QString();
}

QString WTModelUseQuestion(const QString &model, int uses)
{
    return QStringLiteral("Dieses %1 wurde bereits %2 mal zum Stempeln verwendet.\n"
                          "Änderungen werden sich rückwirkend auf alle Zeitstempel auswirken.\n\n"
                          "Sind sie sicher das Sie die Änderungen übernehmen wollen?")
        .arg(model)
        .arg(uses);
}

} // namespace kl

namespace kl {

QString WTCancelRowSQL(const QString &table, const QString &keycolumn)
{
    // The test for storniert being null keeps the time and user of the first cancellation when a
    // row is cancelled again.
    return QStringLiteral("update %1 set storniert = :now , lastchange = :utcnow  , storniertvon_nr = :kluser_nr "
                          "where %2 = ? and storniert is null")
        .arg(table, keycolumn);
}

bool WTCancelRow(const QString &table, const QString &keycolumn, const QString &key)
{
    if (!KLIsGuidKeyText(key))
        return false;
    return KLDBExecSQLValues(WTCancelRowSQL(table, keycolumn), {key});
}

QString WTDeleteQuestion(int count, const QString &name, const QString &singular, const QString &plural)
{
    if (count == 1)
        return singular.arg(name.left(80));
    return plural.arg(count);
}

void WTShowNameExists(QWidget *owner, const QString &message, const QString &caption, const QString &name)
{
    WTStampsUi().showInfo(owner, message.arg(name), caption);
}

QString WTTrimmedUsername(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && (name[start] == u' ' || name[start] == u'.'))
        ++start;
    // A name made up only of blanks and dots comes back empty.
    return name.mid(start);
}

} // namespace kl
