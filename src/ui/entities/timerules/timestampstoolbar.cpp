/*
 * Works out what the time-entry list's toolbars offer and show, as plain values without touching a
 * widget. KLTimestampsAvailableToolbarCommands yields the set of permitted commands, and
 * KLSeedTimestampsVisibleButtons takes such a set to fill gaps in the user's button map.
 * KLTimestampsToolbuttons lays out the buttons on its own, with the command as tag, and does not
 * consult that set. KLTimestampsFilterButtonImage and KLTimestampsRecordLimitCaption then give the
 * picture and caption for the filter in force, starting from the same values as the layout. The
 * functions keep no state between calls.
 */
#include "timestampstoolbar.h"

namespace kl {

TqvKLTreeTimestampsPopupmenuCommands KLTimestampsAvailableToolbarCommands(const TKLTimestampsToolbarInput &in)
{
    // The starting set needs no right or option, with one exception: the Excel export is put in
    // here and taken out again below when a condition for it fails.
    TqvKLTreeTimestampsPopupmenuCommands c{pmctsRefresh,
                                           pmctsFilterRecordLimitOpenPopupMenu,
                                           pmctsCollapseAll,
                                           pmctsExpandAll,
                                           pmctsGroupByOpenPopupmenu,
                                           pmctsFilterStatusOpenPopupmenu,
                                           pmctsFilterDateOpenPopupmenu,
                                           pmctsRoundModeToggle,
                                           pmctsExportToExcel,
                                           pmctsFilterProjecttypeOpenPopupMenu};
    const auto has = [&in](TqvKLTreeTimestampsOptionExt o) { return in.options.contains(o); };
    // Read-only blocks the commands that create, change, delete, bill or start something;
    // printing, chart, export and the filters are decided outside this block.
    if (!in.readOnly) {
        if (in.mayNew && !in.disabledNew)
            c.include(pmctsNew);
        if (in.mayEdit && !in.disabledEdit)
            c.include(pmctsEdit);
        if (in.mayDelete && !in.disabledDelete)
            c.include(pmctsDelete);
        // Billing needs the right, the tree's option and the module together; one of them missing
        // removes the button.
        if (in.mayCreateProjectItem && has(kltsShowInvoiceButton) && in.moduleProjectItems)
            c.include(pmctsInvoice);
        // Either start right, for projects or for tasks, brings in all four commands. Of these,
        // KLTimestampsToolbuttons makes a button for pmctsStartProject alone.
        if (has(kltsCanStartStopProject) && (in.mayStartProject || in.mayStartTodo))
            for (TqvKLTreeTimestampsPopupmenuCommand s :
                 {pmctsStartProject, pmctsStopProject, pmctsStartProjectRetroactively, pmctsStartProjectWithComment})
                c.include(s);
    }
    if (in.mayView && !in.disabledPrint)
        c.include(pmctsPrint);
    if (in.mayView && in.chartAssigned)
        c.include(pmctsShowChartOpenPopupmenu);
    // The right, the tree not disabling it and the user's Excel setting must all agree for the
    // export to stay in the set.
    if (!in.mayExport || in.disabledExport || !in.useExcel)
        c.exclude(pmctsExportToExcel);
    if (has(kltsShowFilterAccountMode))
        c.include(pmctsFilterAccountmodeOpenPopupMenu);
    if (has(kltsShowFilterBookingArchive) && in.mayViewBookingArchive && in.moduleBookingArchive)
        c.include(pmctsFilterBookingArchiveOpenPopupMenu);
    if (has(kltsShowOptionsButton))
        c.include(pmctsOptionsOpenPopupmenu);
    return c;
}

void KLSeedTimestampsVisibleButtons(std::map<int, bool> &visibleButtons,
                                    const TqvKLTreeTimestampsPopupmenuCommands &commands)
{
    // Walks the enum by number, which relies on its values running from 0 without gaps.
    for (int c = 0; c < EnumCount<TqvKLTreeTimestampsPopupmenuCommand>; ++c) {
        const auto command = TqvKLTreeTimestampsPopupmenuCommand(c);
        // An entry that exists is kept even when it is false, so a button the user has hidden
        // stays hidden on later calls, and a newly permitted command is added on its own.
        if (commands.contains(command) && !visibleButtons.count(c))
            visibleButtons[c] = command != pmctsEdit && command != pmctsRefresh;
    }
}

std::vector<TKLTimestampsToolbutton> KLTimestampsToolbuttons(const TKLTimestampsToolbarLayoutInput &in)
{
    using Side = TKLTimestampsToolbarSide;
    using Kind = TKLTimestampsButtonKind;
    std::vector<TKLTimestampsToolbutton> b;
    // The braces fill TKLTimestampsToolbutton by position, so a change to the order of its fields
    // has to be followed here and in the separator helper. The captions hold umlauts and are
    // therefore read as UTF-8.
    const auto button = [&b](Side side, Kind kind, int tag, const char *caption, const char *hint, int image) {
        b.push_back({side, kind, tag, QString::fromUtf8(caption), QString::fromUtf8(hint), image, {}});
    };
    // A separator has no command: its tag is -1, its name sits in the caption, and shownWith lists
    // the button tags it goes with. A button added to or removed from a section needs the matching
    // change in that list.
    const auto separator = [&b](Side side, const char *name, std::vector<int> shownWith) {
        b.push_back({side, Kind::Separator, -1, QString::fromUtf8(name), QString(), -1, std::move(shownWith)});
    };
    // The views button stands in for the views toolbar and is left out while that toolbar is
    // shown.
    if (!in.viewsToolbarShown) {
        button(Side::Main, Kind::DropDown, kKLTreeViewsButtonTag, "Ansicht", "Ansichtseinstellungen laden/speichern",
               147);
        separator(Side::Main, "sepConfigs", {kKLTreeViewsButtonTag});
    }
    button(Side::Filter, Kind::DropDown, kKLTreeVisibilityButtonTag, "Sichtbarkeit", "Sichtbarkeit der Datensätze",
           232);
    separator(Side::Filter, "sepVisibility", {kKLTreeVisibilityButtonTag});
    // Checks the right and the module but not the option kltsShowFilterBookingArchive, which
    // KLTimestampsAvailableToolbarCommands tests as well.
    if (in.mayViewBookingArchive && in.moduleBookingArchive)
        button(Side::Filter, Kind::DropDown, pmctsFilterBookingArchiveOpenPopupMenu, "Buchungsarchiv",
               "Filter auf Buchungsarchiv", 267);
    button(Side::Filter, Kind::DropDownChecks, pmctsFilterRecordLimitOpenPopupMenu, "< Alle >",
           "Anzahl einzulesender Zeitstempel", 315);
    button(Side::Filter, Kind::DropDown, pmctsFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16);
    button(Side::Filter, Kind::DropDown, pmctsFilterStatusOpenPopupmenu, "&Zeitst.status",
           "Abrechnungsstatusfilter ändern", 35);
    button(Side::Filter, Kind::DropDown, pmctsFilterAccountmodeOpenPopupMenu, "Abr.modus",
           "Filter auf Abrechnungsmodus", 19);
    button(Side::Filter, Kind::DropDownChecks, pmctsFilterProjecttypeOpenPopupMenu, "Projekttyp",
           "Filter auf Projekttyp", 99);
    button(Side::Filter, Kind::DropDown, pmctsGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65);
    // Needed when the filter buttons share a bar with the main buttons that follow; a filter
    // toolbar of its own ends here and needs no divider.
    if (in.filterToolbarIsMain)
        separator(Side::Filter, "sepFilter",
                  {pmctsFilterDateOpenPopupmenu, pmctsFilterStatusOpenPopupmenu, pmctsGroupByOpenPopupmenu,
                   pmctsFilterAccountmodeOpenPopupMenu, pmctsFilterBookingArchiveOpenPopupMenu});
    button(Side::Main, Kind::DropDown, pmctsOptionsOpenPopupmenu, "Optionen", "Optionen", 172);
    separator(Side::Main, "sepOptions", {pmctsOptionsOpenPopupmenu});
    button(Side::Main, Kind::Button, pmctsCollapseAll, "Zu", "Alles zuklappen", 66);
    button(Side::Main, Kind::Button, pmctsExpandAll, "Auf", "Alles aufklappen", 67);
    separator(Side::Main, "sepCollapse", {pmctsCollapseAll, pmctsExpandAll});
    button(Side::Main, Kind::Button, pmctsInvoice, "Abrechnen", "Offene Zeiten abrechnen", 38);
    separator(Side::Main, "sepInvoice", {pmctsInvoice});
    button(Side::Main, Kind::DropDown, pmctsShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", 238);
    separator(Side::Main, "sepChart", {pmctsShowChartOpenPopupmenu});
    button(Side::Main, Kind::Check, pmctsRoundModeToggle, "Runden",
           "Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden", 324);
    button(Side::Main, Kind::Button, pmctsExportToExcel, "Export", "Export nach Excel", 70);
    separator(Side::Main, "sepRoundMode", {pmctsRoundModeToggle, pmctsExportToExcel});
    if (in.canStartStop) {
        button(Side::Main, Kind::Button, pmctsStartProject, "Starten", "Projekt starten", 14);
        separator(Side::Main, "sepStart", {pmctsStartProject});
    }
    if (in.showButtonRefresh) {
        button(Side::Main, Kind::Button, pmctsRefresh, "Aktualisieren", "Aktualisieren", 186);
        separator(Side::Main, "sepRefresh", {pmctsRefresh});
    }
    button(Side::Main, Kind::DropDownChecks, pmctsPrint, "&Drucken", "Zeitstempelliste drucken", 3);
    button(Side::Main, Kind::Button, pmctsEdit, "&Bearbeiten", "Zeitstempel bearbeiten", 2);
    button(Side::Main, Kind::Button, pmctsDelete, "&Löschen", "Zeitstempel löschen", 1);
    button(Side::Main, Kind::Button, pmctsNew, "&Nachtrag", "Zeitstempel nachtragen", 0);
    return b;
}

// The pictures for an inactive filter repeat those in KLTimestampsToolbuttons, for example 65 for
// the grouping and 35 for the status. Change both places together, or a button changes its look
// without a filter being set.
int KLTimestampsFilterButtonImage(TqvKLTreeTimestampsPopupmenuCommand command, const TKLTimestampsFilter &f,
                                  bool grouped, int recordLimit)
{
    switch (command) {
    case pmctsGroupByOpenPopupmenu:
        // The caller says whether the list is grouped; the filter passed in is not consulted for
        // it.
        return grouped ? 106 : 65;
    case pmctsFilterStatusOpenPopupmenu:
        return f.FilterStatus != klfstsAll ? 124 : 35;
    case pmctsFilterDateOpenPopupmenu:
        // Three states: no date filter gives 16, the current day, week, month or year gives 109,
        // and any other period gives 123.
        switch (f.FilterDate) {
        case klfdDateAll:
            return 16;
        case klfdDateToday:
        case klfdDateThisWeek:
        case klfdDateThisMonth:
        case klfdDateThisYear:
            return 109;
        default:
            return 123;
        }
    case pmctsFilterAccountmodeOpenPopupMenu:
        return f.FilterAccountMode != klfamAll ? 326 : 19;
    case pmctsFilterBookingArchiveOpenPopupMenu:
        // Two fields can set this filter, so the plain picture needs the state at "all" and no
        // single archive chosen.
        return f.FilterBookingArchive == klfbaAll && f.FilterBookingArchive_Nr.isEmpty() ? 267 : 268;
    case pmctsFilterProjecttypeOpenPopupMenu:
        return f.FilterProjecttype_Nr.trimmed().isEmpty() ? 99 : 121;
    case pmctsFilterRecordLimitOpenPopupMenu:
        // A limit of 0 or below counts as no limit, as in KLTimestampsRecordLimitCaption.
        return recordLimit > 0 ? 323 : 315;
    default:
        return -1;
    }
}

QString KLTimestampsRecordLimitCaption(int recordLimit)
{
    // A limit of 500 gives "Anzahl: 500"; 0 gives the caption the button is created with.
    return recordLimit > 0 ? QStringLiteral("Anzahl: %1").arg(recordLimit) : QStringLiteral("< Alle >");
}

int KLTimestampsDateColumnWidth(const TKLTimestampsFilter &filter, bool rootsHaveChildren)
{
    // Tested first, so grouping by day gives 190 whatever the round mode and even when the roots
    // have no children.
    if (filter.GroupBy == klgbtsDate)
        return 190;
    if (rootsHaveChildren)
        return filter.RoundMode != rtsmNone ? 190 : 250;
    return 0;
}

QString KLTimestampsSlowReadHint(const TKLTimestampsSlowRead &r)
{
    const bool longPeriod = r.filterDate == klfdDateAll || r.filterDate == klfdDateThisYear
                            || r.filterDate == klfdDateLastYear;
    // The hint needs more than 3 seconds, a visible tree and a read that was wide: either neither
    // a date range nor a record limit, or a long period. A 4-second read of this year with a limit
    // of 500 therefore still gives the hint, while the same read over a bounded month gives none.
    if (r.seconds <= 3 || !r.treeVisible || !((!r.dateRangeSet && r.recordLimit == 0) || longPeriod))
        return QString();
    const QString objects = QStringLiteral("Zeiten");
    QString text = QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der %1 %2 vergleichsweise "
                                  "langsam war. (%3 Sek.)")
                       .arg(r.rows)
                       .arg(objects)
                       .arg(r.seconds);
    // Each tip appears only if the user has not already done what it suggests, so the text can
    // also consist of the measurement alone.
    if (!r.dateRangeSet)
        text += QStringLiteral("\r\rUm die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\n\r\n- Den "
                               "Datumsbereich einschränken. ");
    if (r.recordLimit == 0)
        text += QStringLiteral("\r\r- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" "
                               "reduzieren.");
    // With a single user there are no entries of others to hide, so the tip would not help.
    if (!r.visibilityOwn && !r.singleUser)
        text += QStringLiteral("\r\rEinen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter "
                               "\"Sichtbarkeit\" nur die Ihnen zugeordneten %1 anzeigen lassen.")
                    .arg(objects);
    return text;
}

QString KLTimestampsSlowReadHintKey()
{
    // The user's choice is found again by this text, so changing it would bring the hint back for
    // those who turned it off.
    return QStringLiteral("{0DB4FEA8-6034-4FD0-9DAF-548FDD64D5CC}");
}

} // namespace kl
