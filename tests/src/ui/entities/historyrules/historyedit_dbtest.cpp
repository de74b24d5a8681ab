// The history dialog's save on every test server (the database of
// historylist_testdb.h): a stored entry read, changed and written again with
// Dora's change stamp, its date cut to the minute, and the lists told; an
// entry without project or with a key that is no GUID writes nothing.

#include "historyeditrules.h"

#include "historylist_testdb.h"

#include "klitemchanged.h"

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

class HistoryEditSaveDb : public HistoryListDbTest {
protected:
    void SetUp() override
    {
        HistoryListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitHistory)
                told << u"%1/%2"_s.arg(int(state)).arg(key.toUpper());
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        HistoryListDbTest::TearDown();
    }

    // The entry's text, date and last changer, joined by "|".
    QString stored(const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(u"select text, itemdate, lastchangeby_nr from history where history_nr = :k"_s,
                                         {{u"k"_s, key}}, false, main);
        if (q->Eof())
            return u"<none>"_s;
        return q->Fields(0).AsString() + u'|'
               + q->Fields(1).AsDateTime().toQDateTime().toString(u"dd.MM.yyyy HH:mm:ss"_s) + u'|'
               + q->Fields(2).AsString().toUpper();
    }

    QStringList told;
};

TEST_F(HistoryEditSaveDb, AStoredEntryChangedIsWrittenWithTheStampAndTheListsHearOfIt)
{
    TKLObjectHistoryDB history(main);
    ASSERT_EQ(history.ReadFromDB(kHlEntry(2)), 0);
    history.TakeSnapshot();
    history.fields.text = u"Lieferung geprüft"_s;
    history.fields.itemdate = EncodeDateTime(2024, 3, 12, 9, 41, 37);
    ASSERT_TRUE(KLHistoryEditSave(history));
    EXPECT_EQ(stored(kHlEntry(2)), u"Lieferung geprüft|12.03.2024 09:41:00|"_s + kHlDora.toUpper());
    EXPECT_FALSE(history.HasChanged());
    EXPECT_EQ(told, QStringList{u"%1/%2"_s.arg(int(klicsUpdateAndKeepSelection)).arg(kHlEntry(2).toUpper())});
}

TEST_F(HistoryEditSaveDb, NothingIsWrittenWithoutProjectOrForAKeyThatIsNoGuid)
{
    const QString before = stored(kHlEntry(1));
    const struct {
        const char *what;
        QString key;
        QString project;
    } cases[] = {
        {"no project", kHlEntry(1), QString()},
        {"a key that is no GUID", u"x' or '1'='1"_s, kHlMontage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLObjectHistoryDB history(main);
        ASSERT_EQ(history.ReadFromDB(kHlEntry(1)), 0);
        history.TakeSnapshot();
        history.fields.history_nr = c.key;
        history.fields.project_nr = c.project;
        history.fields.text = u"Überschrieben"_s;
        EXPECT_FALSE(KLHistoryEditSave(history));
    }
    EXPECT_EQ(stored(kHlEntry(1)), before);
    EXPECT_TRUE(told.isEmpty());
}

} // namespace
} // namespace kl::test
