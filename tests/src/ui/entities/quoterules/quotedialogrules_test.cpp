// The quote dialog's rules without a database: the dates a chosen state
// fills, the state and lock rules of the save, the enabling of the buttons
// and the header title.

#include "quotedialogrules.h"

#include "kl_clock.h"
#include "kl_qstringprint.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl {
namespace {

// Gives a whole day without a time of day. The expectations compare days() values, so a time in an
// expected date would make equal calendar days differ.
TDateTime day(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

// Pins the clock to noon on 10 June 2026 in the system's time zone, so rules that ask for the
// current date themselves agree with the fixed dates in the case tables. Rules that take today as
// an argument get the same day passed in.
class QuoteDialogRules : public ::testing::Test {
protected:
    QuoteDialogRules()
        : clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 10), QTime(12, 0), QTimeZone::systemTimeZone()))),
          scoped(clock)
    {
    }
    // Has to stay declared before scoped: members are initialised in declaration order, and scoped
    // is built from this pointer.
    std::shared_ptr<FixedClock> clock;
    ScopedClock scoped;
};

TEST_F(QuoteDialogRules, StateListOrder)
{
    // The position in the list is not the state's value: the first entry is state 4, in progress,
    // and state 0, offered, comes second. Code that turns a selected row into a state has to go
    // through this order.
    EXPECT_EQ(KLQuoteDialogStateOrder(), (QList<int>{4, 0, 1, 2, 3}));
}

// Choosing a state in the list: "Angenommen" dates an empty acceptance today
// and keeps one already set; "Abgelehnt" clears it; others leave it.
TEST_F(QuoteDialogRules, HelpTopicOfThePageShown)
{
    // On page 0 the neverSaved flag decides between two topics; pages 1 and 3 keep their own topic
    // even with the flag set. Page -1 of a saved quote falls back to the general edit topic.
    const struct {
        int page;
        bool neverSaved;
        const char *topic;
    } cases[] = {
        {0, true, "quote_new.htm"},
        {0, false, "quote_edit.htm"},
        {1, true, "quote_edit_text_before.htm"},
        {2, false, "quote_edit_text_after.htm"},
        {3, true, "quote_edit_userdefined_fields.htm"},
        {-1, false, "quote_edit.htm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLQuoteDialogHelpTopic(c.page, c.neverSaved), QString::fromLatin1(c.topic)) << c.page;
}

TEST_F(QuoteDialogRules, StateChosenFillsTheAcceptedDate)
{
    // A date of 0 is the empty date. Accepting a quote already accepted on 2 May keeps 2 May
    // rather than moving it to 10 June, and finishing a quote that has no acceptance date does not
    // invent one.
    struct Case {
        int state;
        TDateTime acceptedBefore;
        TDateTime acceptedAfter;
    };
    const TDateTime earlier = day(2026, 5, 2);
    const QList<Case> cases = {
        {klqsAccepted, 0, day(2026, 6, 10)},
        {klqsAccepted, earlier, earlier},
        {klqsDeclined, earlier, 0},
        {klqsOffered, earlier, earlier},
        {klqsFinished, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        TKLQuoteData r;
        r.date_accepted = c.acceptedBefore;
        // The call gets no date, so the 10 June expected in the first row comes from the fixture's
        // pinned clock.
        KLQuoteDialogStateChosen(r, c.state);
        EXPECT_EQ(r.date_accepted.days(), c.acceptedAfter.days());
    }
}

// The save's rules against the stored quote: the dates of a changed state,
// the lock of the first print date, of "Abgeschlossen" and of an offered
// quote leaving "Angeboten" (except into "In Bearbeitung"); an unchanged
// state touches no date; a locked quote stays locked.
TEST_F(QuoteDialogRules, SaveRulesAgainstTheStoredQuote)
{
    // Three different days, so a result shows whether a field was filled with today, kept or
    // cleared.
    const TDateTime today = day(2026, 6, 10);
    const TDateTime old = day(2026, 5, 1);
    const TDateTime reminder = day(2026, 6, 20);
    // The stored fields describe the row in the database, state and printed the record about to be
    // saved, and the rest the record after the rules ran.
    struct Case {
        const char *name;
        int storedState;
        bool storedPrinted;
        bool storedLocked;
        int state;
        bool printed;
        // afterwards
        TDateTime accepted, declined, reminder;
        bool locked;
    };
    // Offered clears both decision dates; accepted and declined each date their own field and
    // clear the other. Finished and in progress keep the acceptance date but clear the declined
    // one. Only declined and finished drop the reminder. For the lock, the first print counts, not
    // a newer print date: "printed before" goes from 1 May to 10 June and stays open.
    const QList<Case> cases = {
        {"to offered", klqsInProgress, false, false, klqsOffered, false, 0, 0, reminder, false},
        {"to accepted", klqsInProgress, false, false, klqsAccepted, false, today, 0, reminder, false},
        {"to declined", klqsInProgress, false, false, klqsDeclined, false, 0, today, 0, false},
        {"to finished", klqsAccepted, false, false, klqsFinished, false, old, 0, 0, true},
        {"to in progress", klqsDeclined, false, false, klqsInProgress, false, old, 0, reminder, false},
        {"unchanged state", klqsAccepted, false, false, klqsAccepted, false, old, old, reminder, false},
        {"first print date", klqsInProgress, false, false, klqsInProgress, true, old, old, reminder, true},
        {"printed before", klqsInProgress, true, false, klqsInProgress, true, old, old, reminder, false},
        {"offered, accepted now", klqsOffered, false, false, klqsAccepted, false, today, 0, reminder, true},
        {"offered, declined now", klqsOffered, false, false, klqsDeclined, false, 0, today, 0, true},
        {"offered, back in progress", klqsOffered, false, false, klqsInProgress, false, old, 0, reminder, false},
        {"offered, unchanged", klqsOffered, false, false, klqsOffered, false, old, old, reminder, false},
        {"unlocked by hand stays unlocked", klqsFinished, true, true, klqsFinished, true, old, old, reminder, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLQuoteData stored;
        stored.state = c.storedState;
        stored.date_printed = c.storedPrinted ? old : TDateTime();
        stored.isreadonly = c.storedLocked;
        // Copying the stored record makes the fields set below the only differences. The stored
        // lock does not carry over by itself: in the last row it is true, the user's value is
        // false, and the result is false because neither state nor first print changed.
        TKLQuoteData r = stored;
        r.isreadonly = false;  // the lock button as the user left it
        r.state = c.state;
        r.date_printed = c.printed ? today : TDateTime();
        r.date_accepted = old;
        r.date_declined = old;
        r.date_reminder = reminder;
        KLQuoteDialogApplySaveRules(r, stored, today);
        EXPECT_EQ(r.date_accepted.days(), c.accepted.days());
        EXPECT_EQ(r.date_declined.days(), c.declined.days());
        EXPECT_EQ(r.date_reminder.days(), c.reminder.days());
        EXPECT_EQ(r.isreadonly, c.locked);
    }
}

// "Rechnung erzeugen" needs rows and one of the states "Angeboten",
// "Angenommen", "Abgeschlossen"; "Projektstruktur erzeugen" rows and
// "In Bearbeitung", "Angeboten" or "Angenommen"; neither for templates.
TEST_F(QuoteDialogRules, ConvertButtonsByStateAndRows)
{
    struct Case {
        int state;
        int rows;
        bool isTemplate;
        bool invoice;
        bool project;
    };
    // Two states separate the buttons: in progress allows only the project, finished only the
    // invoice. The rows with 0 items or the template flag use states that would otherwise enable
    // both.
    const QList<Case> cases = {
        {klqsInProgress, 3, false, false, true}, {klqsOffered, 3, false, true, true},
        {klqsAccepted, 3, false, true, true},    {klqsDeclined, 3, false, false, false},
        {klqsFinished, 3, false, true, false},   {klqsOffered, 0, false, false, false},
        {klqsAccepted, 0, false, false, false},  {klqsOffered, 3, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " rows " << c.rows << " template " << c.isTemplate);
        TKLQuoteDialogStatusInput in;
        in.rightEdit = true;
        in.state = c.state;
        in.itemRows = c.rows;
        in.isTemplate = c.isTemplate;
        const TKLQuoteDialogStatus s = KLQuoteDialogStatus(in);
        EXPECT_EQ(s.convertToInvoiceEnabled, c.invoice);
        EXPECT_EQ(s.convertToProjectEnabled, c.project);
    }
}

// The save buttons, the lock and the overdue reminder.
TEST_F(QuoteDialogRules, SaveLockAndReminderEnabling)
{
    const TDateTime today = day(2026, 6, 10);
    // The rows are filled by position and many neighbours are bool, so a new field has to be added
    // at the same place in each row or values shift without a compile error.
    struct Case {
        const char *name;
        bool right, isTemplate, locked, modified;
        QString number, subject;
        bool dated;
        TDateTime reminder, printed, accepted;
        bool ok, save, head, itemsReadOnly, reminderOn, overdue;
    };
    // In these rows save equals ok plus modified, and the head is editable only with the right and
    // without the lock; itemsReadOnly is its opposite. A lock leaves ok and save enabled. A blank
    // number or subject counts as empty. Overdue needs a reminder date of today or earlier, a
    // print date and no acceptance: 10 June is overdue, 11 June is not.
    const QList<Case> cases = {
        {"new quote", true, false, false, true, "A-007", "", true, 0, 0, 0, true, true, true, false, false, false},
        {"unchanged", true, false, false, false, "A-007", "", true, 0, 0, 0, true, false, true, false, false, false},
        {"no number", true, false, false, true, " ", "", true, 0, 0, 0, false, false, true, false, false, false},
        {"no date", true, false, false, true, "A-007", "", false, 0, 0, 0, false, false, true, false, false, false},
        {"no right", false, false, false, true, "A-007", "", true, 0, 0, 0, false, false, false, true, false, false},
        {"locked", true, false, true, true, "A-007", "", true, today, 0, 0, true, true, false, true, false, false},
        {"template, subject", true, true, false, true, "", "Vorlage", false, 0, 0, 0, true, true, true, false, false,
         false},
        {"template, no subject", true, true, false, true, "", " ", false, 0, 0, 0, false, false, true, false, false,
         false},
        {"reminder reached, printed", true, false, false, false, "A-1", "", true, today, day(2026, 6, 1), 0, true,
         false, true, false, true, true},
        {"reminder reached, accepted", true, false, false, false, "A-1", "", true, today, day(2026, 6, 1), today,
         true, false, true, false, true, false},
        {"reminder ahead", true, false, false, false, "A-1", "", true, day(2026, 6, 11), day(2026, 6, 1), 0, true,
         false, true, false, true, false},
        {"reminder reached, never printed", true, false, false, false, "A-1", "", true, day(2026, 6, 9), 0, 0, true,
         false, true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLQuoteDialogStatusInput in;
        in.rightEdit = c.right;
        in.isTemplate = c.isTemplate;
        in.locked = c.locked;
        in.modified = c.modified;
        in.quotenumber = c.number;
        in.quotename = c.subject;
        in.quotedate = c.dated ? today : TDateTime();
        in.date_reminder = c.reminder;
        in.date_printed = c.printed;
        in.date_accepted = c.accepted;
        in.today = today;
        const TKLQuoteDialogStatus s = KLQuoteDialogStatus(in);
        EXPECT_EQ(s.okEnabled, c.ok);
        EXPECT_EQ(s.saveEnabled, c.save);
        EXPECT_EQ(s.headEnabled, c.head);
        EXPECT_EQ(s.itemsReadOnly, c.itemsReadOnly);
        EXPECT_EQ(s.reminderEnabled, c.reminderOn);
        EXPECT_EQ(s.reminderOverdue, c.overdue);
        // The hint follows the lock alone, so the row without the edit right still expects the
        // text for an unlocked quote.
        EXPECT_EQ(s.lockHint, c.locked ? QStringLiteral("Angebot ist Schreibgeschützt")
                                       : QStringLiteral("Angebot ist nicht Schreibgeschützt"));
    }
}

TEST_F(QuoteDialogRules, HeaderTitleAndSubject)
{
    // The function may be given a title it produced earlier: it removes the old lock text and the
    // star before adding the current ones, so repeated updates do not pile up suffixes. The lock
    // text comes before the star.
    const QString base = QStringLiteral("Angebot bearbeiten");
    const QString locked = base + QStringLiteral(" - (Angebot ist Schreibgeschützt)");
    EXPECT_EQ(KLQuoteDialogTitle(base, false, false), base);
    EXPECT_EQ(KLQuoteDialogTitle(base, true, true), locked + QStringLiteral(" (*)"));
    EXPECT_EQ(KLQuoteDialogTitle(locked + QStringLiteral(" (*)"), false, true), base + QStringLiteral(" (*)"));
    EXPECT_EQ(KLQuoteDialogTitle(locked + QStringLiteral(" (*)"), true, false), locked);
    // The doubled backslash puts the two characters backslash and r into the text, not a carriage
    // return. Both markers disappear, while the blank after the first stays and keeps the words
    // apart.
    EXPECT_EQ(KLQuoteDialogSubjectFromItem(QStringLiteral("Torte\\r mit Kerzen\\r")), QStringLiteral("Torte mit Kerzen"));
}

} // namespace
} // namespace kl
