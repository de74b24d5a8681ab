#pragma once
// The phrases of the phrase tests on every server: the signed-in user S's,
// another user's, global, inactive, deleted and very long ones, with their
// `lastchange` in 2001 so that a write shows.
#include "../../../model/klentities_testkit.h"

#include "kl_statementlogmarks.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"

#include <QHash>

namespace kl::test {

inline const QString kTpOtherUser = testKey(777);

class TextphraseDbTest : public EntityDbTest {
protected:
    TextphraseDbTest() { needLevelTables({QStringLiteral("textphrases")}); }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As at program start: the caches the rights live in.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        addPhrase(testKey(1), QStringLiteral("MFG"), QStringLiteral("Mit freundlichen Grüßen"), 0, QString(), false);
        addPhrase(testKey(2), QStringLiteral("RZ"), QStringLiteral("Rechnung anbei"), 8, kUserS, false);
        addPhrase(testKey(3), QStringLiteral("OT"), QStringLiteral("Fremder Text"), 8, kTpOtherUser, false);
        addPhrase(testKey(4), QStringLiteral("GL"), QStringLiteral("Global 50% 'sicher' {x}_y \"z\""), 8, kTpOtherUser,
                  true);
        addPhrase(testKey(5), QStringLiteral("IN"), QStringLiteral("Inaktiv"), 0, QString(), false, 0);
        addPhrase(testKey(6), QStringLiteral("DEL"), QStringLiteral("Gelöscht"), 0, QString(), false);
        exec(QStringLiteral("update textphrases set storniert = ? where textphrase_nr = ?"),
             {localAt(2020, 1, 1), testKey(6)});
        addPhrase(testKey(7), QStringLiteral("LANG"), QString(10000, u'x'), 5, kUserS, false);
    }
    void TearDown() override
    {
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        EntityDbTest::TearDown();
    }
    // The pinned clock's now (12:00 in Berlin, winter time) as stored UTC.
    static double utcNowDays() { return TDateTime::fromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(11, 0))).days(); }
    static constexpr double kMs = 1.0 / 86400000.0;
    static QVariant localAt(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    void addPhrase(const QString &key, const QString &shortcut, const QString &text, int group, const QString &creator,
                   bool global, int active = 1)
    {
        exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, isglobal, "
                            "creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, shortcut, text, group, active, global ? 1 : 0,
              creator.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(creator), localAt(2001, 1, 1)});
    }
    // exactly the rights given (GUID texts)
    static void grant(std::initializer_list<const char16_t *> rights)
    {
        QHash<QString, int> cache;
        for (const char16_t *right : rights)
            cache.insert(QString::fromUtf16(right), 1);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(cache);
    }
    // the stored values of one phrase (the test support's own reads)
    QVariant stored(const QString &key, const QString &column)
    {
        const StatementLogSection section("fixture");
        return value(QStringLiteral("select %1 from textphrases where textphrase_nr = :k").arg(column),
                     {{QStringLiteral("k"), key}});
    }
    TDateTime storedDate(const QString &key, const QString &column)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from textphrases where textphrase_nr = :k").arg(column),
                                         {{QStringLiteral("k"), key}}, false);
        return q->Eof() || q->Fields(0).IsNull() ? TDateTime(0) : q->Fields(0).AsDateTime();
    }
};

} // namespace kl::test
