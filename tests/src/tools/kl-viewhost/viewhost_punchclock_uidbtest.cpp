// The punch-clock view of kl-viewhost on a test database, for the user the
// host's own sign-in signed in: its buttons stamp the employee now, its rows
// show the day read again, a button that cannot book is not offered, and a
// stamp the employment check refuses says why. The picture after "Kommt"
// stays in the screenshot folder for a person to look at.

#include "../../worktime/wtentry_testdb.h"

#include "configuration.h"
#include "guidtext.h"
#include "rightlists.h"
#include "usernames.h"
#include "viewhost_punchclock.h"
#include "viewhost_signin.h"
#include "wtpunchclock.h"

#include "kl_widgettest.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>

using namespace kl;
using namespace kl::test;

namespace {

const QString kGroupOfE = QStringLiteral("{0C300000-0000-4000-8000-0000000000E1}");

class ViewhostPunchClockDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        settings = KLConfiguration();
        ASSERT_NE(settings, nullptr);
        savedMode = settings->WTDurationdisplaymode;
        settings->WTDurationdisplaymode = wtddmTime;
        // Nothing of the fixture's own session is left, as in a program that
        // has just started: the sign-in sets the rights and the module access.
        KLClearCurrentUser();
        noLists = std::make_unique<ScopedRightListProvider>(TKLRightListProvider{});
        // E may use work time (access mode 2), logs in as "EM" and holds the
        // punch-clock right through a rights group of her own.
        exec(QStringLiteral("update users set shortcut = 'EM', accessmode = 2 where user_nr = ?"), {kE});
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, ?)"),
             {kGroupOfE, QStringLiteral("Stempeln")});
        exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
             {NewGuidString(), kE, kGroupOfE});
        exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (?, ?, ?)"),
             {NewGuidString(), kGroupOfE, QString::fromUtf16(kRightPunchClock)});
    }
    void TearDown() override
    {
        if (settings)
            settings->WTDurationdisplaymode = savedMode;
        noLists.reset();
        WTEntryDb::TearDown();
    }

    // Signs the login in as kl-viewhost does (empty: the administrator).
    void signInAs(const QString &login)
    {
        QString message;
        ASSERT_EQ(viewhost::SignInUser(main, login, std::nullopt, &message), viewhost::SignInResult::SignedIn)
            << message.toStdString();
    }

    // The view, started as the host starts it.
    std::unique_ptr<QWidget> startView()
    {
        viewhost::TViewhostView view = viewhost::CreatePunchClockView({});
        EXPECT_TRUE(view.window && view.start);
        if (!view.window || !view.start)
            return nullptr;
        bool ready = false;
        QString failure;
        view.start([&] { ready = true; }, [&](const QString &message) { failure = message; });
        EXPECT_TRUE(ready) << failure.toStdString();
        return std::move(view.window);
    }

    // The view's rows, caption to text.
    static QHash<QString, QString> rows(QWidget *window)
    {
        QHash<QString, QString> result;
        auto *form = window->findChild<QFormLayout *>();
        if (!form)
            return result;
        for (int i = 0; i < form->rowCount(); ++i) {
            auto *caption = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)->widget());
            auto *value = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::FieldRole)->widget());
            if (caption && value)
                result.insert(caption->text(), value->text());
        }
        return result;
    }
    static QPushButton *button(QWidget *window, const QString &text)
    {
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Clicks the button, which must be offered.
    static void click(QWidget *window, const QString &text)
    {
        QPushButton *b = button(window, text);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << text.toStdString();
        b->click();
    }

    int liveStamps(const QString &user)
    {
        return count(
            QStringLiteral("select count(*) from worktimestamps where storniert is null and user_nr = '%1'").arg(user));
    }

    TConfiguration *settings = nullptr;
    TWTDurationDisplayMode savedMode = wtddmTime;
    std::unique_ptr<ScopedRightListProvider> noLists;
};

// Mon 12.01.2026, a working day of E's employment.
TEST_F(ViewhostPunchClockDb, TheButtonsStampAndTheRowsFollow)
{
    signInAs(QStringLiteral("em"));
    EXPECT_TRUE(KLWorktimeAvailable());
    setNow(wtLocal(2026, 1, 12, 8, 5));
    std::unique_ptr<QWidget> window = startView();
    ASSERT_TRUE(window);
    EXPECT_EQ(rows(window.get()).value(QStringLiteral("Status:")), QStringLiteral("Abwesend"));

    struct Step {
        int hour, minute;
        const char *button;
        QString presence, first, hours, breaks;
        int stamps;
        bool comeOffered, goOffered;
    };
    const Step steps[] = {
        {8, 5, "Kommt", QStringLiteral("Anwesend"), QStringLiteral("8:05 Uhr"), QStringLiteral("0:00"),
         QStringLiteral("0:00"), 1, false, true},
        // the go of the work and the come of the break
        {12, 0, "Pause", QStringLiteral("Pause"), QStringLiteral("8:05 Uhr"), QStringLiteral("3:55"),
         QStringLiteral("0:00"), 3, true, true},
        // the go of the break and the come of the work
        {12, 30, "Pause", QStringLiteral("Anwesend"), QStringLiteral("8:05 Uhr"), QStringLiteral("3:55"),
         QStringLiteral("0:30"), 5, false, true},
        {16, 0, "Geht", QStringLiteral("Abwesend"), QStringLiteral("8:05 Uhr"), QStringLiteral("7:25"),
         QStringLiteral("0:30"), 6, true, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << s.button << ' ' << s.hour << ':' << s.minute);
        setNow(wtLocal(2026, 1, 12, s.hour, s.minute));
        click(window.get(), QString::fromLatin1(s.button));
        const QHash<QString, QString> shown = rows(window.get());
        EXPECT_EQ(shown.value(QStringLiteral("Status:")), s.presence);
        EXPECT_EQ(shown.value(QStringLiteral("Erstes Kommen:")), s.first);
        EXPECT_EQ(shown.value(QStringLiteral("Arbeitszeit:")), s.hours);
        EXPECT_EQ(shown.value(QStringLiteral("Pausen:")), s.breaks);
        EXPECT_EQ(liveStamps(kE), s.stamps);
        EXPECT_EQ(button(window.get(), QStringLiteral("Kommt"))->isEnabled(), s.comeOffered);
        EXPECT_EQ(button(window.get(), QStringLiteral("Geht"))->isEnabled(), s.goOffered);
        if (s.stamps == 1) {
            // the view after "Kommt", for a person to look at
            window->resize(420, 300);
            saveScreenshot(*window, QStringLiteral("punchclock-after-kommt"));
        }
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where storniert is null")), 6);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// The administrator has no employment: "Kommt" and "Pause" write nothing and
// each says why; "Geht" is not offered while he is away.
TEST_F(ViewhostPunchClockDb, TheAdministratorWithoutEmploymentHearsWhyNothingIsStamped)
{
    signInAs(QString());
    EXPECT_TRUE(KLWorktimeAvailable());
    setNow(wtLocal(2026, 1, 12, 8, 5));
    std::unique_ptr<QWidget> window = startView();
    ASSERT_TRUE(window);
    EXPECT_FALSE(button(window.get(), QStringLiteral("Geht"))->isEnabled());
    const QString admin = QString::fromUtf16(KLAdminUserNr);
    const QString why = GetEmploymentCheckText(wtecNoEmployment, KLGetUsernameCached(admin), Today());
    for (const char *pressed : {"Kommt", "Pause"}) {
        SCOPED_TRACE(pressed);
        notifier->messages.clear();
        click(window.get(), QString::fromLatin1(pressed));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Beschäftigung gefunden"));
        EXPECT_EQ(notifier->messages[0].text, why);
        EXPECT_EQ(liveStamps(admin), 0);
    }
}

// An employee whose access mode is project time only may not stamp: no
// button is offered.
TEST_F(ViewhostPunchClockDb, AnEmployeeWithoutWorkTimeIsOfferedNoButton)
{
    exec(QStringLiteral("update users set accessmode = 1 where user_nr = ?"), {kE});
    signInAs(QStringLiteral("EM"));
    EXPECT_FALSE(KLWorktimeAvailable());
    EXPECT_TRUE(KLProjecttimeAvailable());
    std::unique_ptr<QWidget> window = startView();
    ASSERT_TRUE(window);
    for (const char *name : {"Kommt", "Geht", "Pause"})
        EXPECT_FALSE(button(window.get(), QString::fromLatin1(name))->isEnabled()) << name;
}

} // namespace
