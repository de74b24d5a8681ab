// The rich-text report object: RTF loaded and other formats refused,
// delimited expressions replaced in body text and table cells (text from a
// data field: bare names only), and the laid-out text split into page parts.
#include "kl_reportrichtext.h"
#include "kl_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <random>

using namespace kl::report;

namespace {

// A small stand-in for the report's expressions: report variables hold
// expressions, and an expression is a variable or a sum of whole numbers.
// Anything else comes back in braces, so a test sees what was handed over.
class TestEvaluator {
public:
    // Total needs a second evaluation step to become 3, Zwei yields a value with a line end in it,
    // and Selbst yields a value that looks like a delimited expression again.
    QHash<QString, QString> variables{{QStringLiteral("Total"), QStringLiteral("1+2")},
                                      {QStringLiteral("Zwei"), QStringLiteral("'a\nb'")},
                                      {QStringLiteral("Selbst"), QStringLiteral("'[Selbst]'")}};
    // Holds the expressions as handed over, before trimming and in call order, so tests can check
    // the exact text between the delimiters.
    QStringList seen;

    QString operator()(const QString &expression)
    {
        seen.append(expression);
        return evaluate(expression.trimmed());
    }

    // Tries a variable name, then a quoted literal, then a sum. A variable is resolved by
    // recursion, Total to 1+2 to 3, so no variable may lead back to itself. A literal's content is
    // returned as it is, which is why Selbst gives [Selbst] and ends there.
    QString evaluate(const QString &expression) const
    {
        for (auto it = variables.begin(); it != variables.end(); ++it) {
            if (it.key().compare(expression, Qt::CaseInsensitive) == 0)
                return evaluate(it.value());
        }
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (expression.size() >= 2 && expression.startsWith(QLatin1Char('\'')) && expression.endsWith(QLatin1Char('\'')))
            return expression.mid(1, expression.size() - 2);
        // Anchored at both ends, so 1+2+4 gives 7 while text with blanks, names or other operators
        // falls through to the braces.
        static const QRegularExpression sum(QStringLiteral(R"(^\d+(\+\d+)*$)"));
        if (sum.match(expression).hasMatch()) {
            int total = 0;
            for (const QString &term : expression.split(QLatin1Char('+')))
                total += term.toInt();
            return QString::number(total);
        }
        // An empty expression comes back as {}, which makes it visible that the evaluator was
        // called for it.
        return QLatin1Char('{') + expression + QLatin1Char('}');
    }
};

// The paragraphs of the document, line breaks inside them kept as they are.
QString paragraphs(const QTextDocument &document)
{
    QStringList texts;
    // Reads the blocks directly because toPlainText turns a line separator into a newline, and a
    // break inside a paragraph would then look like a paragraph end.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts.join(QLatin1Char('\n'));
}

// Runs one replacement over plain text, where each newline starts a new paragraph, and returns the
// resulting paragraphs. The number of replacements goes to count if it is given.
QString replaced(const QString &text, const QString &delimiters, int *count = nullptr)
{
    QTextDocument document;
    document.setPlainText(text);
    TestEvaluator evaluator;
    const int n = KLReportRichTextReplace(document, delimiters, std::ref(evaluator));
    if (count)
        *count = n;
    return paragraphs(document);
}

// The lookup of the engine for data-field text: report variables (evaluated
// as the template defines them) and the fields of one data set.
TKLRichTextNameLookup testLookup()
{
    // An empty data set name asks for a report variable. False means the name is unknown, and
    // value is then left untouched.
    return [](const QString &dataSet, const QString &name, QString *value) {
        if (dataSet.isEmpty()) {
            TestEvaluator evaluator;
            // Without this check an unknown name would count as found, with the braced text of the
            // evaluator as its value.
            if (!evaluator.variables.contains(name))
                return false;
            *value = evaluator.evaluate(name);
            return true;
        }
        // The data set name matches in any case, the field name must match exactly.
        if (dataSet.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0 && name == QLatin1String("Name")) {
            *value = QStringLiteral("Müller");
            return true;
        }
        return false;
    };
}

// Wraps the body in a minimal RTF header with a 10 point font, as \fs counts half points. The
// closing brace is added here, so groups opened in the body must be closed there.
QByteArray rtf(const char *body)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + "}";
}

// ---- loading

TEST(ReportRichText, LoadReadsRtfFromBytesAndFromATextColumn)
{
    QTextDocument document;
    QString error;
    ASSERT_TRUE(KLReportRichTextLoad(document, rtf("{\\b Summe:} [Total]\\par Zweite Zeile"), &error)) << error.toStdString();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Summe: [Total]\nZweite Zeile"));
    // The first fragment is the group around Summe:, so this shows that character formats are read
    // and not just the text.
    EXPECT_TRUE(document.begin().begin().fragment().charFormat().font().bold());

    QTextDocument fromColumn;
    // Blanks before the opening brace are accepted, and the umlauts arrive as characters of the
    // string, not as RTF escapes.
    ASSERT_TRUE(KLReportRichTextLoadText(fromColumn, QStringLiteral("  {\\rtf1\\ansi Grüße an Müller}"), &error));
    EXPECT_EQ(fromColumn.toPlainText(), QStringLiteral("Grüße an Müller"));
}

TEST(ReportRichText, LoadRefusesRichViewAndOtherFormatsWithAnEmptyDocument)
{
    struct Case {
        const char *name;
        QByteArray data;
        bool ok;
        QString error;   // part of the message; empty: no error
    };
    // The binary case passes its length because the data begins with a zero byte, where a plain C
    // string would end. Empty and blank data are no error: they load as an empty document.
    const QList<Case> cases{
        {"text RVF", QByteArray("-8 1 0\r\n0 1 0 0 0 0 0\r\nSumme: [Total]\r\n"), false,
         QStringLiteral("RichView-Format (RVF)")},
        {"RVF after blanks", QByteArray("\r\n  -8 1 0\r\n"), false, QStringLiteral("RichView-Format (RVF)")},
        {"plain text", QByteArray("Summe: [Total]"), false, QStringLiteral("kein RTF-Text")},
        {"binary", QByteArray("\x00\x01\xff\xfe{\\rtf1 x}", 12), false, QStringLiteral("kein RTF-Text")},
        {"HTML", QByteArray("<html><body>x</body></html>"), false, QStringLiteral("kein RTF-Text")},
        {"empty", QByteArray(), true, QString()},
        {"blanks only", QByteArray(" \r\n\t "), true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // Old content is put in first, so the emptiness check proves that loading clears the
        // document, on a refusal as well as on empty input.
        document.setPlainText(QStringLiteral("vorher"));
        QString error;
        EXPECT_EQ(KLReportRichTextLoad(document, c.data, &error), c.ok);
        EXPECT_TRUE(document.isEmpty());
        if (c.error.isEmpty())
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.contains(c.error)) << error.toStdString();

        QTextDocument fromColumn;
        QString columnError;
        // Latin-1 turns each byte into one character, so the text variant gets the same content
        // and must give the same result and the same message.
        EXPECT_EQ(KLReportRichTextLoadText(fromColumn, QString::fromLatin1(c.data), &columnError), c.ok);
        EXPECT_EQ(columnError, error);
    }
}

TEST(ReportRichText, DamagedRtfGivesTheReadersReasonAndKeepsWhatWasRead)
{
    QTextDocument document;
    QString error;
    // Both the bold group and the outer group are left open. Unlike a refused format, this keeps
    // the text read before the damage.
    EXPECT_FALSE(KLReportRichTextLoad(document, QByteArray("{\\rtf1\\ansi Anfang\\par {\\b fett"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("Anfang"))) << document.toPlainText().toStdString();
}

// Random bytes after an RTF start and random bytes without one: a read ends,
// and either succeeds or fails saying why; what is not RTF leaves the document empty.
TEST(ReportRichText, RandomDataIsReadOrRefusedWithAReason)
{
    // The explicit length keeps the zero byte in the alphabet. The backslash is in it twice, so
    // control words and escapes come up more often.
    const QByteArray alphabet("{}\\\\rtf1 ab'9fparu-\x00\xff\n", 22);
    // The fixed seed makes a failing round repeatable; the trace below prints its data.
    std::mt19937 random(3412);
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int round = 0; round < 1000; ++round) {
        const bool rtfStart = coin(random) == 1;
        QByteArray data = rtfStart ? QByteArray("{\\rtf1") : QByteArray();
        for (int n = length(random); n > 0; --n)
            data += alphabet[pick(random)];
        SCOPED_TRACE(data.toStdString());
        QTextDocument document;
        QString error;
        const bool ok = KLReportRichTextLoad(document, data, &error);
        if (!ok) {
            EXPECT_FALSE(error.isEmpty());
        }
        // KLRtfIsRtf decides here and not rtfStart, since random bytes may form an RTF start by
        // themselves. For damaged RTF nothing is said about the document, because it may keep what
        // was read.
        if (!kl::KLRtfIsRtf(data) && !data.trimmed().isEmpty()) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(document.isEmpty());
        }
    }
}

// ---- replacing

TEST(ReportRichText, ReplacesTheDelimitedExpressionByItsValueInTheOpeningDelimitersFormat)
{
    QTextDocument document;
    // The bold group ends in the middle of the first expression: [Tot is bold, al] is not.
    ASSERT_TRUE(KLReportRichTextLoad(document, rtf("Summe: {\\b [Tot}al] Euro\\par [Total]")));
    TestEvaluator evaluator;
    // std::ref makes the call work on this evaluator and not on a copy, otherwise seen would stay
    // empty here.
    EXPECT_EQ(KLReportRichTextReplace(document, QStringLiteral("[,]"), std::ref(evaluator)), 2);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Summe: 3 Euro\n3"));
    // The name arrives whole although it was spread over two differently formatted fragments.
    EXPECT_EQ(evaluator.seen, (QStringList{QStringLiteral("Total"), QStringLiteral("Total")}));

    const QTextBlock first = document.begin();
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const bool bold = fragment.charFormat().font().bold();
        // Bold must hold for the 3 and for nothing else, so the value takes the format at [ and
        // the text around it stays plain.
        EXPECT_EQ(bold, fragment.text() == QLatin1String("3")) << fragment.text().toStdString();
    }
}

TEST(ReportRichText, TableCellsAreReplacedLikeBodyText)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    cursor.insertText(QStringLiteral("Vor der Tabelle [Total]"));
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("[Total]"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Betrag"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("[1+2+3] €"));

    QTextDocument document;
    // Going through RTF once means that the replacement works on a table built by the reader, as
    // in a loaded report.
    ASSERT_TRUE(KLReportRichTextLoad(document, kl::KLRtfWrite(source)));
    TestEvaluator evaluator;
    // One expression stands in the body and two in cells; the cell with Betrag has none.
    EXPECT_EQ(KLReportRichTextReplace(document, QStringLiteral("[,]"), std::ref(evaluator)), 3);

    QTextTable *loaded = nullptr;
    // The table pointer from above belongs to the source document, so the loaded table is found by
    // walking the blocks until one lies in a table.
    for (QTextBlock block = document.begin(); block.isValid() && !loaded; block = block.next())
        loaded = QTextCursor(block).currentTable();
    ASSERT_NE(loaded, nullptr);
    auto cellText = [&](int row, int column) {
        QTextCursor c = loaded->cellAt(row, column).firstCursorPosition();
        // Selects from the first to the last position inside the cell, so neighbouring cells do
        // not get into the text.
        c.setPosition(loaded->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return c.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("3"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("Betrag"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("6 €"));
    EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("Vor der Tabelle 3")));
}

// Odd delimiter settings and texts, each as (delimiters, text) → (text, count).
TEST(ReportRichText, OddDelimitersAndTextsAreHandledAsTheRulesSay)
{
    struct Case {
        const char *name;
        QString delimiters;
        QString text;
        QString expected;
        int count;
    };
    // A line break inside a paragraph, in contrast to a newline, which starts a new paragraph and
    // so ends the search for a closing delimiter.
    const QString sep(QChar::LineSeparator);
    // With " [, ]" the delimiters are blank-bracket on both sides: "a [Total ] b [Total]" loses
    // the blank before the first bracket and gives a3, while the second [ finds no blank-bracket
    // and stays. In "[[Total]]" the first [ opens and the first ] closes, so the expression is
    // [Total and one ] is left over. With "#,##" the search for ## starts behind the opening #, so
    // "#Total##" is replaced completely.
    const QList<Case> cases{
        {"plain", "[,]", "Summe: [Total]", "Summe: 3", 1},
        {"one part disables", "[", "Summe: [Total]", "Summe: [Total]", 0},
        {"no delimiters", "", "[Total]", "[Total]", 0},
        {"two empty parts", ",", "[Total],", "[Total],", 0},
        {"empty closing", "[,", "[Total]", "[Total]", 0},
        {"empty opening", ",]", "[Total]", "[Total]", 0},
        {"parts after the second are ignored", "[,],<,>", "[Total] <Total>", "3 <Total>", 1},
        {"blanks belong to the delimiters", " [, ]", "a [Total ] b [Total]", "a3 b [Total]", 1},
        {"semicolon is no separator", "[;]", "[Total]", "[Total]", 0},
        {"missing closing leaves the rest", "[,]", "[Total", "[Total", 0},
        {"missing closing after a replaced one", "[,]", "[Total] und [Total", "3 und [Total", 1},
        {"closing before opening", "[,]", "]Total[", "]Total[", 0},
        {"empty expression", "[,]", "a[]b", "a{}b", 1},
        {"first closing ends the expression", "[,]", "[[Total]]", "{[Total}]", 1},
        {"multi-character delimiters", "<%,%>", "x <%Total%> y <%1+2+4%>", "x 3 y 7", 2},
        {"doubled delimiters", "[[,]]", "[[Total]] [Total]", "3 [Total]", 1},
        {"same opening and closing", "#,#", "#Total# und #Total#", "3 und 3", 2},
        {"closing overlapping the opening", "#,##", "#Total##", "3", 1},
        {"German quotes", QStringLiteral("„,“"), QStringLiteral("„Total“ €"), QStringLiteral("3 €"), 1},
        {"umlauts around", "[,]", QStringLiteral("ü[Total]ß"), QStringLiteral("ü3ß"), 1},
        {"value with the delimiters is not evaluated again", "[,]", "[Selbst] [Total]", "[Selbst] 3", 2},
        {"value with a line end stays in its paragraph", "[,]", "x [Zwei] y", "x a" + sep + "b y", 1},
        {"expression stops at the paragraph end", "[,]", "[Total\n]", "[Total\n]", 0},
        {"each paragraph on its own", "[,]", "[Total\n[Total]", "[Total\n3", 1},
        {"expression over a line break", "[,]", "[To" + sep + "tal]", "{To" + sep + "tal}", 1},
        {"many in a row", "[,]", "[1][2][3][4][5]", "12345", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1, so a count that was not written cannot pass for 0.
        int count = -1;
        EXPECT_EQ(replaced(c.text, c.delimiters, &count), c.expected);
        EXPECT_EQ(count, c.count);
    }
}

TEST(ReportRichText, AnExpressionNeverSpansAPicture)
{
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild")), QImage(8, 8, QImage::Format_RGB32));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("[Tot"));
    QTextImageFormat image;
    image.setName(QStringLiteral("bild"));
    // A picture takes one character in the text, the object replacement character, so the text
    // before and after it is in the same paragraph.
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("al] [Total]"));
    TestEvaluator evaluator;
    // [Tot finds no closing delimiter before the picture and stays, but the search goes on behind
    // it and replaces [Total].
    EXPECT_EQ(KLReportRichTextReplace(document, QStringLiteral("[,]"), std::ref(evaluator)), 1);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("[Tot") + QChar::ObjectReplacementCharacter + QStringLiteral("al] 3"));
}

// Random texts over the delimiters' own characters: the replacement ends,
// hands over exactly the text between the delimiters, and with empty values
// leaves no opening delimiter followed by a closing one.
TEST(ReportRichText, RandomTextsOfDelimitersAreReplacedToTheEnd)
{
    // Holds both kinds of break: the newline ends a paragraph and with it an expression, the line
    // separator may lie inside one.
    const QString alphabet = QStringLiteral("[]x,\n") + QChar::LineSeparator;
    std::mt19937 random(34);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        SCOPED_TRACE(text.toStdString());

        QTextDocument unchanged;
        unchanged.setPlainText(text);
        const QString plain = paragraphs(unchanged);
        // The callback returns the expression with its delimiters, so the document must come out
        // unchanged. A range off by one character would show, and scanning the inserted value
        // again would find more spans than the text has.
        const int found = KLReportRichTextReplace(unchanged, QStringLiteral("[,]"), [](const QString &expression) -> QString {
            EXPECT_FALSE(expression.contains(QLatin1Char(']')));
            EXPECT_FALSE(expression.contains(QChar::ParagraphSeparator));
            return QLatin1Char('[') + expression + QLatin1Char(']');
        });
        EXPECT_EQ(paragraphs(unchanged), plain);
        // States the rule independently of the replacement: from a [ to the next ] in the same
        // paragraph, with further [ allowed in between. "[[x]]" therefore counts as one span.
        static const QRegularExpression span(QStringLiteral(R"(\[[^\]\n]*\])"));
        int spans = 0;
        for (auto it = span.globalMatch(plain); it.hasNext(); it.next())
            ++spans;
        EXPECT_EQ(found, spans);

        QTextDocument emptied;
        emptied.setPlainText(text);
        // Removing a span cannot create a new one: a [ to the left of it would have been taken as
        // the opening itself.
        KLReportRichTextReplace(emptied, QStringLiteral("[,]"), [](const QString &) { return QString(); });
        for (const QString &paragraph : paragraphs(emptied).split(QLatin1Char('\n'))) {
            const qsizetype open = paragraph.indexOf(QLatin1Char('['));
            EXPECT_TRUE(open < 0 || paragraph.indexOf(QLatin1Char(']'), open) < 0) << paragraph.toStdString();
        }
    }
}

// ---- the ruling on data-field text

TEST(ReportRichText, DataFieldTextReplacesOnlyBareNamesOfVariablesAndFields)
{
    struct Case {
        const char *name;
        QString text;
        QString expected;
        int count;
    };
    // Spans that are not bare names keep their delimiters and are not counted, so the mixed case
    // has three spans but a count of 2. A field needs the form <DataSet."Field">; without the
    // angle brackets it stays as text.
    const QList<Case> cases{
        {"variable", "Summe: [Total]", "Summe: 3", 1},
        {"variable in angle brackets", "[<Total>]", "3", 1},
        {"blanks around", "[ Total ]", "3", 1},
        {"field", QStringLiteral("Kunde: [<Kunden.\"Name\">]"), QStringLiteral("Kunde: Müller"), 1},
        {"expression stays", "[1+2]", "[1+2]", 0},
        {"arithmetic on a variable stays", "[Total * 2]", "[Total * 2]", 0},
        {"function call stays", "[UpperCase(Total)]", "[UpperCase(Total)]", 0},
        {"object property stays", "[Memo1.Text]", "[Memo1.Text]", 0},
        {"literal stays", "['Text']", "['Text']", 0},
        {"unknown variable stays", "[Unbekannt]", "[Unbekannt]", 0},
        {"unknown field stays", "[<Kunden.\"Fehlt\">]", "[<Kunden.\"Fehlt\">]", 0},
        {"field without angle brackets stays", "[Kunden.\"Name\"]", "[Kunden.\"Name\"]", 0},
        {"mixed", "[Total] und [1+2] und [Total]", "3 und [1+2] und 3", 2},
        {"missing closing", "[Total] [Total", "3 [Total", 1},
        {"one delimiter part", "[Total]", "[Total]", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        document.setPlainText(c.text);
        // This case is picked by its name, so renaming it in the table would silently run it with
        // both delimiters.
        const QString delimiters = QLatin1String(c.name) == QLatin1String("one delimiter part")
                                       ? QStringLiteral("[")
                                       : QStringLiteral("[,]");
        EXPECT_EQ(KLReportRichTextReplaceNames(document, delimiters, testLookup()), c.count);
        EXPECT_EQ(document.toPlainText(), c.expected);
    }
}

TEST(ReportRichText, DataFieldRtfFromATableCellIsReplacedByNameOnly)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextTable *table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("[Total]"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("[1+2]"));
    QTextDocument document;
    ASSERT_TRUE(KLReportRichTextLoadText(document, kl::KLRtfWriteString(source)));
    EXPECT_EQ(KLReportRichTextReplaceNames(document, QStringLiteral("[,]"), testLookup()), 1);
    // The source has no 3 in it, so this digit can only come from the value of Total.
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("3")));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("[1+2]")));
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("[Total]")));
}

// ---- splitting into page parts

struct Span {
    double top;
    double bottom;
};

// Every line of the document in document pixels.
QList<Span> lineSpans(QTextDocument &document)
{
    QList<Span> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The y of a line counts from its block, so the top of the block is added. Asking the
        // document layout first also makes sure that the lines exist before they are counted.
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines.append({top + line.y(), top + line.y() + line.height()});
        }
    }
    return lines;
}

// The parts follow each other from 0 to the document's end, none is higher
// than its space, and every line lies in exactly one of them.
void expectSoundParts(QTextDocument &document, const QList<TKLRichTextPart> &parts, double firstSpace,
                      double pageSpace)
{
    // A fatal check in a helper leaves just the helper; the calling test goes on.
    ASSERT_FALSE(parts.isEmpty());
    double top = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The top must equal the sum of the heights before it, which rules out gaps and overlaps
        // in one comparison.
        EXPECT_DOUBLE_EQ(parts[i].top, top) << "part " << i;
        EXPECT_LE(parts[i].height, i == 0 ? firstSpace : pageSpace) << "part " << i;
        top += parts[i].height;
    }
    EXPECT_DOUBLE_EQ(top, document.documentLayout()->documentSize().height());
    for (const Span &line : lineSpans(document)) {
        int holding = 0;
        for (const TKLRichTextPart &part : parts) {
            // The small tolerance absorbs rounding, as the bounds of a part are sums of floating
            // point heights.
            if (line.top >= part.top - 1e-6 && line.bottom <= part.top + part.height + 1e-6)
                ++holding;
        }
        // A count of 0 means that a split runs through the line and would print it in two halves.
        EXPECT_EQ(holding, 1) << "line " << line.top << ".." << line.bottom;
    }
}

void fillParagraphs(QTextDocument &document, int count)
{
    QTextCursor cursor(&document);
    for (int n = 1; n <= count; ++n) {
        // A new document already has one empty block. Inserting another before the first text
        // would leave an empty paragraph at the top.
        if (n > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Absatz %1").arg(n));
    }
}

TEST(ReportRichText, ADocumentThatFitsIsOnePartOfExactlyItsHeight)
{
    QTextDocument document;
    ASSERT_TRUE(KLReportRichTextLoad(document, rtf("Erste Zeile\\par Zweite Zeile\\par {\\fs40 Dritte}")));
    // The numbers are the text width, the space left for the first part and the space for each
    // later part.
    const QList<TKLRichTextPart> parts = KLReportRichTextParts(document, 400, 500, 1000);
    ASSERT_EQ(parts.size(), 1);
    const QTextBlock last = document.lastBlock();
    // Measured after the split, because that call sets the width and the margin checked below, and
    // both affect the layout.
    const double bottom = document.documentLayout()->blockBoundingRect(last).bottom();
    EXPECT_EQ(parts[0], (TKLRichTextPart{0, bottom}));
    EXPECT_GT(bottom, 3 * 13.0);   // three lines of 10 pt at 96 dpi at least
    EXPECT_LT(bottom, 500);
    EXPECT_DOUBLE_EQ(document.textWidth(), 400);
    EXPECT_DOUBLE_EQ(document.documentMargin(), 0);   // the object's rectangle holds the text itself
}

TEST(ReportRichText, AThreePageDocumentSplitsWithEveryParagraphInOnePartInOrder)
{
    QTextDocument document;
    fillParagraphs(document, 150);
    const QList<TKLRichTextPart> parts = KLReportRichTextParts(document, 600, 1000, 1000);
    // Three pages of 1000 fit 150 lines if a line is more than about 13.3 and less than about 20
    // pixels high, so this relies on the default font.
    ASSERT_EQ(parts.size(), 3);
    expectSoundParts(document, parts, 1000, 1000);

    QStringList order;
    for (const TKLRichTextPart &part : parts) {
        // Goes through the parts first and the blocks second, so order shows the print sequence. A
        // paragraph cut by a split would be missing from it, one in two parts would appear twice.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QRectF rect = document.documentLayout()->blockBoundingRect(block);
            if (rect.top() >= part.top && rect.bottom() <= part.top + part.height + 1e-6)
                order.append(block.text());
        }
    }
    ASSERT_EQ(order.size(), 150);
    for (int n = 1; n <= 150; ++n)
        EXPECT_EQ(order[n - 1], QStringLiteral("Absatz %1").arg(n));
    // The 30 pixels allow for the space left where the next line no longer fits.
    EXPECT_GT(parts[0].height, 1000 - 30);   // a page is filled up to the last line that fits
}

TEST(ReportRichText, SplitsFallBetweenLinesOfLongParagraphsAndTableRows)
{
    struct Case {
        const char *name;
        double firstSpace;
        double pageSpace;
    };
    // The small pages have room for just a few lines, so nearly every split has to be found inside
    // the long paragraph or the table.
    const QList<Case> cases{{"first part short", 123.4, 400}, {"equal pages", 400, 400}, {"small pages", 55, 60}};

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Ein langer Absatz. ").repeated(120));
    QTextTable *table = cursor.insertTable(20, 2);
    for (int row = 0; row < 20; ++row) {
        table->cellAt(row, 0).firstCursorPosition().insertText(QStringLiteral("Zeile %1").arg(row + 1));
        // Line separators give three lines within one paragraph. The cell beside it has a single
        // line, so a split has to suit columns with different line positions.
        table->cellAt(row, 1).firstCursorPosition().insertText(QStringLiteral("Eins\nZwei\nDrei").replace(
            QLatin1Char('\n'), QChar::LineSeparator));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same document is split again for each case, so one split must not leave anything
        // behind that changes the next.
        const QList<TKLRichTextPart> parts = KLReportRichTextParts(document, 300, c.firstSpace, c.pageSpace);
        EXPECT_GT(parts.size(), 2);
        expectSoundParts(document, parts, c.firstSpace, c.pageSpace);
    }
}

TEST(ReportRichText, WhatCannotBePlacedMovesOnOrIsCutAtThePage)
{
    QTextDocument document;
    fillParagraphs(document, 10);
    // One paragraph fills one line at this width, so its height serves as the unit for the spaces
    // below.
    const double lineHeight = document.documentLayout()->blockBoundingRect(document.begin()).height();

    // Not even the first line fits: the first part stays empty.
    QList<TKLRichTextPart> parts = KLReportRichTextParts(document, 300, 5, 1000);
    ASSERT_EQ(parts.size(), 2);
    // The empty part stands for the first page, so the caller knows to go on to the next one; the
    // second part starts at 0 again.
    EXPECT_EQ(parts[0], (TKLRichTextPart{0, 0}));
    EXPECT_DOUBLE_EQ(parts[1].top, 0);
    EXPECT_NEAR(parts[1].height, 10 * lineHeight, 1.0);

    // No room on later pages: the rest goes into one part, no endless split.
    parts = KLReportRichTextParts(document, 300, 3.5 * lineHeight, 0);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_NEAR(parts[0].height, 3 * lineHeight, 0.01);
    EXPECT_DOUBLE_EQ(parts[0].height + parts[1].height, document.documentLayout()->documentSize().height());

    // A picture higher than a page is cut at the page height.
    QTextDocument tall;
    tall.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("hoch")), QImage(10, 10, QImage::Format_RGB32));
    QTextCursor cursor(&tall);
    QTextImageFormat image;
    image.setName(QStringLiteral("hoch"));
    image.setWidth(50);
    image.setHeight(2500);
    cursor.insertImage(image);
    // The picture does not fit into the first 100 pixels, so it moves to the next page. There it
    // is higher than the full 1000 and is cut: 0 to 1000, 1000 to 2000, then the rest.
    parts = KLReportRichTextParts(tall, 300, 100, 1000);
    ASSERT_GE(parts.size(), 3);
    EXPECT_EQ(parts[0], (TKLRichTextPart{0, 0}));
    EXPECT_EQ(parts[1], (TKLRichTextPart{0, 1000}));
    EXPECT_EQ(parts[2], (TKLRichTextPart{1000, 1000}));
    // The last part must end at the document's height, so nothing of the picture is lost by
    // cutting.
    EXPECT_DOUBLE_EQ(parts.last().top + parts.last().height, tall.documentLayout()->documentSize().height());
}

} // namespace
