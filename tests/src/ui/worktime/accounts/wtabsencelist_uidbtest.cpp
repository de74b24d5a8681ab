// The absence list on SQLite: the master "{A};x;{B}" reads A's and B's
// days only and a user without visibility rights sees his own; two selected
// rows are deleted after one question, each with its log row, and a deleted
// vacation day goes back to the account; grouped by employee with counts;
// the printout of the vacation filter ("Urlaubsliste", the days and types in
// list order) and of "Krank" alone ("Abwesenheiten"), read back with pdftotext.

#include "wtabsencelist_dbfixture.h"

#include "wtabsencelist.h"

#include "../../../reports/engine/reportpdftools.h"

#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "wtabsences.h"

#include <QTemporaryDir>

namespace kl::test {

// Each test drives the real list against the fixture's five days. Questions go to the fixture's
// notifier, and the two dialogs of a print are replaced by the openers set in printedText.
class WTAbsenceListDb : public WTAbsenceListRowsDb {
protected:
    // GoogleTest calls this once before the first test of the suite, so the report functions are
    // registered before a list prints.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        WTAbsenceListRowsDb::SetUp();
        // A skip or a failed ASSERT in the base leaves only the base's SetUp, so it has to be
        // asked for again here; otherwise the list would be built without its data.
        if (IsSkipped() || HasFatalFailure())
            return;
        list = std::make_unique<TqvWTTreeAbsencesList>();
        list->Initialize();
    }

    void TearDown() override
    {
        // The list goes before the base takes down what it works on. After a skipped SetUp the
        // pointer is null and reset does nothing.
        list.reset();
        WTAbsenceListRowsDb::TearDown();
    }

    // Gives the keys in list order. Group nodes are passed over by their Nodetype, so the result
    // is the same kind of list with and without grouping.
    QStringList listedKeys() const
    {
        QStringList keys;
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
            if (const PAbsenceRec r = TqvWTTreeAbsencesList::Rec(n); r && r->Nodetype == ntablAbsence)
                keys << r->Absenceday_Nr;
        return keys;
    }

    // Prints the list as PDF and gives pdftotext's text of page 1.
    QString printedText()
    {
        QString text;
        // Stands in for the options dialog and returns true, as if it had been confirmed, so that
        // Print goes on to the print dialog.
        list->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &) {
            EXPECT_EQ(name, QStringLiteral("absences"));
            return true;
        };
        // The opener writes to the local text of this call, so printedText sets a new one each
        // time before it prints.
        list->PrintDialogOpener = [this, &text](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &) {
            QString error;
            // The export reads engine.Prepared(), so Prepare has to come first.
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            // A second print in the same test uses the same file name; the text of the first has
            // been read by then.
            pdf.fileName = dir.filePath(QStringLiteral("absences.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, false);
            return true;
        };
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // If the print fails, text stays empty and the caller's searches fail as well.
        EXPECT_TRUE(list->Print(QString(), true));
        return text;
    }

    std::unique_ptr<TqvWTTreeAbsencesList> list;
    // Removes itself and the PDF in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(WTAbsenceListDb, TheMasterListReadsTheDaysOfItsKeysOnly)
{
    // The middle token is no key and is passed over. Four of the five days are left, C's being the
    // missing one.
    list->SetMasterUser_nr(kE + QStringLiteral(";x;") + kApprover);
    ASSERT_TRUE(list->Read());
    QStringList keys = listedKeys();
    keys.sort();
    QStringList expected{vacation1, vacation2, sick, approverDay};
    expected.sort();
    EXPECT_EQ(keys, expected);

    // without a valid first key and without DisplayDataWithoutMaster: nothing
    list->SetMasterUser_nr(QStringLiteral("x;") + kWTAbsenceListC);
    // C's valid key in second place does not help. The four rows of the read before must be gone
    // too, not just left standing.
    EXPECT_FALSE(list->Read());
    EXPECT_EQ(list->Count(), 0);
    // without master but with DisplayDataWithoutMaster: everyone the user may see
    list->SetMasterUser_nr(QString());
    list->SetDisplayDataWithoutMaster(true);
    ASSERT_TRUE(list->Read());
    // Three days of E, one of the approver and one of C.
    EXPECT_EQ(list->Count(), 5);
    // grant replaces the rights given before, so the fixture's right to see everyone is gone. The
    // signed-in user is E, hence three days.
    grant({kWTRightViewAbsence});
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 3) << "a user without visibility rights sees his own absences";
}

TEST_F(WTAbsenceListDb, GroupedByEmployeeEachGroupHoldsItsDays)
{
    list->SetMasterUser_nr(kE + u';' + kApprover);
    list->SetGroupBy(klgbalUser);
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(list->RootNodeCount(), 2);
    QStringList captions;
    QList<int> children;
    // GetNextSibling stays on the group level; GetNext would go down into the days.
    for (PVirtualNode n = list->GetFirst(); n; n = list->GetNextSibling(n)) {
        captions << list->NodeText(n, 0);
        children << n->childCount();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Bernd Brandt"), QStringLiteral("Erika Muster")}));
    EXPECT_EQ(children, (QList<int>{1, 3}));
    // at most two groups: all open; the first day of E reads as its weekday and date
    EXPECT_TRUE(list->Expanded(list->GetFirst()));
    // The second group is E's. Its first child is the sick day, as 3 February comes before the
    // April days.
    const PVirtualNode firstOfE = list->GetFirstChild(list->GetNextSibling(list->GetFirst()));
    EXPECT_EQ(list->NodeText(firstOfE, 0), QStringLiteral("Di. 03.02.2026"));
    EXPECT_EQ(list->NodeText(firstOfE, 1), QStringLiteral("Krank"));
}

TEST_F(WTAbsenceListDb, TwoSelectedRowsAreDeletedAfterOneQuestionAndTheVacationDayGoesBack)
{
    list->SetMasterUser_nr(kE);
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(list->Count(), 3);
    list->ClearSelection();
    for (const QString &key : {vacation1, sick})
        list->SetSelected(list->FindAbsenceNode(key), true);
    // The focused row is one of the selected ones, so it must not be counted a second time in the
    // question.
    list->SetFocusedNode(list->FindAbsenceNode(vacation1));
    ASSERT_TRUE(list->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Abwesenheiten wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Abwesenheit löschen"));
    EXPECT_EQ(listedKeys(), QStringList{vacation2});
    // A deleted day keeps its row in the table and gets storniert filled, which is why the rows
    // can still be counted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays where storniert is not null")), 2);
    for (const QString &key : {vacation1, sick})
        EXPECT_EQ(count(QStringLiteral("select count(*) from absencedayslog where changemode = 2 and "
                                       "absenceday_nr = '%1'")
                            .arg(key)),
                  1);
    // The account stood at 28 days. Only the vacation day is given back, 28 + 1 = 29; the sick day
    // does not change it.
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 29.0);

    // "no" deletes nothing
    notifier->answers = {mrNo};
    list->ClearSelection();
    // With nothing selected the focused row is the one to delete, and the question names its date
    // and type instead of a count.
    list->SetFocusedNode(list->FindAbsenceNode(vacation2));
    EXPECT_FALSE(list->ExecuteActionDelete(QString()));
    EXPECT_EQ(listedKeys(), QStringList{vacation2});
    EXPECT_TRUE(notifier->messages.last().text.startsWith(QStringLiteral("Wollen Sie die Abwesenheit\r\n\r\n\"14.04.2026 "
                                                                         "Urlaub\"")));

    // without the delete right nothing is deleted, whatever the menu showed
    grant({kWTRightViewAbsence});
    // Called directly, past the list and its commands, so the right has to be checked inside the
    // function.
    EXPECT_FALSE(WTDeleteAbsenceDays({vacation2}, {}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays where storniert is null and user_nr = '%1'")
                        .arg(kE)),
              1);
}

TEST_F(WTAbsenceListDb, VacationOnlyRestrictsToTheVacationCategoryWhateverCategoryWasSet)
{
    list->SetMasterUser_nr(kE);
    list->SetFilterAbsencetypeCategory(2);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(listedKeys(), QStringList{sick});
    // Category 2 is still set from the first read. The option has to win over it, or the sick day
    // would come back.
    list->SetOptionsExt({kloealShowGroupBy, kloealShowVacationOnly});
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 2);
    for (const QString &key : listedKeys())
        EXPECT_NE(key, sick);
}

TEST_F(WTAbsenceListDb, ABroadcastReReadsTheOneDayUnlessItWasHandled)
{
    list->SetMasterUser_nr(kE);
    list->show();
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(list->Count(), 3);
    // Written straight to the database; the list learns of it only through ItemChanged.
    const QString added = SetAbsenceDay(kE, kWTKrank, QString(), wtDay(2, 6));
    ASSERT_FALSE(added.isEmpty());
    TKLItemChangedState handled = klicsHandled;
    list->ItemChanged(klitAbsence, handled, added, QString(), nullptr);
    // The day is in the database already, so a count of 3 shows that the handled state caused no
    // read.
    EXPECT_EQ(list->Count(), 3);
    TKLItemChangedState update = klicsUpdateAndKeepSelection;
    list->ItemChanged(klitAbsence, update, added, QString(), nullptr);
    EXPECT_EQ(list->Count(), 4);
    // The day is deleted in the database first; the broadcast then only takes the row out of the
    // list.
    ASSERT_TRUE(DeleteAbsenceDay(added));
    TKLItemChangedState deleted = klicsDelete;
    list->ItemChanged(klitAbsence, deleted, added, QString(), nullptr);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->FindByNr(added), nullptr);
}

TEST_F(WTAbsenceListDb, TheVacationFilterPrintsAVacationListAndKrankAloneAbsences)
{
    list->SetMasterUser_nr(kE);
    list->SetFilterAbsencetype_Nr(WTVacationTypeFilter());
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(list->Count(), 2);
    QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Urlaubsliste"))) << text.toStdString();
    const qsizetype first = text.indexOf(QStringLiteral("13.04.2026"));
    const qsizetype second = text.indexOf(QStringLiteral("14.04.2026"));
    EXPECT_GE(first, 0) << text.toStdString();
    // This also proves that the second date was found, since -1 is not greater than the first
    // position.
    EXPECT_GT(second, first) << text.toStdString();
    // The search starts at the first date because the title "Urlaubsliste" contains "Urlaub" as
    // well and would match from the start of the page.
    EXPECT_GE(text.indexOf(QStringLiteral("Urlaub"), first), first);
    EXPECT_FALSE(text.contains(QStringLiteral("03.02.2026"))) << text.toStdString();

    // The same list is used again, so the title has to follow the filter of the latest read.
    list->SetFilterAbsencetype_Nr(kWTKrank);
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(list->Count(), 1);
    text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Abwesenheiten"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Urlaubsliste"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("03.02.2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Krank"))) << text.toStdString();
}

} // namespace kl::test
