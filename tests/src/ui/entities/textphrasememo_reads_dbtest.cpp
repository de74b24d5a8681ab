// What the phrase memo reads, on every test server: the shortcut list and
// the menu's phrases of a memo of every group (kltpGeneral) and of one group
// (its own and group 0), for a signed-in user who sees global phrases and
// the own ones, and a phrase's text read by its key.
#include "../../model/klentities_testkit.h"
#include "kl_richtextphrases.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Serves both as the signed-in user and as creator of the own phrase; it differs from the phrase
// keys 1 to 4.
const QString kMemoReader = testKey(911);

// Fills the phrase table with four rows and then signs in the reader, so that the read functions
// under test, which take no user argument, find one.
class TextphraseMemoReadsDbTest : public EntityDbTest {
protected:
    // The table is requested in the constructor because that runs before the base's SetUp.
    TextphraseMemoReadsDbTest() { needLevelTables({QStringLiteral("textphrases")}); }

    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Three global phrases and one own phrase, spread over group 0, invoices and notes. "LEER"
        // has a shortcut but no text, which separates the shortcut lookup from the menu.
        const struct {
            int n;
            const char *shortcut;
            const char *text;
            int group;
            bool own;
        } rows[] = {
            {1, "MFG", "Mit freundlichen Grüßen", 0, false},
            {2, "RECH", "Rechnung anbei", int(kltpInvoice), false},
            {3, "NOTI", "Notiz folgt", int(kltpNotes), true},
            {4, "LEER", "", 0, false},
        };
        // An own phrase is stored with isglobal 0 and the reader as creator, a global one with
        // isglobal 1 and a typed null as creator. The text goes through fromUtf8 because of its
        // umlauts; the shortcuts are plain ASCII.
        for (const auto &r : rows)
            exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, "
                                "isglobal, creator_nr) values (?, ?, ?, ?, 1, ?, ?)"),
                 {testKey(r.n), QString::fromLatin1(r.shortcut), QString::fromUtf8(r.text), r.group, r.own ? 0 : 1,
                  r.own ? QVariant(kMemoReader) : QVariant(QMetaType(QMetaType::QString))});
        TKLCurrentUser user;
        user.userNr = kMemoReader;
        KLSetCurrentUser(user);
    }

    void TearDown() override
    {
        // The current user is state outside the fixture, so it is reset before later tests run.
        KLClearCurrentUser();
        EntityDbTest::TearDown();
    }
};

// The general memo sees all groups, the invoice memo its own group and group 0, so "noti" is
// missed there. Lower and mixed case in the lookups show that shortcuts match regardless of case.
TEST_F(TextphraseMemoReadsDbTest, AMemoReadsTheShortcutsAndPhrasesItsGroupSees)
{
    struct Case {
        KLTextphraseGroupID group;
        QStringList menu;
        QStringList found;
        QStringList missed;
    };
    const QList<Case> cases = {
        {kltpGeneral,
         {QStringLiteral("Mit freundlichen Grüßen"), QStringLiteral("Notiz folgt"), QStringLiteral("Rechnung anbei")},
         {QStringLiteral("mfg"), QStringLiteral("rech"), QStringLiteral("noti"), QStringLiteral("leer")},
         {QStringLiteral("xyz")}},
        {kltpInvoice,
         {QStringLiteral("Mit freundlichen Grüßen"), QStringLiteral("Rechnung anbei")},
         {QStringLiteral("MFG"), QStringLiteral("Rech")},
         {QStringLiteral("noti")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.group));
        QStringList menu;
        for (const TKLTextphraseEntry &e : KLTextphraseMenuEntries(c.group))
            menu << e.text;
        // Comparing lists also fixes the order: by text, so "Notiz folgt" precedes "Rechnung
        // anbei" although it was inserted later. "LEER" is missing from the menu, yet its shortcut
        // is found below.
        EXPECT_EQ(menu, c.menu);
        TKLTextphraseCache cache(c.group);
        for (const QString &word : c.found)
            EXPECT_FALSE(cache.KeyOfShortcut(word).isEmpty()) << word.toStdString();
        for (const QString &word : c.missed)
            EXPECT_TRUE(cache.KeyOfShortcut(word).isEmpty()) << word.toStdString();
    }
    EXPECT_EQ(KLReadTextphrase(testKey(1)), QStringLiteral("Mit freundlichen Grüßen"));
    // QString compares null and empty as equal, so this accepts either form for the phrase without
    // text.
    EXPECT_EQ(KLReadTextphrase(testKey(4)), QString());
}

} // namespace
