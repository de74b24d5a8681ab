// The phrase list on every server: what its statement lists for the filters
// and search texts (quotes, "%", "_", braces and 10,000 characters taken
// literally), and the in-place writes, the new phrase and the deletion with
// their rights.
#include "textphrase_testdb.h"

#include "textphraseedit.h"
#include "textphraselist.h"
#include "textphrasepickerrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

// Both helpers return sorted keys, so a comparison checks which phrases are listed and not the
// order in which the statement delivers them.
class TextphraseListDbTest : public TextphraseDbTest {
protected:
    // Builds the statement from the filter, reads its rows and keeps the keys. A key given as
    // second argument narrows the list to that phrase, with the rest of the filter still applied.
    QStringList keysOf(const TKLTextphraseListFilter &filter, const QString &key = QString())
    {
        QStringList keys;
        for (const TTextphraseRec &rec : KLReadTextphraseRows(KLTextphraseListSQL(filter, key)))
            keys << rec.textphrase_nr;
        keys.sort();
        return keys;
    }
    // Turns fixture numbers into keys and sorts them as text, the same way as keysOf(), so the
    // numbers may be given in any order.
    static QStringList keys(std::initializer_list<int> numbers)
    {
        QStringList list;
        for (int n : numbers)
            list << testKey(n);
        list.sort();
        return list;
    }
};

// Phrases 5 (inactive) and 6 (storniert set) appear in no expected list. Phrase 3 is private to
// the other user and shows only when the filter names that user or no user at all.
TEST_F(TextphraseListDbTest, TheListShowsTheLivePhrasesOfGroupUserAndSearchText)
{
    struct Case {
        const char *name;
        int group;
        bool globalOnly;
        QString filterUser;
        QString text;
        QStringList expected;
    };
    // Each row differs from its neighbours in one point. With every group, S sees 1, 2, 4 and 7;
    // naming the other user drops S's own 2 and 7 and brings in 3. "Global only" in group 0 is
    // empty because the one global phrase, 4, is in group 8. "%" alone must find just phrase 4:
    // taken as a wildcard it would list all four. The last text begins with a quote and must stay
    // a plain search text that matches nothing.
    const Case cases[] = {
        {"general group only", 0, false, {}, {}, keys({1})},
        {"invoice group: own and global", 8, false, {}, {}, keys({2, 4})},
        {"every group", kTextphraseAllGroups, false, {}, {}, keys({1, 2, 4, 7})},
        {"global only", kTextphraseAllGroups, true, {}, {}, keys({4})},
        {"global only in a group", 0, true, {}, {}, {}},
        {"global only with a text", kTextphraseAllGroups, true, {}, QStringLiteral("sicher"), keys({4})},
        {"a group with a text", 8, false, {}, QStringLiteral("ANBEI"), keys({2})},
        {"another user's own", kTextphraseAllGroups, false, kTpOtherUser, {}, keys({1, 3, 4})},
        {"text, case-blind", kTextphraseAllGroups, false, {}, QStringLiteral("FREUNDLICHEN"), keys({1})},
        {"shortcut", kTextphraseAllGroups, false, {}, QStringLiteral("rz"), keys({2})},
        {"percent literal", kTextphraseAllGroups, false, {}, QStringLiteral("50%"), keys({4})},
        {"percent alone", kTextphraseAllGroups, false, {}, QStringLiteral("%"), keys({4})},
        {"underscore literal", kTextphraseAllGroups, false, {}, QStringLiteral("}_y"), keys({4})},
        {"quotes", kTextphraseAllGroups, false, {}, QStringLiteral("'sicher' {x}"), keys({4})},
        {"double quote", kTextphraseAllGroups, false, {}, QStringLiteral("\"z\""), keys({4})},
        {"10,000 characters", kTextphraseAllGroups, false, {}, QString(10000, u'x'), keys({7})},
        {"no match", kTextphraseAllGroups, false, {}, QStringLiteral("' or 1=1 --"), {}},
    };
    for (const Case &c : cases) {
        // A new filter for each case, so no setting of the previous one is left over.
        TKLTextphraseListFilter f = KLTextphraseListFilterOfSignedInUser();
        f.groupId = c.group;
        f.globalOnly = c.globalOnly;
        f.filterUserNr = c.filterUser;
        f.text = c.text;
        EXPECT_EQ(keysOf(f), c.expected) << c.name;
    }
    // One phrase by key over every group, as a list reads it again after a change.
    TKLTextphraseListFilter anyGroup = KLTextphraseListFilterOfSignedInUser();
    // Phrase 7 is in group 5. With the group condition off, its key alone finds it whatever
    // groupId holds.
    anyGroup.byGroup = false;
    EXPECT_EQ(keysOf(anyGroup, testKey(7)), keys({7}));
    EXPECT_EQ(keysOf(anyGroup, testKey(5)), QStringList());   // inactive
    // The picker's filter is the same list.
    TKLTextphraseListFilter picker = KLTextphrasePickerFilter(QString(), 8, false);
    // The same two keys as in the invoice group case above, this time from the filter the picker
    // builds.
    EXPECT_EQ(keysOf(picker), keys({2, 4}));
    // One phrase by key, with its values; nobody signed in: every user's.
    const QList<TTextphraseRec> one = KLReadTextphraseRows(KLTextphraseListSQL(picker, testKey(4)));
    // Stops the test here if the list is empty, because front() needs an element.
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.front().text, QStringLiteral("Global 50% 'sicher' {x}_y \"z\""));
    // The row stores only the group number 8; the name is added on the way to the record.
    EXPECT_EQ(one.front().Groupname, QStringLiteral("Rechnung"));
    EXPECT_TRUE(one.front().IsGlobal);
    EXPECT_TRUE(one.front().Active);
    // No user is set in this filter, so phrase 3 joins the four that S sees over every group.
    TKLTextphraseListFilter nobody;
    nobody.groupId = kTextphraseAllGroups;
    EXPECT_EQ(keysOf(nobody), keys({1, 2, 3, 4, 7}));
    const QList<TTextphraseRec> longOne = KLReadTextphraseRows(KLTextphraseListSQL(nobody, testKey(7)));
    ASSERT_EQ(longOne.size(), 1);
    // The length shows that long texts are read back uncut.
    EXPECT_EQ(longOne.front().text.size(), 10000);
}

// The cases build on each other: every accepted step is written to phrase 1 and applied to rec, so
// the next case starts from the changed values. Their order therefore matters.
TEST_F(TextphraseListDbTest, InPlaceWritesStampLastChangeAndNeedTheEditRight)
{
    grant({textphraserights::Edit});
    // value(0) gives an empty record when nothing was read; the key check below catches that.
    TTextphraseRec rec = KLReadTextphraseRows(KLTextphraseListSQL({}, testKey(1))).value(0);
    ASSERT_EQ(rec.textphrase_nr, testKey(1));
    struct Case {
        int column;
        QString typed;
        const char *storedColumn;
        QVariant stored;   // invalid: refused, the row unchanged
    };
    const QString quoted = QStringLiteral("O'Neil: \"100 %\" {sicher} a_b");
    // Five characters are accepted as a shortcut and six refused; a text of blanks is refused too.
    // In the two flag columns the expected value is the opposite of the stored one: "j" turns
    // isglobal from 0 to 1, and "Ja" turns active from 1 to 0.
    const Case cases[] = {
        {tpcShortcut, QStringLiteral("ABCDEF"), "shortcut", {}},
        {tpcShortcut, QStringLiteral("ABCDE"), "shortcut", QStringLiteral("ABCDE")},
        {tpcShortcut, QStringLiteral("'%_{"), "shortcut", QStringLiteral("'%_{")},
        {tpcGroup, QStringLiteral("Notiz"), "groupid", 5},
        {tpcIsGlobal, QStringLiteral("j"), "isglobal", 1},
        {tpcActive, QStringLiteral("Ja"), "active", 0},
        {tpcText, QStringLiteral("   "), "textphrase", {}},
        {tpcText, quoted, "textphrase", quoted},
        {tpcText, QString(10000, u'y'), "textphrase", QString(10000, u'y')},
    };
    for (const Case &c : cases) {
        const QString column = QString::fromUtf8(c.storedColumn);
        const QVariant before = stored(testKey(1), column);
        // Set back before each case. Otherwise the stamp of an earlier write would hide a missing
        // one, and a refused case could not show that the date stayed.
        exec(QStringLiteral("update textphrases set lastchange = ? where textphrase_nr = ?"),
             {localAt(2001, 1, 1), testKey(1)});
        const TKLTextphraseEditStep step = KLTextphraseEditText(rec, c.column, c.typed);
        if (!c.stored.isValid()) {
            // left(20) keeps the message short when the typed text has 10,000 characters.
            EXPECT_EQ(int(step.action), int(TKLTextphraseEditAction::Refused)) << c.typed.left(20).toStdString();
            // The refused step is still handed to the writer, which must turn it down by itself
            // and leave value and date alone.
            EXPECT_FALSE(KLTextphraseWriteStep(rec.textphrase_nr, c.column, step));
            EXPECT_EQ(stored(testKey(1), column).toString(), before.toString()) << c.typed.left(20).toStdString();
            EXPECT_EQ(storedDate(testKey(1), QStringLiteral("lastchange")).days(), EncodeDate(2001, 1, 1).days());
            continue;
        }
        ASSERT_TRUE(KLTextphraseWriteStep(rec.textphrase_nr, c.column, step)) << c.typed.left(20).toStdString();
        // Brings rec in line with the row just written; without it the next step would be worked
        // out from old values.
        KLTextphraseApplyStep(rec, c.column, step);
        // Compared as text, so the number type a server returns for a column does not matter.
        EXPECT_EQ(stored(testKey(1), column).toString(), c.stored.toString()) << c.typed.left(20).toStdString();
        // The date is a floating-point count of days, so one millisecond of difference is allowed.
        EXPECT_NEAR(storedDate(testKey(1), QStringLiteral("lastchange")).days(), utcNowDays(), kMs)
            << c.typed.left(20).toStdString();
    }
    // Without the right nothing is written, whatever the list was given.
    grant({textphraserights::Create, textphraserights::Delete, textphraserights::View});
    EXPECT_FALSE(KLTextphraseEditEnvOfSignedInUser(false).rightEdit);
    const TKLTextphraseEditStep step = KLTextphraseEditText(rec, tpcShortcut, QStringLiteral("NEU"));
    EXPECT_FALSE(KLTextphraseWriteStep(rec.textphrase_nr, tpcShortcut, step));
    // Still the shortcut of the third case, the last one accepted for this column.
    EXPECT_EQ(stored(testKey(1), QStringLiteral("shortcut")).toString(), QStringLiteral("'%_{"));
    EXPECT_FALSE(KLTextphraseWriteStep(QStringLiteral("x' or '1'='1"), tpcShortcut, step));
}

// Edit alone allows neither creating nor deleting, and both work without Edit once their own
// rights are granted.
TEST_F(TextphraseListDbTest, NewAndDeleteKeepTheirOwnRights)
{
    const QString fresh = testKey(50);
    grant({textphraserights::Edit});
    EXPECT_FALSE(KLTextphraseInsertNew(fresh));
    EXPECT_FALSE(KLTextphraseCancel(testKey(2)));
    // Looks in the table itself, since a list could also leave the row out because of its filter.
    EXPECT_EQ(count(QStringLiteral("select count(*) from textphrases where textphrase_nr = :k"),
                    {{QStringLiteral("k"), fresh}}),
              0);
    grant({textphraserights::Create, textphraserights::Delete});
    ASSERT_TRUE(KLTextphraseInsertNew(fresh));
    // active, not global, general group, S as creator
    EXPECT_EQ(stored(fresh, QStringLiteral("active")).toInt(), 1);
    EXPECT_EQ(stored(fresh, QStringLiteral("isglobal")).toInt(), 0);
    EXPECT_EQ(stored(fresh, QStringLiteral("groupid")).toInt(), 0);
    // Both sides in capitals, as the case of the letters in a GUID does not matter.
    EXPECT_EQ(stored(fresh, QStringLiteral("creator_nr")).toString().toUpper(), kUserS.toUpper());
    TKLTextphraseListFilter general = KLTextphraseListFilterOfSignedInUser();
    EXPECT_TRUE(keysOf(general).contains(fresh));
    // Same user, other group: the new phrase is in group 0 and must vanish. This filter is used
    // again after the deletion.
    general.groupId = 8;
    EXPECT_FALSE(keysOf(general).contains(fresh));
    ASSERT_TRUE(KLTextphraseCancel(testKey(2)));
    EXPECT_NEAR(storedDate(testKey(2), QStringLiteral("lastchange")).days(), utcNowDays(), kMs);
    // Phrase 2 belongs to group 8, which the filter still asks for, so only the deletion can have
    // removed it.
    EXPECT_FALSE(keysOf(general).contains(testKey(2)));
    // The right to create is still held here, so it is the text, which is no key, that gets
    // refused.
    EXPECT_FALSE(KLTextphraseInsertNew(QStringLiteral("kein Schlüssel")));
}

} // namespace
} // namespace kl::test
