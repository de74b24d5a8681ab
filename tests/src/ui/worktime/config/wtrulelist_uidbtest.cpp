// The overtime-rule and break-time rule lists on SQLite: the in-use
// marks, icons and cell texts after a read, the one question before two
// rules are cancelled, and new and edit through the lists' dialog openers.
#include "wtrulelist_dbfixture.h"
#include "../wtlistprint_testing.h"

#include <QToolBar>

namespace kl::test {

namespace {

// A list whose print step counts its calls instead of printing.
template <class TList>
class TPrintCounting : public TList {
public:
    int prints = 0;
    bool Print(const QString &, bool) override { return ++prints, true; }
};

} // namespace

TEST_F(WTRuleListDb, MarksIconsAndTextsOfBothLists)
{
    for (const TListKind &k : listKinds()) {
        SCOPED_TRACE(k.desc.table.toStdString());
        auto list = k.make();
        ASSERT_TRUE(list->Read());
        EXPECT_EQ(list->FindByNr(QString::fromUtf16(kWTEmptyKey)), nullptr);   // the placeholder row

        const struct {
            const QString &key;
            int image;
            const char *statictext, *hint;
        } cases[] = {
            {kRuleUsed, 263, "(WIRD VERWENDET)",
             "HINWEIS: Die Regelung ist inaktiv wird aber in einem Arbeitszeitmodell verwendet."},
            {kRuleUnused, 264, "(NICHT VERWENDET)",
             "HINWEIS: Die Regelung ist aktiv wird aber in keinem Arbeitszeitmodell verwendet."},
            {kRuleIdle, -1, "", ""},
        };
        for (const auto &c : cases) {
            const TWTRuleNodeData *rec = list->FindByNr(c.key);
            ASSERT_NE(rec, nullptr) << c.key.toStdString();
            EXPECT_EQ(rec->nodeimageindex, c.image) << c.key.toStdString();
            const PVirtualNode node = list->FindNode(c.key);
            EXPECT_EQ(node->imageIndexes.value(0, -1), c.image) << c.key.toStdString();
            const TWTRuleUseMark mark{rec->inactivebutinuse, rec->activebutnotinuse};
            EXPECT_EQ(WTRuleStaticText(mark), QString::fromUtf8(c.statictext));
            EXPECT_EQ(WTRuleHint(mark), QString::fromUtf8(c.hint));
        }
        // the idle rule is inactive (drawn silver) and its short name a blank
        EXPECT_FALSE(list->FindByNr(kRuleIdle)->active);
        EXPECT_EQ(list->NodeText(list->FindNode(kRuleIdle), 1), QStringLiteral(" "));
        EXPECT_EQ(list->NodeText(list->FindNode(kRuleUsed), 2), QStringLiteral("Nein"));
        if (k.desc.kind == TWTRuleKind::Breaktime) {
            EXPECT_EQ(list->NodeText(list->FindNode(kRuleUnused), wtbtrcBreakrulemode), QStringLiteral("Abziehen"));
        }

        // the filter searches name and short name, typed text stays text
        list->FilterRulename = QStringLiteral("ag");
        ASSERT_TRUE(list->Read());
        EXPECT_EQ(list->Count(), 1);
        EXPECT_NE(list->FindByNr(kRuleUsed), nullptr);
        list->FilterRulename = QStringLiteral("' or 1=1 --");
        ASSERT_TRUE(list->Read());
        EXPECT_EQ(list->Count(), 0);
    }
}

TEST_F(WTRuleListDb, TwoSelectedAreCancelledAfterOneQuestion)
{
    for (const TListKind &k : listKinds()) {
        SCOPED_TRACE(k.desc.table.toStdString());
        auto list = k.make();
        ASSERT_TRUE(list->Read());
        const auto selectTwo = [&] {
            list->ClearSelection();
            list->SetSelected(list->FindNode(kRuleUsed), true);
            list->SetSelected(list->FindNode(kRuleUnused), true);
            list->SetFocusedNode(list->FindNode(kRuleUsed));
        };
        selectTwo();
        ASSERT_EQ(list->SelectedRulesCount(), 2);
        notifier->messages.clear();
        notifier->answers = {mrNo};
        EXPECT_FALSE(list->ExecuteActionDelete(QString()));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Regelungen wirklich löschen?"));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Regelung löschen"));
        EXPECT_EQ(live(k.desc, kRuleUsed) + live(k.desc, kRuleUnused), 2);

        selectTwo();
        notifier->messages.clear();
        notifier->answers = {mrYes};
        EXPECT_TRUE(list->ExecuteActionDelete(QString()));
        EXPECT_EQ(notifier->messages.size(), 1);   // asked once for both
        EXPECT_EQ(live(k.desc, kRuleUsed) + live(k.desc, kRuleUnused), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where %2 in ('%3', '%4') and storniertvon_nr = '%5'")
                            .arg(k.desc.table, k.desc.keyColumn, kRuleUsed, kRuleUnused, kE)),
                  2);
        EXPECT_EQ(list->FindNode(kRuleUsed), nullptr);
        EXPECT_EQ(list->FindNode(kRuleUnused), nullptr);
        EXPECT_NE(list->FindNode(kRuleIdle), nullptr);
        // the week model keeps its reference to the cancelled rule
        EXPECT_EQ(count(QStringLiteral("select count(*) from workmodelweeks where workmodelweek_nr = '%1' and %2 = '%3'")
                            .arg(kWeek40, k.desc.keyColumn, kRuleUsed)),
                  1);
    }
}

TEST_F(WTRuleListDb, NewAndEditGoThroughTheOpenersWithTheRights)
{
    for (const TListKind &k : listKinds()) {
        SCOPED_TRACE(k.desc.table.toStdString());
        auto list = k.make();
        ASSERT_TRUE(list->Read());
        const QString created = QStringLiteral("{7A000000-0000-4000-8000-0000000000%1}")
                                    .arg(k.desc.kind == TWTRuleKind::Overtime ? 11 : 12);
        QStringList opened;
        list->NewOpener = [&](QWidget *, QString &key) {
            exec(QStringLiteral("insert into %1 (%2, %3, active) values (?, ?, 1)")
                     .arg(k.desc.table, k.desc.keyColumn, k.desc.nameColumn),
                 {created, QStringLiteral("Neu angelegt")});
            key = created;
            return true;
        };
        list->EditOpener = [&](QWidget *, const QString &key) {
            opened << key;
            return false;
        };
        QString result;
        list->ExecutePopupmenuCommand(pmcotrNew, QString(), result, QString());
        ASSERT_NE(list->FindByNr(created), nullptr);
        EXPECT_EQ(list->SelectedRule_Nr(), created);   // read again with the new rule focused
        list->ExecutePopupmenuCommand(pmcotrEdit, QString(), result, QString());
        EXPECT_EQ(opened, QStringList{created});

        // without the edit right neither the command nor the opener runs
        KLLoadUserRights({{k.desc.rightView, 1}});
        EXPECT_FALSE(list->CheckEnabled(pmcotrEdit));
        EXPECT_FALSE(list->CheckEnabled(pmcotrNew));
        EXPECT_TRUE(list->CheckEnabled(pmcotrPrint));
        list->ExecutePopupmenuCommand(pmcotrEdit, QString(), result, QString());
        EXPECT_EQ(opened.size(), 1);
        ASSERT_TRUE(KLReadUserRights(kE));

        // a key that is no GUID reads nothing and keeps the list
        const int before = list->Count();
        EXPECT_EQ(list->AddRuleEntry(QStringLiteral("x' or '1'='1"), true, false, false), nullptr);
        EXPECT_EQ(list->Count(), before);
    }
}

// The print button drops down the tree's print menu, the options button
// sits on the filter toolbar after "sepOptions"; the print button, Ctrl+P's
// command and the menu's "Aktuelle Ansicht drucken" all reach the print step.
TEST_F(WTRuleListDb, PrintAndOptionsDropDowns)
{
    const auto check = [&](auto &list) {
        QWidget host;   // both toolbars shown in a window
        auto &main = *new QToolBar(&host);
        auto &filter = *new QToolBar(&host);
        list.SetToolbar(&main);
        list.SetToolbarFilter(&filter);
        list.Initialize();
        list.CreateToolbar();
        ASSERT_TRUE(list.Read());

        TToolbuttonExtended *print = GetToolbuttonByTag(&main, pmcotrPrint);
        ASSERT_NE(print, nullptr);
        auto *printMenu = dynamic_cast<TKLToolbuttonMenu *>(print->menu());
        ASSERT_NE(printMenu, nullptr);
        EXPECT_EQ(GetToolbuttonByTag(&main, pmcotrOptionsOpenPopupMenu), nullptr);
        TToolbuttonExtended *options = GetToolbuttonByTag(&filter, pmcotrOptionsOpenPopupMenu);
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(IsToolbuttonVisible(&filter, pmcotrOptionsOpenPopupMenu));
        EXPECT_NE(filter.findChild<QWidget *>(QStringLiteral("sepOptions")), nullptr);

        print->click();
        EXPECT_EQ(list.prints, 1);
        Q_EMIT printMenu->aboutToShow();
        QAction *current = nullptr;
        for (QAction *a : printMenu->actions())
            if (a->text() == QStringLiteral("Aktuelle Ansicht drucken"))
                current = a;
        ASSERT_NE(current, nullptr);
        current->trigger();
        EXPECT_EQ(list.prints, 2);
        // nothing to print without rules: the command stays off
        list.FilterRulename = QStringLiteral("keine solche Regel");
        ASSERT_TRUE(list.Read());
        QString result;
        list.ExecutePopupmenuCommand(pmcotrPrint, QString(), result, QString());
        EXPECT_EQ(list.prints, 2);

        // the options menu: its header only when the toolbar shows no captions
        auto *optionsMenu = options->menu();
        ASSERT_NE(optionsMenu, nullptr);
        for (const bool captions : {true, false}) {
            KLSetToolbarShowCaptions(&main, captions);
            Q_EMIT optionsMenu->aboutToShow();
            const QList<QAction *> items = optionsMenu->actions();
            if (captions) {
                EXPECT_TRUE(items.isEmpty());
            } else {
                ASSERT_EQ(items.size(), 2);
                EXPECT_EQ(items[0]->text(), QStringLiteral("Optionen"));
                EXPECT_FALSE(items[0]->isEnabled());
                EXPECT_TRUE(items[1]->isSeparator());
            }
        }
        options->click();   // the options command itself does nothing
        EXPECT_EQ(list.prints, 2);
    };
    {
        SCOPED_TRACE("overtime rules");
        TPrintCounting<TqvWTTreeOvertimeRules> list;
        check(list);
    }
    {
        SCOPED_TRACE("break-time rules");
        TPrintCounting<TqvWTTreeBreaktimeRules> list;
        check(list);
    }
}

// With check boxes on, a checked rule's cells get a vertical gradient from
// RGB 225,225,255 to 90 % of that brightness; an unchecked rule keeps the
// plain background, and without check boxes a checked state paints nothing.
TEST_F(WTRuleListDb, ACheckedRuleIsDrawnOnItsGradient)
{
    TqvWTTreeOvertimeRules list;
    list.resize(900, 300);
    list.SetOption(klopCheckboxSupport, true);
    list.Initialize();
    ASSERT_TRUE(list.Read());
    list.NoCheckEvent = true;
    for (const QString &key : {kRuleUsed, kRuleUnused}) {
        list.SetCheckType(list.FindNode(key), ctCheckBox);
        list.SetCheckState(list.FindNode(key), key == kRuleUsed ? csCheckedNormal : csUncheckedNormal);
    }
    list.SetSelectedRule_Nr(kRuleIdle);   // the marked rows are neither focused nor selected
    list.show();
    QApplication::processEvents();

    // a cell right of the name, where no text is drawn: top and bottom line
    const auto edges = [&](const QString &key) {
        const QImage shot = list.viewport()->grab().toImage();
        const QRect cell = list.visualRect(list.IndexOfNode(list.FindNode(key), wtotrcCompensatedhoursmonth));
        const int x = cell.right() - 2;
        return std::pair{shot.pixelColor(x, cell.top()), shot.pixelColor(x, cell.bottom())};
    };
    const auto [top, bottom] = edges(kRuleUsed);
    EXPECT_EQ(top, QColor(225, 225, 255));
    EXPECT_EQ(bottom.hue(), top.hue());
    EXPECT_NEAR(bottom.value(), 0.9 * 255, 3);
    const auto [plainTop, plainBottom] = edges(kRuleUnused);
    EXPECT_NE(plainTop, top);
    EXPECT_EQ(plainTop, plainBottom);

    list.SetOption(klopCheckboxSupport, false);
    list.viewport()->update();
    QApplication::processEvents();
    const auto [offTop, offBottom] = edges(kRuleUsed);
    EXPECT_NE(offTop, top);
    EXPECT_EQ(offTop, offBottom);
}

// "Liste drucken" of both lists prints every live rule on a landscape page.
TEST_F(WTRuleListDb, ThePrintButtonOfBothListsPrintsTheRules)
{
    const char *titles[] = {"Überstundenregelungen", "Pausenregelungen"};
    const char *reports[] = {"Overtimerules", "Breaktimerules"};
    int i = 0;
    for (const TListKind &k : listKinds()) {
        SCOPED_TRACE(k.desc.table.toStdString());
        auto list = k.make();
        const TWTPrintedList printed =
            WTClickPrintButton(*list, pmcotrPrint, [](TqvWTCustomRuleList &l) { ASSERT_TRUE(l.Read()); });
        ASSERT_TRUE(printed.clicked);
        EXPECT_EQ(printed.optionsAsked, QStringList{QString::fromUtf8(reports[i])});
        EXPECT_EQ(printed.title, QString::fromUtf8(titles[i]));
        EXPECT_EQ(printed.orientation, poLandscape);
        for (const char *shown : {"Alt genutzt", "Bereit", "Ruhend"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.text.toStdString();
        ++i;
    }
}

} // namespace kl::test
