// The mail list's filters: what the source is asked for, the project number
// of a subject, and what the list keeps by text and automatic choice.
#include "maillistfilter.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(MailListFilter, SourceIsAskedByFlagStateAndDays)
{
    // A default filter leaves both optionals unset, so the source is asked for mails of either
    // state; a value of false would instead ask for the opposite state.
    TKLMailListFilter all;
    const TKLMailFilter none = KLMailSourceFilterOf(all);
    EXPECT_FALSE(none.flagged.has_value());
    EXPECT_FALSE(none.unseen.has_value());
    TKLMailListFilter chosen;
    // The two choices count in opposite directions: flagged 1 asks for flagged mails and 2 for
    // unflagged ones, while status 2 asks for unseen mails and 1 for seen ones.
    chosen.flagged = 1;
    chosen.status = 2;
    chosen.from = QDate(2024, 3, 1);
    chosen.till = QDate(2024, 3, 14);
    const TKLMailFilter asked = KLMailSourceFilterOf(chosen);
    EXPECT_EQ(asked.flagged, std::optional<bool>(true));
    EXPECT_EQ(asked.unseen, std::optional<bool>(true));
    EXPECT_EQ(asked.receivedFrom, QDate(2024, 3, 1));
    EXPECT_EQ(asked.receivedTill, QDate(2024, 3, 14));
    chosen.flagged = 2;
    chosen.status = 1;
    EXPECT_EQ(KLMailSourceFilterOf(chosen).flagged, std::optional<bool>(false));
    EXPECT_EQ(KLMailSourceFilterOf(chosen).unseen, std::optional<bool>(false));
}

TEST(MailListFilter, ProjectNumberOfTheSubject)
{
    // The number starts after "#" and ends at the next colon, so the colon of "AW:" before it does
    // not count and "2031-B" comes out whole. Without a colon or "]" the rest of the subject is
    // taken. Nothing is trimmed: "# : leer" gives one space, not an empty text.
    const struct {
        const char16_t *subject;
        const char16_t *number;
    } rows[] = {
        {u"#2031: Wartung", u"2031"},
        {u"AW: #2031-B: Wartung: Termin", u"2031-B"},
        {u"#2031 ohne Doppelpunkt", u"2031 ohne Doppelpunkt"},
        {u"[4711] Angebot", u"4711"},
        {u"[4711 offen", u"4711 offen"},
        {u"Termin morgen", u""},
        {u"# : leer", u" "},
    };
    for (const auto &row : rows)
        EXPECT_EQ(KLExtractProjectNumber(QString::fromUtf16(row.subject)), QString::fromUtf16(row.number))
            << QString::fromUtf16(row.subject).toStdString();
}

TEST(MailListFilter, ListKeepsByTextAndAutomaticChoice)
{
    const auto mail = [](const char *subject, const char *address) {
        TKLMailInfo m;
        m.subject = QString::fromUtf8(subject);
        m.senderAddress = QString::fromUtf8(address);
        return m;
    };
    const TKLMailInfo wartung = mail("#2031: Wartung", "anna@berg.example");
    const TKLMailInfo termin = mail("Termin morgen", "fremd@unbekannt.example");
    const auto contact = [](const QString &address) { return address == QStringLiteral("anna@berg.example"); };
    // The text may match anywhere in the subject: "w?rt*g" finds "Wartung" behind "#2031: ", with
    // "a" for "?" and "un" for "*". The automatic modes act like the choices 1 and 2 even while
    // automatic is 0. Text and automatic choice must both hold, so in the last row "Termin morgen"
    // passes the text but fails for want of a number.
    const struct {
        const char *name;
        QString text;
        int automatic;
        TKLOutlookAssignMode mode;
        bool wartungKept, terminKept;
    } rows[] = {
        {"all", {}, 0, klolamProject, true, true},
        {"text, any case", QStringLiteral("TERMIN"), 0, klolamProject, false, true},
        {"wildcards", QStringLiteral("w?rt*g"), 0, klolamProject, true, false},
        {"in contacts", {}, 1, klolamProject, true, false},
        {"project number", {}, 2, klolamProject, true, false},
        {"automatic client mode", {}, 0, klolamAutomaticClient, true, false},
        {"automatic project mode", {}, 0, klolamAutomaticProject, true, false},
        {"choice counts only in the project mode", {}, 1, klolamNone, true, true},
        {"text and automatic", QStringLiteral("Termin"), 0, klolamAutomaticProject, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TKLMailListFilter filter;
        filter.text = row.text;
        filter.automatic = row.automatic;
        filter.assignMode = row.mode;
        EXPECT_EQ(KLMailMatchesFilter(wartung, filter, contact), row.wartungKept);
        EXPECT_EQ(KLMailMatchesFilter(termin, filter, contact), row.terminKept);
    }
}
