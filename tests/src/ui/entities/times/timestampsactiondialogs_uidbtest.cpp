// "Nachtrag" and "Bearbeiten" of the time-entry list offscreen (the database
// of timeentrydialogs_testdb.h): the commands open the after-the-fact entry
// and the edit dialog registered for the lists, the list reads again only
// the entries they wrote, and the rights are asked when the command runs.

#include "../timerules/timeentrydialogs_testdb.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_modalinput.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "timeadddialog.h"
#include "timestampeditdialog.h"
#include "timestampsexecutor_testhooks.h"
#include "timestampsmenus.h"
#include "timestampsactiondialogs.h"
#include "timestampstree.h"
#include "timestampstreeext.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace kl::test {
namespace {

class TimestampsActionDialogsDb : public TimeEntryDialogsDbTest {
protected:
    void SetUp() override
    {
        TimeEntryDialogsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        executor = std::make_unique<ScopedTimestampsExecutor>();
        KLRegisterTimestampsActionDialogs();
        grant({KLRightAddTimestamp, KLRightEditTimestamp, timestampsmenurights::Show});
        // Anna's entry of 05.03. 08:00 to 09:00, right before entry 5 (09:00 to 09:45)
        addEntry(80, kAnna, kAlpha, localAt(2024, 3, 5, 8, 0), 60, QStringLiteral("davor"));
        tree = std::make_unique<TqvKLTreeTimestamps>();
        tree->IsThread = false;   // the reads are counted on the main connection
        tree->Read();
        tree->SetSelectedTimes_Nr(entry(5));
    }
    void TearDown() override
    {
        tree.reset();
        KLTimestampsActionDialogsHook().set({});
        executor.reset();
        TimeEntryDialogsDbTest::TearDown();
    }

    // Reads of the list's statement from the moment `counting` is set: a
    // reread names its entry.
    struct Reads {
        int full = 0;
        int single = 0;
    };
    void countReads()
    {
        main->SetStatementObserver([this](const QString &sql) {
            if (!counting || !sql.contains(QStringLiteral("t.User_nr, t.times_nr, t.comment")))
                return;
            if (sql.contains(QStringLiteral("t.times_nr = ")))
                ++reads.single;
            else
                ++reads.full;
        });
    }
    bool run(TqvKLTreeTimestampsPopupmenuCommand command)
    {
        const bool ran = tree->ExecutePopupmenuCommand(command, QString());
        main->SetStatementObserver({});
        return ran;
    }
    // "hh:mm-hh:mm" of the entry's row in the list, "<none>" without one.
    QString rowSpan(const QString &key) const
    {
        const TTimestampRec *rec = tree->Rec(tree->FindByNr(key));
        if (!rec)
            return QStringLiteral("<none>");
        return rec->FromTime.toQDateTime().toString(QStringLiteral("hh:mm")) + u'-' +
               rec->TillTime.toQDateTime().toString(QStringLiteral("hh:mm"));
    }

    std::unique_ptr<TqvKLTreeTimestamps> tree;
    bool counting = false;
    Reads reads;
    std::unique_ptr<ScopedTimestampsExecutor> executor;
};

TEST_F(TimestampsActionDialogsDb, NachtragOpensTheEntryOnTheFocusedRowsProjectAndTheListReadsOnlyWhatWasSaved)
{
    ASSERT_TRUE(tree->CheckEnabled(pmctsNew));
    QString shownProject, shownUser;
    QStringList saved;
    whenModal([&](QWidget *dialog) {
        auto *form = qobject_cast<TfrmTimeAdd *>(dialog);
        ASSERT_NE(form, nullptr);
        // its list of entries is the one with the other windows' commands
        EXPECT_NE(qobject_cast<TqvKLTreeTimestampsExt *>(form->vtvTimes), nullptr);
        shownProject = form->cbProject->Key().toUpper();
        shownUser = form->cbUser->Key().toUpper();
        form->SetEntryMode(klteHours);
        form->edTimeFrom->setTime(EncodeTime(13, 0, 0, 0));
        form->edTotalHoursEntry->setMinutesTotal(60);
        form->RefreshControls();
        form->btnSaveAndCloseClick();
        saved = form->AllSaved();
        if (form->isVisible())
            form->done(QDialog::Rejected);
        counting = true;
    });
    countReads();
    EXPECT_TRUE(run(pmctsNew));
    EXPECT_EQ(shownProject, kAlpha);
    EXPECT_EQ(shownUser, kAnna);
    ASSERT_EQ(saved.size(), 1) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(reads.full, 0);
    EXPECT_EQ(reads.single, 1);
    EXPECT_EQ(rowSpan(saved[0]), QStringLiteral("13:00-14:00"));
    EXPECT_EQ(tree->SelectedTimes_Nr(), saved[0]);
}

TEST_F(TimestampsActionDialogsDb, BearbeitenOpensTheFocusedEntryAndTheListReadsItAndTheNeighbourItMoved)
{
    ASSERT_TRUE(tree->CheckEnabled(pmctsEdit));
    QString shownKey;
    whenModal([&](QWidget *dialog) {
        auto *form = qobject_cast<TfrmTimestampEdit *>(dialog);
        ASSERT_NE(form, nullptr);
        shownKey = form->objTimestamp()->fields.times_nr.toUpper();
        form->edTimeFrom->setTime(EncodeTime(8, 45, 0, 0));
        form->RecalcTotal();
        notifier->answers = {mrYes};   // the neighbour moves along
        counting = true;
        form->btnOk->click();
        counting = false;
    });
    countReads();
    EXPECT_TRUE(run(pmctsEdit));
    EXPECT_EQ(shownKey, entry(5));
    EXPECT_EQ(shape(entry(80)), QStringLiteral("05.03. 08:00-05.03. 08:45 p0 m45 s0"))
        << notifier->texts().join(u'\n').toStdString();
    counting = true;
    // the list shows both as stored, without reading the whole list
    EXPECT_EQ(rowSpan(entry(5)), QStringLiteral("08:45-09:45"));
    EXPECT_EQ(rowSpan(entry(80)), QStringLiteral("08:00-08:45"));
    EXPECT_EQ(reads.full, 0);
    EXPECT_EQ(tree->SelectedTimes_Nr(), entry(5));
}

TEST_F(TimestampsActionDialogsDb, TheRightsAreAskedWhenTheCommandRuns)
{
    struct Case {
        const char *name;
        TqvKLTreeTimestampsPopupmenuCommand command;
        std::function<void()> takeRights;
    };
    const std::vector<Case> cases{
        {"Nachtrag without \"Zeitstempel nachtragen\"", pmctsNew,
         [this] { grant({KLRightEditTimestamp, timestampsmenurights::Show}); }},
        // "Zeitstempel nachtragen" implies viewing and editing: no right at all
        {"Bearbeiten without any right on time entries", pmctsEdit, [this] { grant({}); }},
    };
    for (const Case &c : cases) {
        // the toolbar was built while the right was held; it goes before the click
        tree->SetSelectedTimes_Nr(entry(5));
        ASSERT_TRUE(tree->CheckEnabled(c.command)) << c.name;
        c.takeRights();
        const QString before = allEntries();
        failWhenModal(c.name);
        EXPECT_FALSE(run(c.command)) << c.name;
        QApplication::processEvents();
        EXPECT_EQ(allEntries(), before) << c.name;
        grant({KLRightAddTimestamp, KLRightEditTimestamp, timestampsmenurights::Show});
    }
}

TEST_F(TimestampsActionDialogsDb, WithoutRegisteredDialogsAPlainListOffersNeitherCommand)
{
    KLTimestampsActionDialogsHook().set({});
    EXPECT_FALSE(tree->CheckEnabled(pmctsNew));
    EXPECT_FALSE(tree->CheckEnabled(pmctsEdit));
}

} // namespace
} // namespace kl::test
