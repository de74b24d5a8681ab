/*
 * Turns a task filter and its grouping into display texts, in two stages. KLTodoFilterTextsOf
 * first makes four plain texts; KLTodoFilterTextSimple and KLTodoFilterTextHtml then pick from
 * them and add brackets or colours. In both, a search text takes the place of task states,
 * priorities and task pool, while the state filter's caption can stand beside it. Category names
 * come through a callback, for which KLReadTodoCategoryNames can supply the data with its own
 * query. The grouping caption and the test for an active filter work on the filter directly and
 * need none of the four texts.
 */
#include "tasksfiltertexts.h"

#include "businessterms.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "states.h"
#include "textformat.h"
#include "userfieldcaptions.h"

namespace kl {

namespace {

// The font of a status-line fragment.
QString todoFragment(const QString &text, const char *color)
{
    // `text` goes in as markup, so callers escape it first. Both values are filled in by one arg
    // call, so a "%1" typed by a user is not taken for a placeholder.
    return QStringLiteral("<FONT size=\"7\" color=\"#%1\">%2</FONT>").arg(QLatin1String(color), text);
}

// The grouping's caption in the status line (none for the other groupings).
QString todoGroupCaptionShort(TqvKLTreeTodoGroupBy groupBy)
{
    // Indexed by the enum's value, so the order must follow TqvKLTreeTodoGroupBy.
    // KLTodoGroupByText has a longer table of its own that must be kept in the same order.
    static const char16_t *const captions[] = {u"", u"Bearbeiter", u"Projekt", u"Kunde", u"Erstellt am",
                                               u"Erledigen ab", u"Fällig am", u"Erledigt am", u"Priorität",
                                               u"Ersteller", u"Verantwortlicher", u"Status"};
    if (int(groupBy) < int(std::size(captions)))
        return QString::fromUtf16(captions[int(groupBy)]);
    if (groupBy == klgbtdTodoGroup)
        return QStringLiteral("Aufgabenpaket");
    if (groupBy == klgbtdTaskstateComment)
        return QStringLiteral("Bemerkung");
    return QString();
}

} // namespace

QString KLTodoFilterStatusText(const TKLTodoFilter &f)
{
    // Indexed by the value of FilterState; a state added in the middle of the enum needs its
    // caption at the same place here.
    static const char16_t *const captions[] = {
        u"", u"Erledigte", u"Offene", u"Fällige", u"Ungelesene", u"Angefangene", u"Erledigte diese Woche",
        u"Erledigte Gestern", u"Erledigte Heute", u"Erledigte letzte 7 Tage", u"Fällig diese Woche",
        u"Fällig Morgen", u"Fällig nächste 7 Tage", u"Zu erledigen Heute", u"Zu erledigen diese Woche",
        u"Zu erledigen Morgen", u"Zu erledigen nächste 7 Tage", u"Erstellt Heute", u"Erstellt diese Woche",
        u"Erstellt letzte 7 Tage", u"Zu testen", u"Test bestanden", u"Test nicht bestanden", u"Problem",
        u"Kann begonnen werden"};
    // A state beyond the table gives an empty text instead of reading past its end.
    QString text = int(f.FilterState) < int(std::size(captions)) ? QString::fromUtf16(captions[int(f.FilterState)])
                                                                  : QString();
    if (f.FilterShowIncharge)
        text += QStringLiteral(" Verantwortlich");
    // Removes the leading blank when only the responsibility part is set: an empty caption plus "
    // Verantwortlich" becomes "Verantwortlich".
    return text.trimmed();
}

QString KLTodoFilterTaskstateText(const TKLTodoFilter &f, const std::function<bool(int state)> &active)
{
    QStringList names;
    // Counting upwards puts the names in order of state number. Without an `active` function every
    // chosen state counts as in use.
    for (int state = 0; state <= 104; ++state)
        if (f.FilterStatus.contains(quint8(state)) && (!active || active(state)))
            names << KLGetTaskstateName(state);
    // States without a name would otherwise leave doubled commas in the joined text.
    names.removeAll(QString());
    return ShortenTextMiddle(names.join(u','), 60);
}

QString KLTodoFilterPriorityText(const TKLTodoFilter &f)
{
    QStringList texts;
    // With all priorities chosen, all are listed, although KLTodoHasFilter does not count that
    // choice as a filter.
    for (TKLPriority p : f.FilterPriority.members())
        texts << KLGetPrioritytext(int(p));
    return texts.join(QStringLiteral(", "));
}

QString KLTodoFilterCategoryText(const TKLTodoFilter &f, const std::function<QString(const QString &)> &name)
{
    // The ignore flag matters only together with a search text; without one the category filter
    // applies even when kligfCategory is set.
    if (f.FilterCategory_Nr.isEmpty() || (!f.FilterText.isEmpty() && f.FilterIgnore.contains(kligfCategory)))
        return QString();
    QStringList names;
    for (const QString &token : f.FilterCategory_Nr.split(u';', Qt::SkipEmptyParts)) {
        const QString key = token.trimmed();
        // Testing `name` matters because calling an empty std::function throws.
        if (!KLIsGuidKeyText(key) || !name)
            continue;
        // The key is passed trimmed but in its stored case. A callback that looks it up in the map
        // of KLReadTodoCategoryNames has to put it in capitals first.
        const QString n = name(key);
        if (!n.isEmpty())
            names << n;
    }
    return names.join(u',');
}

TKLTodoFilterTexts KLTodoFilterTextsOf(const TKLTodoFilter &f, const std::function<bool(int state)> &active,
                                       const std::function<QString(const QString &)> &categoryName)
{
    // Filled by position, so the order must match the fields of TKLTodoFilterTexts.
    return {KLTodoFilterStatusText(f), KLTodoFilterTaskstateText(f, active), KLTodoFilterPriorityText(f),
            KLTodoFilterCategoryText(f, categoryName)};
}

QString KLTodoFilterTextSimple(const TKLTodoFilter &f, const TKLTodoFilterTexts &t)
{
    QStringList parts;
    // Empty texts add no part, so neither "[]" nor doubled blanks appear.
    const auto bracket = [&parts](const QString &text) {
        if (!text.isEmpty())
            parts << QStringLiteral("[%1]").arg(text);
    };
    bracket(t.status);
    if (f.FilterText.isEmpty()) {
        // The single task states are named only while no state filter is set: with "Offene"
        // chosen, the result has "[Offene]" but no state names.
        if (f.FilterState == klfstdAll)
            bracket(t.taskstates);
        bracket(t.priorities);
        bracket(t.categories);
        if (f.FilterTaskPool != klftpOff)
            bracket(QStringLiteral("Aufgabenpool"));
    } else {
        parts << QStringLiteral("['%1']").arg(f.FilterText);
    }
    return parts.join(u' ').trimmed();
}

QString KLTodoFilterTextHtml(const TKLTodoFilter &f, const TKLTodoFilterTexts &t)
{
    QString html;
    QString grouping = todoGroupCaptionShort(f.GroupBy);
    // The category follows the grouping here, as in "Projekt,Kategorie", whereas KLTodoGroupByText
    // puts it in front: "Kategorie/Projekt".
    if (f.GroupByCategory)
        grouping += (grouping.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("Kategorie");
    if (!grouping.isEmpty())
        html += todoFragment(QStringLiteral(" [G: %1]").arg(grouping.toHtmlEscaped()), "008000");
    if (f.FilterState != klfstdAll) {
        const int s = int(f.FilterState);
        // The middle case is a range over enum values, so a state inserted between
        // klfstdToBeDoneToday and klfstdCreatedLast7Days takes "00A000" as well. States outside
        // both tests get "FF5050".
        const char *color = (f.FilterState == klfstdDone || f.FilterState == klfstdOpen || f.FilterState == klfstdUnread)
                                ? "000090"
                            : (s >= int(klfstdToBeDoneToday) && s <= int(klfstdCreatedLast7Days)) ? "00A000"
                                                                                                    : "FF5050";
        html += todoFragment(QStringLiteral(" [%1]").arg(t.status.toHtmlEscaped()), color);
    }
    if (f.FilterText.isEmpty()) {
        if (f.FilterState == klfstdAll && !t.taskstates.isEmpty())
            html += todoFragment(QStringLiteral(" [%1]").arg(t.taskstates.toHtmlEscaped()), "0000A0");
        if (!t.priorities.isEmpty())
            html += todoFragment(QStringLiteral(" [%1]").arg(t.priorities.toHtmlEscaped()), "0000A0");
        if (f.FilterTaskPool != klftpOff)
            html += todoFragment(QStringLiteral(" [Aufgabenpool]"), "00A000");
    } else {
        html += todoFragment(QStringLiteral(" ['%1']").arg(f.FilterText.toHtmlEscaped()), "00A000");
    }
    return html;
}

QString KLTodoGroupByText(const TKLTodoFilter &f, const QStringList &userfieldCaptions)
{
    static const char16_t *const captions[] = {
        u"", u"&Bearbeiter", u"&Projekt", u"Kunde", u"&Erstellungsdatum", u"Erledigen ab", u"Fällig am",
        u"Erledigt am", u"Priorität", u"Ersteller", u"&Verantwortlicher", u"Aufgabenstatus", u"Kategorie",
        u"Aufgabenpaket", u"Bemerkung"};
    QString caption;
    if (int(f.GroupBy) < int(std::size(captions))) {
        caption = QString::fromUtf16(captions[int(f.GroupBy)]);
    } else if (f.GroupBy >= klgbtdUserdef1 && f.GroupBy <= klgbtdUserdef5) {
        bool visible = true;
        // The third user field gives 2 + 1 = 3, the 1-based number the call expects. `visible`
        // only receives the shown flag; the caption is used whatever it says.
        KLGetUserfieldCaptionEx(userfieldCaptions, int(f.GroupBy) - int(klgbtdUserdef1) + 1, caption, visible);
    }
    if (f.GroupByCategory)
        caption = caption.isEmpty() ? QStringLiteral("Kategorie") : QStringLiteral("Kategorie/") + caption;
    // The "&" marks a menu shortcut letter. It goes before the translation, which thus receives
    // "Projekt" and not "&Projekt".
    caption.remove(u'&');
    return KLTranslateBusinessTerms(caption);
}

QHash<QString, QString> KLReadTodoCategoryNames()
{
    QHash<QString, QString> names;
    if (!KLDBMainConnection())
        return names;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select categoryname,todocategory_nr from todocategory where "
                                                    "storniert is null and active = 1 order by todocategory_nr"),
                                     {}, true);
    // Field 1 is the key and field 0 the name, following the select list. Keys are trimmed and put
    // in capitals, so a lookup must do the same to find its entry.
    for (q->First(); !q->Eof(); q->Next())
        names.insert(q->Fields(1).AsString().trimmed().toUpper(), q->Fields(0).AsString());
    return names;
}

bool KLTodoHasFilter(const TKLTodoFilter &f)
{
    // No priority and all priorities both mean no narrowing. A date counts once it is above 0, the
    // value for not set. Grouping, task pool and FilterShowIncharge play no part in the result.
    return !f.FilterStatus.empty() || !f.FilterText.isEmpty() || f.FilterState != klfstdAll
           || !f.FilterCategory_Nr.isEmpty() || (!f.FilterPriority.empty() && f.FilterPriority != TKLPriorities::all())
           || f.FilterDateFrom > 0 || f.FilterDateTill > 0 || f.FilterDateCreatedFrom > 0
           || f.FilterDateCreatedTill > 0 || f.FilterDateDueFrom > 0 || f.FilterDateDueTill > 0
           || f.FilterDateStartFrom > 0 || f.FilterDateStartTill > 0 || f.FilterDateDoneFrom > 0
           || f.FilterDateDoneTill > 0;
}

} // namespace kl
