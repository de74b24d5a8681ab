// The save of the project item dialog on every test server: a new item with
// its presets, the flat-rate template, a billing period of March summed by the
// time-entry list's own read and linked when saved (the answer to "Zeitstempel
// markieren" deciding only the state), entries another item, an invoice or a
// booking archive holds staying with them, the refusals (booking archive,
// another user's item, the billed project), a failed link leaving no item,
// and the catalog template stored and overwritten.

#include "projectitemwrites_testdb.h"

#include "kl_faultpoint.h"
#include "klentities.h"
#include "kluserparams.h"
#include "projectitemdialogrules.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"
#include "timestampsquery.h"
#include "timesbilling.h"

#include <stdexcept>

namespace kl::test {
namespace {

// Takes a project item through the steps of the dialog without a window and reads the outcome back
// from the tables. prepare() fills the object from presets, takes the snapshot, sums the period
// and applies the values; save() hands object and values to KLSaveProjectItem. Tests that change a
// value after prepare() apply the values again before saving, so that object and request agree.
// User parameters, default VAT and rights are global state, which SetUp sets for each test.
// Entries are named by letters, and linkedTo() and states() turn their rows into short strings to
// compare.
const QString kDlgInvoiceItem = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");

TDateTime dlgDay(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

// Together with the base data there is one entry for each reason to stay out of a billing: d is
// not billable, e is on another item, f is archived, j is billed and k is invoiced. a, b and c are
// the open ones that a period of Alpha may take.
class ProjectItemDialogDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user parameters live in a memory store of this fixture, so a VAT remembered by one
        // test is unknown to the next.
        params = std::make_unique<ScopedKLUserParams>(&store);
        savedVat = KLSysConfiguration()->invoice_default_vat;
        // A fixed default keeps the expected VAT values independent of what the test server has
        // configured.
        KLSysConfiguration()->invoice_default_vat = 19.0;
        grant({});
        // j billed already, k on an invoice item
        addTime('j', kPwAlpha, kPwAnna, 11, 20);
        exec(QStringLiteral("update times set state = 2 where times_nr = ?"), {pwTime('j')});
        addTime('k', kPwAlpha, kPwAnna, 11, 25);
        exec(QStringLiteral("update times set invoiceitem_nr = ? where times_nr = ?"), {kDlgInvoiceItem, pwTime('k')});
        // the running entry h stays out of the sums of these tests
        exec(QStringLiteral("update times set storniert = ? where times_nr = ?"), {localAt(2024, 3, 13), pwTime('h')});
        // Tests count messages and index them from 0, so anything reported during the setup has to
        // go.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLSysConfiguration()->invoice_default_vat = savedVat;
        params.reset();
        ProjectItemWritesDbTest::TearDown();
    }

    // The rights of an editor, with the extra ones.
    void grant(const QList<const char16_t *> &extra)
    {
        // The map is rebuilt on each call, so an extra right granted earlier is lost again.
        // Changing items of others and storing templates are not among the basic rights.
        QHash<QString, int> rights{{QString::fromUtf16(projectitemrights::ItemsView), 1},
                                   {QString::fromUtf16(projectitemrights::ItemEdit), 1},
                                   {QString::fromUtf16(projectitemrights::ItemNew), 1}};
        for (const char16_t *r : extra)
            rights.insert(QString::fromUtf16(r), 1);
        KLLoadUserRights(rights);
    }

    TKLProjectItemPresets presets(const QString &project, bool billing) const
    {
        TKLProjectItemPresets p;
        // New items get key 500 unless a test overrides it, so a test that saves several has to
        // remove the row or choose another key.
        p.projectitem_nr = pwItem(500);
        p.project_nr = project;
        p.user_nr = kPwAnna;
        // Only a billing period has dates and fromTimes; without them prepare() takes the branch
        // of an ordinary item.
        if (billing) {
            p.dateFrom = dlgDay(2024, 3, 1);
            p.dateTill = dlgDay(2024, 3, 31);
            p.fromTimes = true;
        }
        return p;
    }

    // A new item as the dialog makes it: the presets, the values shown, the
    // sums of the embedded list taken over, the values applied.
    TKLProjectItemDialogValues prepare(TKLObjectProjectItemDB &object, const TKLProjectItemPresets &p, bool onlyOpen,
                                       TKLProjectItemPeriodSums *sumsOut = nullptr)
    {
        const TKLProjectItemDialogFacts facts = KLProjectItemDialogFacts();
        KLInitNewProjectItem(object.fields, p, facts);
        // The snapshot holds the presets before any shown value is applied. Tests that load a
        // saved item take it at the same point, right after reading.
        object.TakeSnapshot();
        TKLProjectItemDialogValues v = KLProjectItemDialogValuesOf(object.fields, 1031);
        // Has to be set before the filter is built, since the filter is derived from these values.
        v.onlyOpen = onlyOpen;
        TKLProjectItemPeriodSums sums;
        if (v.billingPeriod()) {
            TKLTimestampsFilter filter;
            // The parent project is looked up for the filter: a period on Alpha also takes in
            // entry c of its sub-project, while one on the sub-project stays with its own entries.
            KLProjectItemSetTimesFilter(filter, v, p.projectitem_nr, true, KLProjectItemParentProject(v.project_nr, main));
            sums = KLProjectItemReadPeriodSums(filter, main);
            KLProjectItemTakeOverSums(v, true, sums, QStringLiteral("Alpha"));
        } else {
            // Without a period there are no sums to supply a name, so a plain one is given.
            v.name = QStringLiteral("Montage");
        }
        KLProjectItemApplyValues(object, v, sums, sums.minutes);
        if (sumsOut)
            *sumsOut = sums;
        return v;
    }

    bool save(TKLObjectProjectItemDB &object, const TKLProjectItemDialogValues &v, bool addToCatalog = false)
    {
        TKLProjectItemSaveRequest request;
        request.values = v;
        request.addToCatalog = addToCatalog;
        // The facts are read afresh for the save and not carried over from prepare().
        return KLSaveProjectItem(nullptr, object, request, KLProjectItemDialogFacts(), main);
    }

    QString itemValue(const QString &key, const char *column)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from projectitems where projectitem_nr = :k").arg(QLatin1String(column)),
            {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    // The entries on the item, as letters.
    QString linkedTo(const QString &item)
    {
        QString letters;
        // Letters come out in alphabetical order, so expected strings such as abcj have to be
        // written that way.
        for (char c = 'a'; c <= 'k'; ++c)
            if (timeItem(c) == item.toUpper())
                letters += QLatin1Char(c);
        return letters;
    }
    // Gives one digit per letter in the order passed: 0002 for abcj says that a, b and c are open
    // and j is billed.
    QString states(const QString &letters)
    {
        QString s;
        for (QChar c : letters)
            s += QString::number(timeState(char(c.unicode())));
        return s;
    }

    // Declared before params, because members are destroyed in reverse order and the parameters
    // point to this store.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    double savedVat = 0;
};

TEST_F(ProjectItemDialogDb, ANewOrdinaryItemStartsWithQuantityOneAccountableTodayAndTheLastVat)
{
    TKLObjectProjectItemDB object(main);
    TKLProjectItemPresets p = presets(kPwAlpha, false);
    KLInitNewProjectItem(object.fields, p, KLProjectItemDialogFacts());
    EXPECT_EQ(object.fields.quantity, 1);
    EXPECT_TRUE(object.fields.accountable);
    // The item date is today's, so the clock has to stand on 14 March 2024 while this test runs.
    EXPECT_EQ(object.fields.itemdate, dlgDay(2024, 3, 14));
    EXPECT_EQ(object.fields.vatpercentage, 19.0) << "the system's default the first time";
    EXPECT_EQ(object.fields.currency_lcid, 1031) << "the project's currency";
    // No catalog item is held as the fixed empty key, not as an empty string.
    EXPECT_EQ(object.fields.catalogitem_nr, QString::fromUtf16(KLProjectItemsEmptyKey));
    EXPECT_EQ(object.fields.creator_nr, kPwAnna);

    // the VAT of the saved item is the next item's
    TKLProjectItemDialogValues v = prepare(object, p, true);
    v.vat = 7;
    // The VAT was changed after prepare() had applied the values, so they are applied once more
    // before the save.
    KLProjectItemApplyValues(object, v, {}, 0);
    ASSERT_TRUE(save(object, v));
    EXPECT_EQ(itemValue(p.projectitem_nr, "projectitemname"), QStringLiteral("Montage"));
    TKLObjectProjectItemDB next(main);
    KLInitNewProjectItem(next.fields, presets(kPwAlpha, false), KLProjectItemDialogFacts());
    // A fresh object gets the 7 just saved, no longer the system's 19.
    EXPECT_EQ(next.fields.vatpercentage, 7.0);
    EXPECT_EQ(told, (QStringList{QStringLiteral("%1/%2/%3")
                                     .arg(int(klitProjectItem))
                                     .arg(int(klicsUpdateAndKeepSelection))
                                     .arg(p.projectitem_nr.toUpper())}));
}

TEST_F(ProjectItemDialogDb, TheFlatRateTemplateTakesTheProjectsFlatRateAndTheDefaultVat)
{
    exec(QStringLiteral("update projects set flatrateprice = 1234.5 where project_nr = ?"), {kPwAlpha});
    // The template gets a VAT of 7 and a price of 99, values that differ from the expected 19 and
    // 1234.5; the result shows that project and default win over the template.
    exec(QStringLiteral("update catalogitems set vatpercentage = 7, price_accountable = 99 where catalogitem_nr = ?"),
         {kKLFlatRateCatalogitemNr.toString()});
    const TKLCatalogTemplate t = KLReadCatalogTemplate(kKLFlatRateCatalogitemNr.toString(), main);
    ASSERT_TRUE(t.found);
    TKLProjectItemDialogValues v;
    v.project_nr = kPwAlpha;
    KLApplyCatalogTemplate(v, t.data, KLReadProjectFlatRatePrice(kPwAlpha, main), KLProjectItemDialogFacts().defaultVat);
    EXPECT_EQ(v.unitAccountable, CurrencyFromDouble(1234.5));
    EXPECT_EQ(v.vat, 19.0);
    // A text that is no key yields a price of 0 instead of reaching the statement as SQL.
    EXPECT_EQ(KLReadProjectFlatRatePrice(QStringLiteral("' or 1=1 --"), main), 0);
}

TEST_F(ProjectItemDialogDb, ABillingPeriodSumsAndLinksOnlyOpenEntriesAndTheAnswerDecidesTheirState)
{
    struct Case {
        int answer;
        QString states;
    } cases[] = {{mrYes, QStringLiteral("222")}, {mrNo, QStringLiteral("000")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Both rounds use item key 500 and the same three entries, so links, states and the saved
        // item are reset before each.
        exec(QStringLiteral("update times set projectitem_nr = null, state = 0 where times_nr in (?, ?, ?)"),
             {pwTime('a'), pwTime('b'), pwTime('c')});
        exec(QStringLiteral("delete from projectitems where projectitem_nr = ?"), {pwItem(500)});
        TKLObjectProjectItemDB object(main);
        TKLProjectItemPeriodSums sums;
        const TKLProjectItemDialogValues v = prepare(object, presets(kPwAlpha, true), true, &sums);
        // a, b of Alpha and c of its sub-project: 60 + 30 + 45 minutes at 60,00 per hour and 45,00 per half hour
        EXPECT_EQ(sums.minutes, 135);
        EXPECT_EQ(object.fields.daterange_minutesneeded, 135);
        EXPECT_EQ(object.fields.quantity, 1);
        // a brings 60,00 and b 30,00; the 45 minutes of c are one and a half half-hours at 45,00,
        // so 67,50. The total of 157,50 becomes the unit price of a single piece, since the
        // quantity is 1.
        EXPECT_EQ(object.fields.price_accountable.value, CurrencyFromDouble(60 + 30 + 67.5));
        EXPECT_EQ(object.fields.projectitemname, QStringLiteral("01.03.2024 - 31.03.2024 | Alpha"));
        EXPECT_EQ(object.fields.itemunit_nr, QString::fromUtf16(KLItemUnitHours));
        notifier->answers = {c.answer};
        ASSERT_TRUE(save(object, v));
        ASSERT_GE(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel markieren"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QString::fromUtf16(KLProjectItemMarkTimesQuestionKey));
        // The link does not depend on the answer: after No the three entries are on the item too,
        // only still open.
        EXPECT_EQ(linkedTo(pwItem(500)), QStringLiteral("abc"));
        EXPECT_EQ(states(QStringLiteral("abc")), c.states);
        // the other item's, the invoiced, the archived, the billed and the not billable entries stay
        EXPECT_EQ(timeItem('e'), kPwOtherItem.toUpper());
        EXPECT_EQ(timeItem('k'), QString());
        EXPECT_EQ(timeItem('f'), QString());
        EXPECT_EQ(timeItem('j'), QString());
        EXPECT_EQ(timeItem('d'), QString());
        // The minutes were checked on the object above; here they are read back from the saved
        // row.
        EXPECT_EQ(itemValue(pwItem(500), "daterange_minutesneeded").toInt(), 135);
    }
}

TEST_F(ProjectItemDialogDb, WithoutTheOpenOptionEveryEntryNotMarkedNotBillableIsLinkedButNoneAnotherItemHolds)
{
    TKLObjectProjectItemDB object(main);
    TKLProjectItemPeriodSums sums;
    const TKLProjectItemDialogValues v = prepare(object, presets(kPwAlpha, true), false, &sums);
    // the list shows every entry of the range, the billed j and the not billable d too
    EXPECT_EQ(sums.minutes, 135 + 20 + 15);
    notifier->answers = {mrNo};
    ASSERT_TRUE(save(object, v));
    // The sum and the links differ on purpose of the rule: d counts with its 15 minutes but is not
    // linked, while the billed j is both counted and linked.
    EXPECT_EQ(linkedTo(pwItem(500)), QStringLiteral("abcj"));
    // No leaves each state as it was, so j keeps its 2 and the others their 0.
    EXPECT_EQ(states(QStringLiteral("abcj")), QStringLiteral("0002"));
    EXPECT_EQ(timeItem('e'), kPwOtherItem.toUpper());
    EXPECT_EQ(timeItem('k'), QString());
    EXPECT_EQ(timeItem('d'), QString());

    // saved again, the item keeps its own entries and takes no others
    exec(QStringLiteral("update times set projectitem_nr = null where times_nr = ?"), {pwTime('k')});
    // A second object reads the row as a reopened dialog would. The period is the same, so the
    // sums of the first pass are used again.
    TKLObjectProjectItemDB again(main);
    ASSERT_EQ(again.ReadFromDB(pwItem(500)), KLObjResultOk);
    again.TakeSnapshot();
    TKLProjectItemDialogValues shown = KLProjectItemDialogValuesOf(again.fields, 1031);
    shown.onlyOpen = false;
    shown.comment = QStringLiteral("geändert");
    KLProjectItemApplyValues(again, shown, sums, sums.minutes);
    notifier->answers = {mrNo};
    ASSERT_TRUE(save(again, shown));
    EXPECT_EQ(linkedTo(pwItem(500)), QStringLiteral("abcj"));
    EXPECT_EQ(timeItem('e'), kPwOtherItem.toUpper());
}

TEST_F(ProjectItemDialogDb, ASubProjectCountsOnlyItsOwnEntries)
{
    TKLObjectProjectItemDB object(main);
    TKLProjectItemPeriodSums sums;
    const TKLProjectItemDialogValues v = prepare(object, presets(kPwAlphaTeil, true), true, &sums);
    // Only c belongs to the sub-project; the 90 minutes of a and b on the main project are not
    // counted upwards.
    EXPECT_EQ(sums.minutes, 45);
    notifier->answers = {mrYes};
    ASSERT_TRUE(save(object, v));
    EXPECT_EQ(linkedTo(pwItem(500)), QStringLiteral("c"));
}

TEST_F(ProjectItemDialogDb, AnArchivedItemAndAnotherUsersItemWithoutTheRightAreNotSaved)
{
    addItem(pwItem(1), QStringLiteral("Archiviert"), kPwAnna);
    exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"), {kPwArchive, pwItem(1)});
    addItem(pwItem(2), QStringLiteral("Berts"), kPwBert);
    // An empty message stands for a save that goes through. The archived item is Anna's own and is
    // refused even with OthersEdit held, so the archive outweighs the right. Bert's item is tried
    // twice, and only the right makes the difference.
    struct Case {
        QString key;
        QString message;
        bool withRight;
        bool saved;
    } cases[] = {
        {pwItem(1),
         QStringLiteral("Diese Leistung wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr "
                        "geändert werden."),
         true, false},
        {pwItem(2), QStringLiteral("Sie haben keine Berechtigung, Leistungen anderer Mitarbeiter zu ändern."), false,
         false},
        {pwItem(2), QString(), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString() + (c.withRight ? " with the right" : ""));
        grant(c.withRight ? QList<const char16_t *>{projectitemrights::OthersEdit} : QList<const char16_t *>{});
        // Cleared for each case, so that exactly one message proves the refusal of this case.
        notifier->messages.clear();
        TKLObjectProjectItemDB object(main);
        ASSERT_EQ(object.ReadFromDB(c.key), KLObjResultOk);
        object.TakeSnapshot();
        TKLProjectItemDialogValues v = KLProjectItemDialogValuesOf(object.fields, 1031);
        v.name = QStringLiteral("Neu");
        KLProjectItemApplyValues(object, v, {}, 0);
        EXPECT_EQ(save(object, v), c.saved);
        // Compares the stored name with the expected outcome: a refused save must leave the old
        // name, an accepted one must have written Neu.
        EXPECT_EQ(itemValue(c.key, "projectitemname") == QStringLiteral("Neu"), c.saved);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text, c.message);
            EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield"));
        }
    }
}

TEST_F(ProjectItemDialogDb, ANewItemOnTheBilledProjectIsRefusedAndNothingWritten)
{
    TKLObjectProjectItemDB object(main);
    // An ordinary item is enough here: the state of the project refuses it, with no period or
    // entries involved.
    const TKLProjectItemDialogValues v = prepare(object, presets(kPwBeta, false), true);
    EXPECT_FALSE(save(object, v));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen."));
    // The refusal comes before any write, so there is not even a cancelled row of the key.
    EXPECT_EQ(itemValue(pwItem(500), "projectitemname"), QStringLiteral("<none>"));
    EXPECT_TRUE(told.isEmpty());
}

void failWhenDialogLinked(const char *point)
{
    if (QByteArray(point) == "projectitem-dialog-linked")
        throw std::runtime_error("Verbindung verloren");
}

TEST_F(ProjectItemDialogDb, AFailedLinkLeavesNeitherItemNorLinkedEntries)
{
    TKLObjectProjectItemDB object(main);
    const TKLProjectItemDialogValues v = prepare(object, presets(kPwAlpha, true), true);
    notifier->answers = {mrYes};
    // Installed only after prepare(), so that the fault can hit nothing but the save.
    KLSetFaultHandler(&failWhenDialogLinked);
    const bool saved = save(object, v);
    KLSetFaultHandler(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(itemValue(pwItem(500), "projectitemname"), QStringLiteral("<none>"));
    EXPECT_EQ(linkedTo(pwItem(500)), QString());
    // The answer was Yes, so a completed save would show 222. Item, links and states are taken
    // back together.
    EXPECT_EQ(states(QStringLiteral("abc")), QStringLiteral("000"));
    EXPECT_TRUE(told.isEmpty());
}

// While the marking question is open another user puts one of the period's
// entries on an invoice: the save writes neither the item nor a link, the
// entry stays with the invoice alone and the user is told.
TEST_F(ProjectItemDialogDb, AnEntryTakenWhileTheQuestionIsOpenLeavesTheItemUnsavedAndIsTold)
{
    const QString invoiceItem = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    TKLObjectProjectItemDB object(main);
    // The period is summed here, while b is still free; the change comes later, during the save.
    const TKLProjectItemDialogValues v = prepare(object, presets(kPwAlpha, true), true);
    notifier->answers = {mrYes};
    // Runs inside the save, at the moment the question is put. The sums already contain b by then,
    // so the save has to notice that the entry was taken in between.
    notifier->onNotify = [&](const TNotification &n) {
        if (n.caption == QStringLiteral("Zeitstempel markieren"))
            exec(QStringLiteral("update times set invoiceitem_nr = ? where times_nr = ?"), {invoiceItem, pwTime('b')});
    };
    const bool saved = save(object, v);
    // The lambda holds references to locals of this test, so it must not stay with the notifier
    // after they are gone.
    notifier->onNotify = nullptr;
    EXPECT_FALSE(saved);
    EXPECT_EQ(itemValue(pwItem(500), "projectitemname"), QStringLiteral("<none>"));
    EXPECT_EQ(linkedTo(pwItem(500)), QString());
    // Nothing is linked in part: a and c, which nobody touched, stay open and free like b.
    EXPECT_EQ(states(QStringLiteral("abc")), QStringLiteral("000"));
    EXPECT_EQ(timeValue('b', "invoiceitem_nr"), invoiceItem.toUpper());
    ASSERT_FALSE(notifier->messages.isEmpty());
    // The marking question was reported first, so the notice about the taken entries is the last
    // message.
    EXPECT_EQ(notifier->messages.last().caption, QString::fromUtf16(KLTimesTakenCaption));
    EXPECT_EQ(notifier->messages.last().text, KLTimesTakenMessage());
    EXPECT_TRUE(told.isEmpty()) << "no list is told of an item that is not there";
}

TEST_F(ProjectItemDialogDb, TheCatalogTemplateIsStoredOnceAndOverwrittenWhenTheUserSaysYes)
{
    // Storing a template needs a right of its own, which the basic rights of the fixture do not
    // contain.
    grant({projectitemdialogrights::TemplateNew});
    TKLObjectProjectItemDB object(main);
    TKLProjectItemDialogValues v = prepare(object, presets(kPwAlpha, false), true);
    // The blanks around the name must be gone in the catalog, because the count below looks for
    // the exact name.
    v.name = QStringLiteral("  Gerüst  ");
    v.unitAccountable = CurrencyFromDouble(12);
    KLProjectItemApplyValues(object, v, {}, 0);
    ASSERT_TRUE(save(object, v, true));
    // Gives the number of live templates of this name and their highest price. 1/12 turning into
    // 1/15 means overwritten; a second template would show as 2/15.
    const auto count = [this] {
        const auto q = KLDBOpenSQL(QStringLiteral("select count(*), max(itemnumber), max(price_accountable) from "
                                                  "catalogitems where itemname = 'Gerüst' and storniert is null"),
                                   false, main);
        return QStringLiteral("%1/%2").arg(q->Fields(0).AsInteger()).arg(q->Fields(2).AsFloat());
    };
    EXPECT_EQ(count(), QStringLiteral("1/12"));
    const auto maxNumber = KLDBOpenSQL(QStringLiteral("select max(itemnumber) from catalogitems"), false, main);
    // The highest item number is kept, to show at the end that no further catalog item was
    // numbered.
    const int number = maxNumber->Fields(0).AsInteger();

    // the same name again: asked, No keeps it, Yes overwrites the template
    for (const int answer : {int(mrNo), int(mrYes)}) {
        TKLObjectProjectItemDB next(main);
        TKLProjectItemPresets p = presets(kPwAlpha, false);
        // Each round saves under a key of its own, so that only the name of the template clashes,
        // not the item.
        p.projectitem_nr = pwItem(answer == mrNo ? 501 : 502);
        TKLProjectItemDialogValues w = prepare(next, p, true);
        w.name = QStringLiteral("Gerüst");
        w.unitAccountable = CurrencyFromDouble(15);
        KLProjectItemApplyValues(next, w, {}, 0);
        notifier->messages.clear();
        notifier->answers = {answer};
        // The save succeeds after No as well: the answer decides about the template only, not
        // about the item.
        ASSERT_TRUE(save(next, w, true));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Leistung bereits vorhanden"));
        EXPECT_EQ(count(), answer == mrNo ? QStringLiteral("1/12") : QStringLiteral("1/15"));
    }
    const auto after = KLDBOpenSQL(QStringLiteral("select max(itemnumber) from catalogitems"), false, main);
    EXPECT_EQ(after->Fields(0).AsInteger(), number) << "overwritten, not added";
}

TEST_F(ProjectItemDialogDb, ASavedBillingPeriodReadsItsOwnEntriesInAnyState)
{
    // 150 minutes stored, a and b (90 minutes, billed) linked to it
    addItem(pwItem(703), QStringLiteral("März"), kPwAnna, 250.0);
    // The 150 minutes stored differ from the 90 of the linked entries, so the result tells which
    // of the two was read.
    exec(QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = 150, daterange_from = ?, "
                        "daterange_till = ? where projectitem_nr = ?"),
         {QString::fromUtf16(KLCatalogItemBillingPeriod), localAt(2024, 3, 1), localAt(2024, 3, 31), pwItem(703)});
    exec(QStringLiteral("update times set projectitem_nr = ?, state = 2 where times_nr in (?, ?)"),
         {pwItem(703), pwTime('a'), pwTime('b')});
    TKLObjectProjectItemDB object(main);
    ASSERT_EQ(object.ReadFromDB(pwItem(703)), KLObjResultOk);
    const TKLProjectItemDialogValues v = KLProjectItemDialogValuesOf(object.fields, 1031);
    TKLTimestampsFilter filter;
    // false marks an item that is already saved, where prepare() passes true for a new one. The
    // filter then goes by the item's own key and takes every status; otherwise the billed a and b
    // would drop out and the sum would be 0.
    KLProjectItemSetTimesFilter(filter, v, pwItem(703), false, KLProjectItemParentProject(v.project_nr, main));
    EXPECT_EQ(filter.FilterProjectitem_Nr, pwItem(703));
    EXPECT_EQ(filter.FilterStatus, klfstsAll);
    EXPECT_EQ(KLProjectItemReadPeriodSums(filter, main).minutes, 90) << "the item's own entries, billed or not";
}

// The rows of a drop-down's statement: its column of the name, or of the key.
QStringList projectItemComboColumn(const QStringList &sql, const QString &column, TKLADConnection *adc)
{
    QStringList values;
    const auto q = KLDBOpenSQL(sql.join(u'\n'), false, adc);
    for (q->First(); !q->Eof(); q->Next())
        values << q->FieldByName(column).AsString().toUpper();
    return values;
}

TEST_F(ProjectItemDialogDb, TheDropDownsListTheLiveCategoriesAndTheLiveActiveUnitsByName)
{
    const QString category = QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, storniert, "
                                            "lastchange) values (?, ?, ?, :utcnow)");
    exec(category, {QStringLiteral("{7D100000-0000-4000-8000-000000000001}"), QStringLiteral("Zubehör"), QVariant()});
    exec(category, {QStringLiteral("{7D100000-0000-4000-8000-000000000002}"), QStringLiteral("Anfahrt"), QVariant()});
    // This category has a cancellation date and must not be offered.
    exec(category, {QStringLiteral("{7D100000-0000-4000-8000-000000000003}"), QStringLiteral("Alt"),
                    localAt(2024, 3, 1)});
    const QStringList categories =
        projectItemComboColumn(KLProjectItemCategoryComboSQL(), QStringLiteral("itemcategoryname"), main);
    // Checked first because indexOf gives -1 for a missing name, and -1 would pass the comparison
    // of positions below. Other categories may be in the table, so only the relative order is
    // tested.
    EXPECT_GE(categories.indexOf(QStringLiteral("ANFAHRT")), 0);
    EXPECT_LT(categories.indexOf(QStringLiteral("ANFAHRT")), categories.indexOf(QStringLiteral("ZUBEHÖR")));
    EXPECT_FALSE(categories.contains(QStringLiteral("ALT")));
    const QStringList categoryKeys =
        projectItemComboColumn(KLProjectItemCategoryComboSQL(), QStringLiteral("itemcategory_nr"), main);
    EXPECT_FALSE(categoryKeys.contains(QStringLiteral("{11111111-1111-1111-1111-111111111111}")));

    const QString unit = QStringLiteral("insert into itemunits (itemunit_nr, itemunitname, shortcut, active, "
                                        "storniert, lastchange) values (?, ?, ?, ?, ?, :utcnow)");
    // The three names sort directly one after another, so the active unit has to come first, and
    // the other two would follow it if they were not filtered out.
    exec(unit, {QStringLiteral("{7D200000-0000-4000-8000-000000000001}"), QStringLiteral("Aaa aktiv"),
                QStringLiteral("aa"), 1, QVariant()});
    exec(unit, {QStringLiteral("{7D200000-0000-4000-8000-000000000002}"), QStringLiteral("Aab inaktiv"),
                QStringLiteral("ab"), 0, QVariant()});
    exec(unit, {QStringLiteral("{7D200000-0000-4000-8000-000000000003}"), QStringLiteral("Aac storniert"),
                QStringLiteral("ac"), 1, localAt(2024, 3, 1)});
    const QStringList units = projectItemComboColumn(KLProjectItemUnitComboSQL(), QStringLiteral("itemunitname"), main);
    // Has to end the test on an empty list, since front() below needs at least one element.
    ASSERT_FALSE(units.isEmpty());
    EXPECT_EQ(units.front(), QStringLiteral("AAA AKTIV")) << "by name";
    // A unit that this test did not insert is listed as well, so the filter does not keep only the
    // new row.
    EXPECT_TRUE(units.contains(QStringLiteral("STUNDEN")));
    EXPECT_FALSE(units.contains(QStringLiteral("AAB INAKTIV")));
    EXPECT_FALSE(units.contains(QStringLiteral("AAC STORNIERT")));
}

} // namespace
} // namespace kl::test
