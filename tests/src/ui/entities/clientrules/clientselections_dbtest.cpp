// The saved client selections on every server: a save writes one row with
// the count, today's date and the keys; saving under the same name again
// (also after a delete) overwrites that row; loading gives back exactly the
// keys; delete asks first; extending stores the keys actually held; every
// function refuses without its right and with keys that are no GUIDs.

#include "clientselections.h"

#include "clientoutput_testdb.h"
#include "guidkeys.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The tests save selections through saveAs, pass the returned key to the load, extend, list and
// delete functions, and compare the outcome with the raw row that selectionRows reads. A delete
// only marks the row, which is why a deleted selection can still be read there and be brought back
// by a later save. The fixture's clock decides the dates written, and its notifier supplies the
// answers to questions and keeps their texts.
class ClientSelectionsDb : public ClientOutputDbTest {
protected:
    QString saveAs(const QString &name, const QStringList &keys)
    {
        QString key;
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions cannot be used in a function
        // that returns a value. After a failure the test goes on with whatever key holds, and the
        // notifier's texts are printed as the likely reason.
        EXPECT_EQ(KLClientSelectionSave(name, keys, key), TKLClientSelectionSaveResult::Saved)
            << notifier->texts().join(u'\n').toStdString();
        return key;
    }
};

TEST_F(ClientSelectionsDb, SavingMesseWithThreeTickedClientsWritesOneRowWithCountTodayAndTheKeys)
{
    const QString key = saveAs(QStringLiteral("Messe"), {kCoAlpha, kCoBeta, kCoGamma});
    const QList<SelectionRow> rows = selectionRows(QStringLiteral("Messe"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(KLSameKey(rows[0].key, key)) << key.toStdString();
    EXPECT_EQ(rows[0].count, 3);
    // The creation date is a day without a time, while lastchange below is a moment in UTC.
    EXPECT_EQ(rows[0].created, localAt(2026, 3, 10));
    EXPECT_NEAR(rows[0].lastchange, utcDays(2026, 3, 10, 9, 0), 1e-6);   // 10:00 in Berlin
    EXPECT_TRUE(KLSameKey(rows[0].creator, kCoAnna));
    EXPECT_FALSE(rows[0].deleted);
    // One key per line, joined by CR LF in the order given, with no break after the last.
    EXPECT_EQ(rows[0].guids, kCoAlpha + QStringLiteral("\r\n") + kCoBeta + QStringLiteral("\r\n") + kCoGamma);

    TKLClientSelection loaded;
    ASSERT_TRUE(KLClientSelectionLoad(key, loaded));
    EXPECT_EQ(loaded.name, QStringLiteral("Messe"));
    EXPECT_EQ(loaded.clientKeys, (QStringList{kCoAlpha, kCoBeta, kCoGamma}));
}

TEST_F(ClientSelectionsDb, SavingAgainUnderTheNameOverwritesThatRowWithTodayAndTheNewKeys)
{
    struct Case {
        const char *what;
        bool deletedBetween;
    };
    for (const Case &c : {Case{"while it exists", false}, Case{"after it was deleted", true}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, so the single row expected below can only come
        // from the second save reusing the first one's row.
        exec(QStringLiteral("delete from clientselection"));
        // The clock has to be set back, because the pass before left it on 12 March.
        clock->set(localAt(2026, 3, 10, 10, 0));
        const QString first = saveAs(QStringLiteral("Messe"), {kCoAlpha, kCoBeta, kCoGamma});
        if (c.deletedBetween) {
            ASSERT_TRUE(KLClientSelectionDelete(first, false));
            // value(0) gives a default row when the list is empty, so a missing row fails the
            // expectation instead of reading past the end.
            EXPECT_TRUE(selectionRows(QStringLiteral("Messe")).value(0).deleted);
        }
        clock->set(localAt(2026, 3, 12, 9, 30));
        // Fewer keys in another order: keys merged with the old ones, or sorted, would show in the
        // count of 2 or in the loaded list.
        const QString second = saveAs(QStringLiteral("Messe"), {kCoEpsilon, kCoAlpha});
        EXPECT_TRUE(KLSameKey(first, second));
        const QList<SelectionRow> rows = selectionRows(QStringLiteral("Messe"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].count, 2);
        EXPECT_EQ(rows[0].created, localAt(2026, 3, 12));
        // 9:30 in Berlin is 8:30 UTC, as summer time has not begun on 12 March.
        EXPECT_NEAR(rows[0].lastchange, utcDays(2026, 3, 12, 8, 30), 1e-6);
        // In the second case the row was marked deleted before, so saving must also take that mark
        // away.
        EXPECT_FALSE(rows[0].deleted);
        TKLClientSelection loaded;
        ASSERT_TRUE(KLClientSelectionLoad(second, loaded));
        EXPECT_EQ(loaded.clientKeys, (QStringList{kCoEpsilon, kCoAlpha}));
    }
}

TEST_F(ClientSelectionsDb, TheListHoldsTheLiveSelectionsByNameAndADeleteAsksFirst)
{
    const QString messe = saveAs(QStringLiteral("Messe"), {kCoAlpha});
    const QString nord = saveAs(QStringLiteral("Kunden Nord"), {kCoBeta});
    const QString alt = saveAs(QStringLiteral("Alt"), {kCoGamma});
    // The second argument false deletes without a question; left out, as further down, the user is
    // asked first.
    ASSERT_TRUE(KLClientSelectionDelete(alt, false));
    // Sorted by name and not by the order of saving: "Kunden Nord" was saved after "Messe" but
    // comes first, and the deleted "Alt" is gone.
    EXPECT_EQ(KLClientSelectionList(), (QList<TKLClientSelectionEntry>{{nord, QStringLiteral("Kunden Nord")},
                                                                         {messe, QStringLiteral("Messe")}}));

    // answered "Nein": the selection stays; "Ja": it goes
    notifier->answers = {mrNo};
    // "Nein" makes the function return false, the same result as for a selection that is already
    // deleted.
    EXPECT_FALSE(KLClientSelectionDelete(messe));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Kundenauswahl löschen"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die Kundenauswahl\r\n\r\n\"Messe\"\r\n\r\ndauerhaft löschen?"));
    EXPECT_FALSE(selectionRows(QStringLiteral("Messe")).value(0).deleted);
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLClientSelectionDelete(messe));
    EXPECT_TRUE(selectionRows(QStringLiteral("Messe")).value(0).deleted);
    // a deleted one is neither deleted again nor loaded
    EXPECT_FALSE(KLClientSelectionDelete(messe, false));
    TKLClientSelection loaded;
    EXPECT_FALSE(KLClientSelectionLoad(messe, loaded));
    EXPECT_EQ(KLClientSelectionList(), (QList<TKLClientSelectionEntry>{{nord, QStringLiteral("Kunden Nord")}}));
}

TEST_F(ClientSelectionsDb, ExtendingStoresTheKeysActuallyHeld)
{
    const QString key = saveAs(QStringLiteral("Messe"), {kCoAlpha, kCoBeta});
    // a row written elsewhere: a wrong count and a line that is no key
    exec(QStringLiteral("update clientselection set selectioncount = 7, selectionguids = ? where clientselection_nr = ?"),
         {QVariant(kCoAlpha + QStringLiteral("\r\nkein Schlüssel\r\n") + kCoBeta), key});
    ASSERT_TRUE(KLClientSelectionAdd(key, kCoGamma));
    SelectionRow row = selectionRows(QStringLiteral("Messe")).value(0);
    // The count is taken from the keys and not from the stored number: the row holds two real
    // keys, so adding one gives 3, where counting on from the stored 7 would give 8. The line that
    // is no key is lost in the rewrite.
    EXPECT_EQ(row.count, 3);
    EXPECT_EQ(KLClientSelectionKeysFromText(row.guids), (QStringList{kCoAlpha, kCoBeta, kCoGamma}));
    // a client it holds already is not added twice
    ASSERT_TRUE(KLClientSelectionAdd(key, kCoBeta.toLower()));
    row = selectionRows(QStringLiteral("Messe")).value(0);
    EXPECT_EQ(row.count, 3);
    // a deleted selection is not extended
    ASSERT_TRUE(KLClientSelectionDelete(key, false));
    EXPECT_FALSE(KLClientSelectionAdd(key, kCoEpsilon));
    EXPECT_EQ(selectionRows(QStringLiteral("Messe")).value(0).count, 3);
}

TEST_F(ClientSelectionsDb, NamesAreStoredAsTheyStandUpToTheColumnsLength)
{
    struct Case {
        QString name;
        TKLClientSelectionSaveResult result;
        QString stored;
    };
    // The limit counts characters: eighty "ü" fit, although they take 160 bytes in UTF-8.
    const QString eighty(80, u'ü');
    // Blanks around a name are cut off before it is checked and stored, so a name of blanks only
    // counts as empty. A name of 81 characters is refused and not shortened.
    const Case cases[] = {
        {QStringLiteral("O'Brien {x} 50% _a_ [b]"), TKLClientSelectionSaveResult::Saved,
         QStringLiteral("O'Brien {x} 50% _a_ [b]")},
        {QStringLiteral("  Messe 2026  "), TKLClientSelectionSaveResult::Saved, QStringLiteral("Messe 2026")},
        {eighty, TKLClientSelectionSaveResult::Saved, eighty},
        {eighty + u'x', TKLClientSelectionSaveResult::NameTooLong, QString()},
        {QStringLiteral("   "), TKLClientSelectionSaveResult::EmptyName, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString key;
        EXPECT_EQ(KLClientSelectionSave(c.name, {kCoAlpha}, key), c.result);
        if (c.result != TKLClientSelectionSaveResult::Saved) {
            // A refused save leaves the key empty, so a caller cannot go on with a key that names
            // no row.
            EXPECT_TRUE(key.isEmpty());
            continue;
        }
        EXPECT_EQ(selectionRows(c.stored).size(), 1);
        EXPECT_EQ(KLClientSelectionName(key), c.stored);
    }
    // Three of the five cases are saved; the two refused ones must leave no row behind.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientselection")), 3);
}

TEST_F(ClientSelectionsDb, KeysThatAreNoGuidsNeverReachTheStatement)
{
    // The key of the selection saved next. It is used again below to pair a valid selection with a
    // bad client key.
    QString mixed;
    // only the keys pass; without one nothing is saved
    EXPECT_EQ(KLClientSelectionSave(QStringLiteral("Gemischt"), {QStringLiteral("x' or '1'='1"), kCoAlpha}, mixed),
              TKLClientSelectionSaveResult::Saved);
    QString key;
    EXPECT_EQ(selectionRows(QStringLiteral("Gemischt")).value(0).guids, kCoAlpha);
    EXPECT_EQ(KLClientSelectionSave(QStringLiteral("Leer"), {QStringLiteral("1; drop table clients")}, key),
              TKLClientSelectionSaveResult::NoKeys);
    EXPECT_TRUE(selectionRows(QStringLiteral("Leer")).isEmpty());

    const QString bad = QStringLiteral("' or 1=1 --");
    TKLClientSelection loaded;
    // Returning false would not be enough here, as a statement that finds no row gives false too.
    // The count of 0 shows that the keys are checked before anything is sent.
    const int sent = statementsOf([&] {
        EXPECT_FALSE(KLClientSelectionLoad(bad, loaded));
        EXPECT_FALSE(KLClientSelectionAdd(bad, kCoAlpha));
        EXPECT_FALSE(KLClientSelectionAdd(mixed, bad));
        EXPECT_FALSE(KLClientSelectionDelete(bad, false));
        EXPECT_TRUE(KLClientSelectionName(bad).isEmpty());
    });
    EXPECT_EQ(sent, 0);
}

TEST_F(ClientSelectionsDb, EachFunctionChecksItsRightWhenItRuns)
{
    // Saved before the loop, while the right to create is still held, since most of the cases
    // below could not create it.
    const QString messe = saveAs(QStringLiteral("Messe"), {kCoAlpha});
    const QString view = kCoAllRights[0];
    const QString create = kCoAllRights[1];
    const QString remove = kCoAllRights[2];
    struct Case {
        const char *what;
        QStringList rights;
        bool save, load, add, del, list;
    };
    // Extending goes with the right to create, and listing goes with the right to view. The right
    // to delete allows neither loading nor listing.
    const Case cases[] = {
        {"no rights at all", {}, false, false, false, false, false},
        {"only Kundenauswahl anzeigen", {view}, false, true, false, false, true},
        {"only Kundenauswahl anlegen", {create}, true, false, true, false, false},
        {"only Kundenauswahl löschen", {remove}, false, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        signInWith(kCoAnna, c.rights);
        QString key;
        EXPECT_EQ(KLClientSelectionSave(QStringLiteral("Neu"), {kCoBeta}, key) == TKLClientSelectionSaveResult::Saved,
                  c.save);
        TKLClientSelection loaded;
        EXPECT_EQ(KLClientSelectionLoad(messe, loaded), c.load);
        EXPECT_EQ(KLClientSelectionAdd(messe, kCoGamma), c.add);
        // A refused list is simply empty. As "Messe" is live in each case, an empty list can only
        // mean the missing right.
        EXPECT_EQ(KLClientSelectionList().isEmpty(), !c.list);
        // The delete comes last, because a deleted selection could no longer be loaded, extended
        // or listed.
        EXPECT_EQ(KLClientSelectionDelete(messe, false), c.del);
        // put it back for the next case
        exec(QStringLiteral("update clientselection set storniert = NULL, selectionguids = ?, selectioncount = 1 "
                             "where clientselection_nr = ?"),
             {kCoAlpha, messe});
        // Without this, the row saved in one case would still be in the list of the next.
        exec(QStringLiteral("delete from clientselection where selectionname = 'Neu'"));
    }
    // Bert, in no rights group, holds none of them
    signInWith(kCoBert, {});
    QString key;
    EXPECT_EQ(KLClientSelectionSave(QStringLiteral("Bert"), {kCoBeta}, key), TKLClientSelectionSaveResult::NoRight);
    EXPECT_TRUE(selectionRows(QStringLiteral("Bert")).isEmpty());
}

} // namespace
} // namespace kl::test
