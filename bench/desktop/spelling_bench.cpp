// One keystroke in a note of 100 pages, typed into the rich-text editor in
// the middle of the text and drawn: with live spelling (the German
// dictionary, every paragraph checked once beforehand) against the same
// editor without it. Keys alternate between a letter and Backspace, so the
// text stays the same; the goal is well under a frame (16 ms) per key.
#include "kl_hunspell.h"
#include "kl_spellhighlighter.h"

#include "kl_benchapp.h"

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

namespace {

constexpr int kPages = 100;
constexpr int kParagraphsPerPage = 8;

// About 540 words a page, a few of them misspelled.
QString hundredPages()
{
    const QString sentence = QStringLiteral(
        "Die Rechnung für die Arbeiten im März wurde mit freundlichen Grüßen an den Kunden geschickt, "
        "der Auftrag umfasst Planung, Umsetzung und Abnahme der neuen Anlage im Werk Süd. ");
    const QString typo = QStringLiteral("Bitte die Rechnnung prüfen und die Zahlng veranlassen. ");
    QStringList paragraphs;
    for (int i = 0; i < kPages * kParagraphsPerPage; ++i)
        paragraphs.append(sentence.repeated(2) + typo + sentence.repeated(2));
    return paragraphs.join(QLatin1Char('\n'));
}

kl::TKLHunSpell &germanChecker()
{
    static kl::TKLHunSpell checker;
    static const bool loaded = checker.LoadDictionary(QStringLiteral("de_DE"), checker.DefaultDictionaryFolder());
    Q_UNUSED(loaded);
    return checker;
}

void typeKeys(benchmark::State &state, bool liveSpelling)
{
    kl::bench::BenchApplication();
    QTextEdit edit;
    edit.resize(800, 1000);
    edit.setPlainText(hundredPages());
    std::unique_ptr<kl::TKLSpellHighlighter> highlighter;
    if (liveSpelling) {
        if (germanChecker().ActiveDictionaryCount() == 0) {
            state.SkipWithError("no German Hunspell dictionary");
            return;
        }
        highlighter = std::make_unique<kl::TKLSpellHighlighter>(edit.document(), &germanChecker());
        highlighter->SetActive(true);
    }
    QTextCursor cursor(edit.document()->findBlockByNumber(kPages * kParagraphsPerPage / 2));
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, 12);
    edit.setTextCursor(cursor);
    edit.show();
    QCoreApplication::processEvents();

    bool letter = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("x") : QString());
        QCoreApplication::sendEvent(&edit, &press);
        QCoreApplication::processEvents();
        letter = !letter;
    }
    state.SetLabel(liveSpelling ? "live spelling" : "no spelling");
}

void BM_Baseline_KeystrokeWithoutSpelling_100Pages(benchmark::State &state)
{
    typeKeys(state, false);
}
BENCHMARK(BM_Baseline_KeystrokeWithoutSpelling_100Pages)->Unit(benchmark::kMillisecond);

void BM_Keystroke_LiveSpelling_100Pages(benchmark::State &state)
{
    typeKeys(state, true);
}
BENCHMARK(BM_Keystroke_LiveSpelling_100Pages)->Unit(benchmark::kMillisecond);

} // namespace
