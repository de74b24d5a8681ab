// The reports of a report group in a tree's menu, on a test database: only
// visible, live reports up to the user's security level whose files lie in
// the report folder; entries of the menu's own commands stay.

#include "reportgroupmenu_dbfixture.h"

using namespace kl;
using namespace kl::report;
using kl::test::printDbKey;

namespace {

using ReportGroupMenu = kl::test::ReportGroupDb;

} // namespace

// The menu's own entry goes in before the fill, so the test shows that report entries are appended
// behind it and leave it as it was.
TEST_F(ReportGroupMenu, OnlyVisibleExistingReportsUpToTheUsersLevel)
{
    QMenu menu;
    auto *own = new TMenuItemExtended(QStringLiteral("Aktualisieren"), &menu);
    menu.addAction(own);
    QStringList clicked;
    // The callback gets the triggered entry as a plain QObject; the cast relies on report entries
    // being TMenuItemExtended, whose Guid_Nr holds the report's key.
    FillReportGroupMenu(&menu, QStringLiteral("Kunden"),
                        [&clicked](QObject *sender) { clicked << static_cast<TMenuItemExtended *>(sender)->Guid_Nr; });

    // Sorted by name, not by key: report 5 stands before report 1, and "Umsatz.klr" has lost its
    // extension.
    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("Aktualisieren"), QStringLiteral("Offene Posten"),
                                           QStringLiteral("Umsatz")}));
    const auto *umsatz = dynamic_cast<TMenuItemExtended *>(menu.actions().at(2));
    ASSERT_NE(umsatz, nullptr);
    // Tag -1 marks an entry as a report; the menu's own entry keeps 0, checked at the end.
    EXPECT_EQ(umsatz->Tag, -1);
    EXPECT_EQ(umsatz->Guid_Nr, printDbKey(1));
    EXPECT_EQ(umsatz->toolTip(), QStringLiteral("umsatz.klr"));
    EXPECT_TRUE(umsatz->icon().isNull());
    menu.actions().at(2)->trigger();
    EXPECT_EQ(clicked, QStringList{printDbKey(1)});
    EXPECT_EQ(own->Tag, 0);
}

// The second fill removes the "Kunden" entries by their mark and keeps the unmarked
// "Aktualisieren".
TEST_F(ReportGroupMenu, FillingAgainReplacesTheEarlierReportEntries)
{
    QMenu menu;
    menu.addAction(new TMenuItemExtended(QStringLiteral("Aktualisieren"), &menu));
    FillReportGroupMenu(&menu, QStringLiteral("Kunden"), {});
    FillReportGroupMenu(&menu, QStringLiteral("Projekte"), {});
    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("Aktualisieren"), QStringLiteral("Projektliste")}));
}

TEST_F(ReportGroupMenu, GroupNamesAreBoundAndUnknownGroupsGiveNoEntries)
{
    // Pasted into the SQL text, the second name would make the condition true for every group; as
    // a bound value it is merely a name that no group has.
    for (const QString &group : {QStringLiteral("Unbekannt"), QStringLiteral("Kunden' or '1'='1"), QString()}) {
        QMenu menu;
        FillReportGroupMenu(&menu, group, {});
        EXPECT_TRUE(menu.actions().isEmpty()) << group.toStdString();
        EXPECT_TRUE(KLReportGroupReports(group).isEmpty()) << group.toStdString();
    }
}

TEST_F(ReportGroupMenu, NothingWhileTheReportingModuleIsOff)
{
    KLSysConfiguration()->ModuleActiveReporting = false;
    QMenu menu;
    auto *earlier = new TMenuItemExtended(QStringLiteral("Früherer Report"), &menu);
    // Marked like an entry of an earlier fill, which a fill would normally remove. With the module
    // off the menu is left untouched, so the entry survives.
    earlier->Tag = -1;
    menu.addAction(earlier);
    FillReportGroupMenu(&menu, QStringLiteral("Kunden"), {});
    EXPECT_EQ(captions(menu), QStringList{QStringLiteral("Früherer Report")});
    EXPECT_TRUE(KLReportGroupReports(QStringLiteral("Kunden")).isEmpty());
}
