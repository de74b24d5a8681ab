// Setting an absence on several day rows of the day-totals list: the
// overwrite question, a "no" skipping the row, holidays never changed, and the
// day totals recalculated with the new absence.
#include "../stamps/wtstamps_fixture.h"

#include "wtstampsui.h"
#include "wttotalscommands.h"

#include "wtabsences.h"

#include <QStringList>

namespace kl::test {
namespace {

const QString kUrlaub = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
const QString kFeiertag = QStringLiteral("{66E368F4-416A-4996-86DA-DBF5831E71AB}");

class WTTotalsAbsenceDb : public WTStampsDb {
protected:
    // The port answers the questions from the list (then no) and records them.
    TWTStampsUi scripted()
    {
        TWTStampsUi ui = WTStampsUi();
        ui.askYesNo = [this](QWidget *, const QString &text, const QString &caption, const QString &,
                             const QString &) {
            asked << caption + QStringLiteral(": ") + text;
            return !answers.isEmpty() && answers.takeFirst();
        };
        return ui;
    }

    // 02. and 03.03. vacation, 04.03. none, 05.03. the holiday type.
    std::vector<TWTAbsenceRowRef> prepareRows()
    {
        std::vector<TWTAbsenceRowRef> rows;
        const QString types[] = {kUrlaub, kUrlaub, QString(), kFeiertag};
        for (int i = 0; i < 4; ++i) {
            const TDateTime day = wtAt(3, 2 + i);
            if (!types[i].isEmpty()) {
                EXPECT_FALSE(SetAbsenceDay(kE, types[i], QString(), day).isEmpty()) << i;
            }
            rows.push_back({kE, day, types[i]});
        }
        return rows;
    }

    QList<bool> answers;
    QStringList asked;
};

TEST_F(WTTotalsAbsenceDb, OverwriteQuestionHolidayAndAnswers)
{
    struct Case {
        const char *name;
        QList<bool> answers;
        int questions;
        QString expected[4];   // absence of 02. to 05.03. afterwards
    };
    const Case cases[] = {
        // One yes covers every later row with the same old type.
        {"yes", {true}, 1, {kAbsenceKrank, kAbsenceKrank, kAbsenceKrank, kFeiertag}},
        // A no skips that row and asks again for the next one.
        {"no", {false, false}, 2, {kUrlaub, kUrlaub, kAbsenceKrank, kFeiertag}},
    };
    for (const Case &c : cases) {
        const std::vector<TWTAbsenceRowRef> rows = prepareRows();
        answers = c.answers;
        asked.clear();
        TWTAbsenceResult result;
        {
            ScopedWTStampsUi port(scripted());
            result = WTTotalsSetAbsence(nullptr, rows, kAbsenceKrank);
        }
        ASSERT_EQ(asked.size(), c.questions) << c.name << ": " << asked.join(u'|').toStdString();
        EXPECT_EQ(asked.first(),
                  QStringLiteral("Abwesenheit überschreiben: Für den 02.03.2026 ist bereits die Abwesenheit \"Urlaub\" "
                                 "gesetzt.\r\n\r\nWollen Sie diese wirklich mit \"Krank\" überschreiben?"))
            << c.name;
        int changed = 0;
        for (int i = 0; i < 4; ++i) {
            const TDateTime day = wtAt(3, 2 + i);
            EXPECT_EQ(GetAbsenceTypeAt(kE, day).toUpper(), c.expected[i].toUpper()) << c.name << " day " << i;
            if (c.expected[i] == kAbsenceKrank) {
                ++changed;
                // The day total was recalculated with the new absence.
                EXPECT_EQ(total(day).absencetype.toUpper(), kAbsenceKrank.toUpper()) << c.name << " day " << i;
            }
        }
        EXPECT_EQ(result.changed, changed) << c.name;
        // Back to the start for the next case.
        for (int i = 0; i < 3; ++i)
            SetAbsenceDay(kE, QString(), QString(), wtAt(3, 2 + i));
    }
}

} // namespace
} // namespace kl::test
