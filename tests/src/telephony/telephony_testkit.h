#pragma once
// Fixture of the telephony procedures on every test server: the running-entry
// fixture (signed-in user S, projects P and Q, the pinned clock, broadcasts
// and desktop alerts heard) plus the call log and the contact "Hans Huber" of
// the test client with the number 0821 555-1234; telephony on for the module
// and the user; the own codes 49 / 0821 reported by the scripted line, which
// plays a script written per test; the dialog hooks filled with recorders.

#include "../model/runningentry_testkit.h"

#include "contactcti.h"
#include "klfuncscti.h"
#include "klcurrentuser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

class TelephonyDbTest : public RunningEntryTestBase {
protected:
    TelephonyDbTest() { needLevelTables({QStringLiteral("ctilog")}); }

    void SetUp() override
    {
        RunningEntryTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, phone1, cti_phone, cti_active) "
                            "values (?, ?, 'Hans Huber', ?, ?, 1)"),
             {kContact, kClient, kContactPhone,
              BuildContactCTIPhones(kContactPhone, QString(), QString(), QStringLiteral("49"), QStringLiteral("0821"))});
        savedModule = config->ModuleActiveCTI;
        config->ModuleActiveCTI = true;
        KLSetCurrentUserHasCTI(true);
        resetCtiSettings();
        settings->CTI_Incoming_Active = true;
        settings->CTI_Outgoing_Active = true;
        KLClearCTIState();
        KLShowCTIDialogBoxHook().set([this](void *, const TelephonyCall &call) { dialogs << call.id; });
        KLCloseCTIDialogBoxHook().set([this] { ++dialogCloses; });
        KLCTICloseMessageDialogsHook().set([this](int tag) { messageCloses << tag; });
        KLCTINewClientNoteHook().set([this](void *, const QString &client, const QString &contact) {
            notes << client + u'/' + contact;
            return true;
        });
        const auto realStop = KLStopActiveTimestampHook().get();
        KLStopActiveTimestampHook().set([this, realStop](void *owner) {
            stops << KLRunningEntry().ActiveProject_nr;
            return realStop ? realStop(owner) : false;
        });
    }
    void TearDown() override
    {
        // Hooks a test filled with its own locals go first.
        KLCTIDebugLogHook().set({});
        KLAddContactForCallHook().set({});
        KLAddContactAndCallProjectHook().set({});
        KLShowCTIMakeCallHook().set({});
        KLClearCTIState();
        KLShowCTIDialogBoxHook().set({});
        KLCloseCTIDialogBoxHook().set({});
        KLCTICloseMessageDialogsHook().set({});
        KLCTINewClientNoteHook().set({});
        if (settings)
            resetCtiSettings();
        KLSetCurrentUserHasCTI(false);
        if (config)
            config->ModuleActiveCTI = savedModule;
        RunningEntryTestBase::TearDown();
    }

    void resetCtiSettings()
    {
        TConfiguration &c = *settings;
        c.CTI_Line.clear();
        c.CTI_Phonenumber.clear();
        c.CTI_PredialZero = c.CTI_StripOwnCountryAndAreaCode = false;
        c.CTI_Incoming_Active = c.CTI_Incoming_ShowInfo = c.CTI_Incoming_PlaySound = false;
        c.CTI_Outgoing_Active = c.CTI_Outgoing_ShowInfo = c.CTI_Outgoing_PlaySound = false;
        c.CTI_Incoming_From = c.CTI_Incoming_Till = c.CTI_Outgoing_From = c.CTI_Outgoing_Till = 0;
        c.CTI_Incoming_ActionNumberFound = c.CTI_Incoming_ActionNumberNotFound = 0;
        c.CTI_Outgoing_ActionNumberFound = c.CTI_Outgoing_ActionNumberNotFound = 0;
        c.CTI_Incoming_AskBeforeAction = c.CTI_Outgoing_AskBeforeAction = false;
    }

    // Opens the scripted line on the script through InitCTI, the clock at `start`.
    ScriptedLine *play(const QString &script, const QDateTime &start = marchAt(9, 10, 0, 10))
    {
        at(start);
        m_start = start;
        const QString path = dir.filePath(QStringLiteral("script%1.txt").arg(++m_scripts));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(script.toUtf8());
        f.close();
        settings->CTI_Line = QStringLiteral("scripted:") + path;
        if (!InitCTI(nullptr, nullptr, settings->CTI_Line))
            return nullptr;
        auto *line = qobject_cast<ScriptedLine *>(CTILine());
        if (line)
            line->setOwnCodes(QStringLiteral("49"), QStringLiteral("0821"));
        return line;
    }
    // Moves the clock to ms after the start and delivers what fell due.
    void runTo(qint64 ms)
    {
        at(m_start.addMSecs(ms));
        if (auto *line = qobject_cast<ScriptedLine *>(CTILine()))
            line->pump();
    }
    // An incoming call from the number to the own number: begin, connected at
    // 1 s, ended at `endMs`.
    static QString incomingCall(int id, const QString &from, const QString &to, qint64 connectMs = 1000,
                                qint64 endMs = 5000)
    {
        return QStringLiteral("t=0 begin %1 in %2 %3\nt=%4 connected %1 in\nt=%5 end %1 in\n")
            .arg(id)
            .arg(from, to)
            .arg(connectMs)
            .arg(endMs);
    }
    int liveEntries(const QString &project)
    {
        return count(QStringLiteral("select count(*) from times where project_nr = :p and storniert is null"),
                     {{"p", project}});
    }
    int callLogRows() { return count(QStringLiteral("select count(*) from ctilog")); }
    QString logText(const QString &column)
    {
        return text(QStringLiteral("select %1 from ctilog").arg(column));
    }
    bool heard(TKLItemType type, TKLItemChangedState state, const QString &key, const QString &data = QString())
    {
        return broadcasts.contains(told(type, state, key) + (data.isEmpty() ? QString() : u'/' + data));
    }

    const QString kContact = testKey(700);
    const QString kContactPhone = QStringLiteral("0821 555-1234");
    const QString kCaller = QStringLiteral("+498215551234");
    const QString kOwn = QStringLiteral("+498214711");
    QTemporaryDir dir;
    bool savedModule = false;
    QList<int> dialogs;
    int dialogCloses = 0;
    QList<int> messageCloses;
    QStringList notes;
    QStringList stops;

private:
    QDateTime m_start;
    int m_scripts = 0;
};

} // namespace kl::test
