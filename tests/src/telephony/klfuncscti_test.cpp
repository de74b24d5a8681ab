// The telephony rules that need no database: the monitoring window of a
// direction, the own-number match and the numbers of a call.
#include "klfuncscti.h"

#include "configuration.h"
#include "kl_clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// Checks the telephony rules as plain functions, with settings in memory and a pinned clock in
// place of a database and a real line. SetUp creates the configuration and brings its telephony
// settings to a neutral state. A test then changes single settings through `c`, builds a call with
// call(), sets the time with at() where a window is involved, and compares the answers. The
// configuration and the telephony state are shared with the code under test, so TearDown clears
// both for the next test.
class TelephonyRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigurationCreate();
        c = KLConfiguration();
        ASSERT_NE(c, nullptr);
        // Neutral start: no own number, both directions active and no window bounds, so a test
        // sees only the effect of what it sets itself.
        c->CTI_Phonenumber.clear();
        c->CTI_Incoming_Active = c->CTI_Outgoing_Active = true;
        c->CTI_Incoming_From = c->CTI_Incoming_Till = c->CTI_Outgoing_From = c->CTI_Outgoing_Till = 0;
    }
    void TearDown() override
    {
        KLClearCTIState();
        KLConfigurationFree();
    }
    // The own number goes where the direction puts it: the called address of an incoming call, the
    // caller address of an outgoing one. The other party is the remote address both times.
    static TelephonyCall call(TTelephonyCallDirection direction, const QString &own, const QString &other)
    {
        TelephonyCall result;
        result.id = 1;
        result.direction = direction;
        result.state = tcsConnected;
        result.remoteAddress = other;
        (direction == tcdIncoming ? result.calledAddress : result.callerAddress) = own;
        return result;
    }
    // Local time, because the window bounds are plain times of day without a zone. The date stays
    // fixed.
    void at(int h, int m, int s)
    {
        clock->set(QDateTime(QDate(2026, 6, 10), QTime(h, m, s), QTimeZone::systemTimeZone()));
    }

    TConfiguration *c = nullptr;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(QDateTime::currentDateTimeUtc());
    // Declared after `clock`, since members are initialized in declaration order and this one
    // takes the pointer.
    ScopedClock scoped{clock};
};

TEST_F(TelephonyRulesTest, TheMonitoringWindowOfADirection)
{
    struct Case {
        bool incoming;
        bool active;
        TDateTime from, till;
        int h, m, s;
        bool monitored;
    };
    const TDateTime eight = EncodeTime(8, 0, 0), six = EncodeTime(18, 0, 0);
    const Case cases[] = {
        {true, true, eight, six, 7, 59, 59, false},
        {true, true, eight, six, 8, 0, 0, true},     // both bounds belong to the window
        {true, true, eight, six, 12, 0, 0, true},
        {true, true, eight, six, 18, 0, 0, true},
        {true, true, eight, six, 18, 0, 30, false},
        {true, true, 0, 0, 3, 0, 0, true},           // no bounds
        {true, true, 0, six, 3, 0, 0, true},         // only an upper bound
        {true, true, eight, 0, 23, 30, 0, true},     // only a lower bound
        {true, false, 0, 0, 12, 0, 0, false},        // not monitored at all
        {false, true, eight, six, 7, 0, 0, false},   // the outgoing window
        {false, false, 0, 0, 12, 0, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << (k.incoming ? "in " : "out ") << k.h << ':' << k.m << ':' << k.s);
        // Each row starts neutral again. The direction not under test stays active and unbounded,
        // so the outgoing row at 7:00 (window 8:00 to 18:00) would fail if the incoming window
        // were read by mistake.
        c->CTI_Incoming_Active = c->CTI_Outgoing_Active = true;
        c->CTI_Incoming_From = c->CTI_Incoming_Till = c->CTI_Outgoing_From = c->CTI_Outgoing_Till = 0;
        (k.incoming ? c->CTI_Incoming_Active : c->CTI_Outgoing_Active) = k.active;
        (k.incoming ? c->CTI_Incoming_From : c->CTI_Outgoing_From) = k.from;
        (k.incoming ? c->CTI_Incoming_Till : c->CTI_Outgoing_Till) = k.till;
        at(k.h, k.m, k.s);
        // Neither an own number nor a setting is given, so the number match cannot decide the
        // result.
        EXPECT_EQ(CTICallIsMonitored(call(k.incoming ? tcdIncoming : tcdOutgoing, QString(), QStringLiteral("0821"))),
                  k.monitored);
    }
}

TEST_F(TelephonyRulesTest, TheOwnNumberMatch)
{
    struct Case {
        const char *setting;
        const char *own;
        bool matches;
    };
    // The match runs one way only: "4711" is found in "+498214711", but "+49 821 4711" is not
    // found in the shorter "4711".
    const Case cases[] = {
        {"4711", "+498214711", true},    // the setting lies in the own number
        {"4711", "+498214712", false},
        {"0821 4711", "0821-4711", true}, // both normalized
        {"+49 821 4711", "4711", false},
        {"", "+498214712", true},        // no setting: every number
        {"4711", "", true},              // the line names no own number
    };
    at(12, 0, 0);
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.setting << " / " << k.own);
        c->CTI_Phonenumber = QString::fromUtf8(k.setting);
        const TelephonyCall incoming = call(tcdIncoming, QString::fromUtf8(k.own), QStringLiteral("0821555"));
        EXPECT_EQ(CTIOwnNumberMatches(incoming), k.matches);
        // Active and without bounds, so the number match alone decides whether the call is
        // monitored.
        EXPECT_EQ(CTICallIsMonitored(incoming), k.matches);
    }
}

TEST_F(TelephonyRulesTest, TheNumbersOfACall)
{
    c->CTI_Phonenumber = QStringLiteral("4711");
    // The international prefix 00 becomes +, so 00498214711 is expected as +498214711.
    TelephonyCall in = call(tcdIncoming, QStringLiteral("00498214711"), QStringLiteral("0049821555"));
    EXPECT_EQ(GetCallNumbers(in).own, QStringLiteral("+498214711"));
    EXPECT_EQ(GetCallNumbers(in).other, QStringLiteral("+49821555"));
    // Without addresses the notes the call began with count.
    TelephonyCall noted = call(tcdIncoming, QString(), QString());
    // Numbers from the notes come back as written, with their blanks.
    noted.notes.insert(QStringLiteral("CalledID"), QStringLiteral("0821 4711"));
    noted.notes.insert(QStringLiteral("RemoteID"), QStringLiteral("0171 2"));
    EXPECT_EQ(GetCallNumbers(noted).own, QStringLiteral("0821 4711"));
    EXPECT_EQ(GetCallNumbers(noted).other, QStringLiteral("0171 2"));
    // An outgoing call without own number takes the setting.
    EXPECT_EQ(GetCallNumbers(call(tcdOutgoing, QString(), QStringLiteral("0821"))).own, QStringLiteral("4711"));
    EXPECT_EQ(GetCallDirectionText(in), QStringLiteral("Eingehender Anruf"));
    // An idle call has no state text, while a connected one shows its direction.
    in.state = tcsIdle;
    EXPECT_EQ(GetCallStateText(in), QString());
    EXPECT_EQ(GetCallStateText(call(tcdOutgoing, QString(), QString())), QStringLiteral("Ausgehender Anruf"));
    // Releasing the line monitors nothing.
    KLCTIState().releasing = true;
    EXPECT_FALSE(CTICallIsMonitored(call(tcdIncoming, QString(), QStringLiteral("0821"))));
    KLCTIState().releasing = false;
}

} // namespace
