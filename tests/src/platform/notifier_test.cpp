/*
 * Checks how messages, questions and input dialogs behave in a process without a user interface.
 * Each notifier test installs a headless notifier for its own scope, whose callback collects the
 * log lines; messages then pass through the global functions to it. Questions return their default
 * result, while inputs report a cancel and leave the caller's value as it was. The last tests add
 * a scope that holds back plain notices of its own thread until the outermost such scope ends, and
 * one test covers the cursor shape.
 */
#include "kl_cursor.h"
#include "kl_notifier.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace kl;

TEST(Notifier, HeadlessLogsAndReturnsDefault)
{
    QStringList lines;
    // The callback refers to the list, which is declared first and so outlives the notifier's
    // scope.
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    TNotification n;
    n.caption = u"Frage"_qs;
    n.text = u"Wirklich löschen?"_qs;
    n.type = TMsgDlgType::mtConfirmation;
    n.buttons = {mrYes, mrNo};
    n.defaultResult = mrNo;
    // With nobody to ask, the answer is defaultResult, so a caller should set it to the harmless
    // choice, here mrNo for a deletion.
    EXPECT_EQ(Notify(n), mrNo);
    ShowMessage(u"Fertig"_qs);
    ASSERT_EQ(lines.size(), 2);
    // The type supplies the leading word and the caption goes in brackets; without a caption, as
    // in the next line, the brackets are left out.
    EXPECT_EQ(lines[0], u"Bestätigung [Frage]: Wirklich löschen?"_qs);
    EXPECT_EQ(lines[1], u"Information: Fertig"_qs);
}

TEST(Notifier, HeadlessNeverLogsASecretText)
{
    QStringList lines;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    TNotification n;
    n.caption = u"Datenbankbenutzer angelegt"_qs;
    n.text = u"Passwort: \"abcdefghij\""_qs;
    n.secret = true;
    // Neither buttons nor a default were set, and the answer is mrOk.
    EXPECT_EQ(Notify(n), mrOk);
    ASSERT_EQ(lines.size(), 1);
    // Only the text is replaced. The caption is logged in full, so a secret must not be put there.
    EXPECT_EQ(lines[0], u"Information [Datenbankbenutzer angelegt]: (vertraulicher Inhalt nicht protokolliert)"_qs);
}

TEST(Notifier, HeadlessPricegroupPickerCancelsAndKeepsTheKey)
{
    QStringList lines;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    // Carries the proposal in and the choice out; a cancel must not clear or change it.
    QString key = u"{09A384F6-B273-4D18-A575-C65984B09EB3}"_qs;
    EXPECT_FALSE(InputPricegroupDialog(nullptr, u"Preisgruppe wählen: Max Muster"_qs, u"Preisgruppe"_qs, key));
    EXPECT_EQ(key, u"{09A384F6-B273-4D18-A575-C65984B09EB3}"_qs);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], u"Bestätigung [Preisgruppe]: Preisgruppe wählen: Max Muster (keine Eingabe möglich, abgebrochen)"_qs);
}

// Every input asked of a headless process is cancelled, logged, and leaves the proposal alone.
TEST(Notifier, HeadlessInputsCancelAndKeepTheProposal)
{
    QStringList lines;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    QString text = u"Neubau - Kopie"_qs;
    EXPECT_FALSE(InputTextDialog(nullptr, u"Projekt kopieren"_qs, u"Neuer Name"_qs, text));
    EXPECT_EQ(text, u"Neubau - Kopie"_qs);
    qint64 amount = 11900000;
    EXPECT_FALSE(InputCurrencyDialog(nullptr, u"Rechnung bezahlt"_qs, u"Betrag bezahlt"_qs, amount));
    EXPECT_EQ(amount, 11900000);
    int state = 6;
    QString comment = u"fertig"_qs;
    TDateTime date(45000.0);
    EXPECT_FALSE(InputTaskStateDialog(nullptr, u"Aufgabe erledigt"_qs, u"Erledigt am:"_qs, u"MRUTaskStateComment"_qs,
                                      state, comment, date, u"Notiz:"_qs, u"Neuer Aufgabenstatus:"_qs));
    EXPECT_EQ(state, 6);
    // A whole number of days has an exact floating-point form, so comparing for equality is sound
    // here.
    EXPECT_EQ(date.days(), 45000.0);
    QString path = u"/tmp"_qs;
    TFileQuery fileQuery;
    fileQuery.kind = TFileQueryKind::Folder;
    fileQuery.caption = u"Verzeichnis wählen"_qs;
    EXPECT_FALSE(AskFileName(fileQuery, path));
    EXPECT_EQ(path, u"/tmp"_qs);
    QString user = u"{09A384F6-B273-4D18-A575-C65984B09EB3}"_qs;
    EXPECT_FALSE(ShowUserPicker(nullptr, user, QString(), u"Mitarbeiter auswählen"_qs, u"Bitte wählen"_qs));
    EXPECT_EQ(user, u"{09A384F6-B273-4D18-A575-C65984B09EB3}"_qs);
    // One line for each of the five dialogs, in the order they were called.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], u"Bestätigung [Projekt kopieren]: Neuer Name (keine Eingabe möglich, abgebrochen)"_qs);
    EXPECT_EQ(lines[4], u"Bestätigung [Mitarbeiter auswählen]: Bitte wählen (keine Eingabe möglich, abgebrochen)"_qs);
}

TEST(CursorHost, HeadlessRemembersShape)
{
    CursorHost &host = CurrentCursorHost();
    host.setScreenCursor(TCursor::crHourGlass);
    // Asks for the host anew instead of using the reference, which shows that the shape is
    // remembered between calls.
    EXPECT_EQ(CurrentCursorHost().screenCursor(), TCursor::crHourGlass);
    // Puts the shape back so that it does not carry over into later tests of the same process.
    host.setScreenCursor(TCursor::crDefault);
}

TEST(HeldNotices, PlainNoticesWaitForTheScopeAndQuestionsGoThroughAtOnce)
{
    QStringList lines;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    {
        // Declared after the notifier and in an inner block, so the held notices are released
        // while the headless notifier is still in force.
        ScopedHeldNotices held;
        ShowMessage(u"Erste"_qs);
        TNotification question;
        question.text = u"Weiter?"_qs;
        question.type = TMsgDlgType::mtConfirmation;
        question.buttons = {mrYes, mrNo};
        question.defaultResult = mrNo;
        // A question needs its answer at once and cannot wait, so it overtakes "Erste", which was
        // shown before it.
        EXPECT_EQ(Notify(question), mrNo);   // answered by the notifier in force
        {
            // The end of a nested scope releases nothing: "Zweite" stays held until the outer
            // scope ends and then keeps its place between "Erste" and "Dritte".
            ScopedHeldNotices inner;
            ShowMessage(u"Zweite"_qs);
        }
        ShowMessage(u"Dritte"_qs);
        EXPECT_EQ(lines, QStringList{u"Bestätigung: Weiter?"_qs});
    }
    EXPECT_EQ(lines, (QStringList{u"Bestätigung: Weiter?"_qs, u"Information: Erste"_qs, u"Information: Zweite"_qs,
                                  u"Information: Dritte"_qs}));
}

TEST(HeldNotices, AnotherThreadsNoticesAreNotHeld)
{
    QStringList lines;
    std::mutex linesMutex;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) {
        // The callback runs on the second thread in this test, so access to the list is locked.
        std::lock_guard lock(linesMutex);
        lines << l;
    }));
    ScopedHeldNotices held;
    // Joining before the check makes sure that the notice has been logged. The scope above is
    // still open at that point, so the line can only be there if holding applies to the thread
    // that opened the scope.
    std::thread([] { ShowMessage(u"Anderer Thread"_qs); }).join();
    // Declared after the holding scope and so released before that scope ends; the callback could
    // otherwise block on this mutex if notices were let out then.
    std::lock_guard lock(linesMutex);
    EXPECT_EQ(lines, QStringList{u"Information: Anderer Thread"_qs});
}
