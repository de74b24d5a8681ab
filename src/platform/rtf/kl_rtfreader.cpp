/*
 * Turns RTF bytes into edits at a text cursor in one forward pass. The main loop splits the input
 * into braces, control words, escaped bytes and plain bytes, and a stack of groups holds the
 * formatting and the destination that decides where text goes. Text waits in two buffers: raw
 * bytes until their code page is settled, decoded text until the format changes. Bytes must
 * therefore be flushed before the state changes, and text before the cursor moves. The first
 * damage ends the loop, and what was read by then stays in the document.
 */
#include "kl_rtf.h"
#include "kl_rtfpicture.h"

#include "kl_codepage.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace kl {

namespace {

// Character properties as the RTF text sets them; colours are indexes into
// the colour table (0 is "automatic").
struct CharProps {
    // No \f seen since the start or the last \plain; fontNow() then takes the font of \deff.
    int font = -1;
    // 24 half points are 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0;
    int background = 0;
};

// Paragraph properties in twips. 1440 twips are an inch and the document counts 96 pixels per
// inch, so 15 twips make one pixel. \pard resets them all, inTable included: what follows is in a
// table again once \intbl or a \cell comes.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;    // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    bool inTable = false;
};

// Where the text of a group goes. A nested group starts with its parent's destination and can
// change it for itself without touching the parent.
enum class Dest : quint8 {
    Text,         // document text
    Skip,         // a destination whose content is no text
    FontTable,
    ColorTable,
    Picture,
    FieldInst,    // the instruction of a field (HYPERLINK "...")
    ShapeInst,    // a shape: only its picture counts
};

// The state of one brace level. Opening a group copies the parent's state and closing it drops the
// copy, which is how formatting set inside braces ends with them.
struct Group {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    int unicodeSkip = 1;
    int field = -1;       // index of the field this group belongs to
    QString href;         // link target of a field result
    bool star = false;    // "\*" seen: an unknown destination is skipped
};

struct Font {
    QString name;
    int codePage = 0;   // 0: the document's code page
};

// The picture being read. A goal size of 0 means none was given, and the pixel size of the file is
// used instead; the scales are percentages.
struct Picture {
    QByteArray data;
    int nibble = -1;   // pending high half of a hex byte
    bool png = false;
    bool jpeg = false;
    bool other = false;
    int goalWidth = 0;   // twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// Fonts whose codes are pictures of their own rather than letters of a code
// page. A list's marker often stands in one of them: Word and LibreOffice
// write the bullet in Symbol (\'b7, or \u61623 for U+F0B7: the font's code
// 0xB7 as Word puts a symbol font's codes into Unicode), Word's square in
// Wingdings. (LibreOffice's own OpenSymbol holds Unicode characters: its
// default bullet comes as \u8226, which needs nothing of this.)
enum class SymbolFont : quint8 { None, Symbol, Wingdings };

SymbolFont symbolFontNamed(const QString &name)
{
    // The whole name must match, apart from case and outer spaces: "Wingdings 2" gives None, and
    // its codes read as ordinary code-page bytes.
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolFont::Symbol;
    if (n.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return SymbolFont::Wingdings;
    return SymbolFont::None;
}

// The Unicode character of a symbol font's code where lists use it as their
// marker; 0 for every other code (it reads as before).
char16_t symbolFontChar(SymbolFont font, uint code)
{
    if (font == SymbolFont::Symbol && code == 0xB7)
        return 0x2022;   // •
    if (font == SymbolFont::Wingdings && code == 0xA7)
        return 0x25AA;   // ▪
    return 0;
}

// Destinations whose text is not part of the document, even without "\*".
bool isSkippedDestination(QByteArrayView word)
{
    // The group nonshppict repeats the picture of shppict for older readers; without its entry
    // here a picture could appear twice.
    static const QByteArrayView words[] = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "xe", "tc", "txe",
        "rxe", "private", "objdata", "nonshppict", "shprslt", "filetbl", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "themedata", "colorschememapping", "datastore",
        "latentstyles", "generator", "xmlnstbl", "pgdsctbl", "template", "bkmkstart", "bkmkend"};
    for (QByteArrayView w : words)
        if (w == word)
            return true;
    return false;
}

// Windows code page of an RTF font character set; 0 for "the document's".
int codePageOfCharset(int charset)
{
    // A number returned here still has to be known to codecName(); decoderFor() reports one that
    // is not, and the read stops there as at any unknown code page.
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    default: return 0;   // default (1), symbol (2) and the rest read as the document
    }
}

QByteArray codecName(int codePage)
{
    // An empty name tells decoderFor() that the code page is unknown. The range below covers its
    // pages by number: 1251 becomes "windows-1251".
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return "windows-" + QByteArray::number(codePage);
        return {};
    }
}

// A field instruction's target: HYPERLINK "url" [\l "mark"] or HYPERLINK url.
QString hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    // Works in two steps: first the instruction is split into arguments, then switches and target
    // are told apart. Whether an argument stood in quotes is kept, because a quoted text that
    // begins with a backslash is a value and no switch.
    QStringList args;
    QList<bool> quoted;
    const int n = int(text.size());
    // Behind the nine letters of HYPERLINK.
    int i = 9;
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString arg;
        quoted.append(text[i] == u'"');
        if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"') {
                // Inside quotes a backslash takes the next character literally: a\\b gives a\b,
                // and \" does not end the argument.
                if (text[i] == u'\\' && i + 1 < n)
                    ++i;
                arg += text[i++];
            }
            // Steps over the closing quote. Without one, i becomes n + 1, which the loop
            // conditions take as the end just the same.
            ++i;
        } else {
            while (i < n && !text[i].isSpace())
                arg += text[i++];
        }
        args.append(arg);
    }
    QString url;
    // HYPERLINK "a.htm" \l "top" gives a.htm#top; with \l "top" alone the result is #top, a place
    // within the document.
    for (int k = 0; k < args.size(); ++k) {
        if (!quoted[k] && args[k] == QLatin1String("\\l") && k + 1 < args.size())
            url += u'#' + args[++k];
        else if (!quoted[k] && args[k].startsWith(u'\\'))
            ++k;   // other switches and their argument
        else if (url.isEmpty())
            url = args[k];
    }
    return url.trimmed();
}

// Reads one RTF text at the cursor. An object serves for a single run, since nothing resets its
// state, and it holds references to the input, the cursor and the callback, which must outlive it.
class Reader {
public:
    Reader(const QByteArray &rtf, QTextCursor &cursor, bool utf8, const TKLRtfProgress &progress)
        : in_(rtf), cursor_(cursor), utf8_(utf8), progress_(progress)
    {
    }

    bool run(QString *warning);

private:
    void report(int percent);
    // input
    const QByteArray &in_;
    qsizetype pos_ = 0;

    QTextCursor &cursor_;
    const bool utf8_;   // bytes above 127 are UTF-8 text, not code-page bytes
    const TKLRtfProgress &progress_;
    int reported_ = -1;         // the percentage told last
    // The bottom entry stands for the text outside the document's group. run() adds it first and
    // closeGroup() leaves it, so top() has an entry to return throughout the run.
    QList<Group> stack_;
    QString damage_;            // why the read stopped
    QStringList notes_;         // what was left out without stopping

    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    QHash<int, Font> fonts_;
    // Indexed by the parameter of \cf and \cb. An entry without components is an invalid colour
    // and stands for "automatic".
    QList<QColor> colors_;
    bool colorPending_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;
    int fontEntry_ = -1;        // the font table entry being read

    QByteArray bytes_;          // text bytes waiting for their code page
    int bytesCodePage_ = 1252;
    SymbolFont bytesSymbolFont_ = SymbolFont::None;
    QString text_;              // decoded text waiting for insertion
    QTextCharFormat textFormat_;
    // Set when the character state may have changed. The format is rebuilt when the next text
    // arrives, so several control words in a row cost one rebuild.
    bool formatDirty_ = true;
    int skipChars_ = 0;         // characters after "\uN" that stand in for it

    struct Field {
        QString instruction;
    };
    // Groups refer to a field by its index here. The instruction and the result of a field are
    // sibling groups, so what the first collects has to outlive its group.
    QList<Field> fields_;
    std::unique_ptr<Picture> picture_;
    // The stack size at the \pict word. Digits in a group nested inside the picture's group stand
    // deeper and are not taken for picture data.
    int pictureDepth_ = 0;

    // tables
    QTextTable *table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    // The table's size as the reader made it: asking the table itself
    // rebuilds its cell grid after every change, which costs a pass over all
    // its cells. Rows are added in growing batches (each as many as the table
    // has), so a table of n rows is rebuilt about log n times, not n times;
    // the rows never reached go again when the table ends.
    int tableRows_ = 0;
    int tableColumns_ = 0;
    bool rowBorders_ = false;   // the row being defined gives its cells borders
    int rowsUsed_ = 0;
    // True while the cursor stands in a cell being filled. Between a \cell and the next content it
    // is false, and that content then opens the next cell through ensureCell().
    bool cellOpen_ = false;
    QList<int> cellEdges_;      // \cellx of the row being defined
    bool blockFromPar_ = false; // the current block was opened by \par and is still empty
    bool blockHasContent_ = false;

    Group &top() { return stack_.last(); }
    void stop(const QString &why)
    {
        // The first reason is the one reported. The main loop tests damage_ before each step, so
        // the step that called stop() still runs to its end.
        if (damage_.isEmpty())
            damage_ = why;
    }

    void controlWord(QByteArrayView word, bool hasParam, int param);
    void controlSymbol(char c);
    void textByte(char c);
    void openGroup();
    void closeGroup();
    void flushBytes();
    void flushText();
    void appendByte(char c);
    void deliver(const QString &s);
    void emitChar(QChar c) { deliver(QString(c)); }
    int fontNow() const { return stack_.last().chr.font < 0 ? defaultFont_ : stack_.last().chr.font; }
    SymbolFont symbolFontNow() const;
    QString decodeBytes(QByteArrayView bytes);
    QTextCharFormat currentFormat() const;
    QTextBlockFormat currentBlockFormat() const;
    void beforeContent();
    void paragraphEnd();
    void cellEnd();
    void rowEnd();
    void ensureCell();
    void dropUnusedRows();
    void leaveTable();
    void finishPicture();
    int codePageNow() const;
    bool decoderFor(int codePage);
    // Made once per code page and kept for the run. Windows-1252 has no entry: decodeBytes()
    // handles it directly.
    QHash<int, std::shared_ptr<QStringDecoder>> decoders_;
};

// The value of a hex digit, -1 for any other byte.
constexpr auto HexTable = [] {
    // Filled at compile time, so the picture loop needs just one table access per digit.
    std::array<signed char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = i >= '0' && i <= '9' ? i - '0' : i >= 'a' && i <= 'f' ? i - 'a' + 10 : i >= 'A' && i <= 'F' ? i - 'A' + 10 : -1;
    return t;
}();

inline int hexValue(char h)
{
    // char may be signed: without the cast, byte 0xE4 would give the index -28.
    return HexTable[uchar(h)];
}

// Runs the main loop and finishes the document afterwards. Input that does not start with {\rtf
// returns false before anything is inserted and without a progress call; damage found later also
// returns false but goes through the finishing steps.
bool Reader::run(QString *warning)
{
    stack_.reserve(32);
    // The entry below the document's own group. A stack size of 1 after a closing brace thus means
    // that the document's group has just closed.
    stack_.append(Group{});
    qsizetype i = 0;
    const qsizetype n = in_.size();
    while (i < n && (in_[i] == ' ' || in_[i] == '\r' || in_[i] == '\n' || in_[i] == '\t'))
        ++i;
    if (!in_.mid(i, 5).startsWith("{\\rtf")) {
        if (warning)
            *warning = QStringLiteral("Der Text ist kein RTF-Text.");
        return false;
    }
    const char *p = in_.constData();
    // the progress now and then: every 64 KB, at most a hundred times
    const qsizetype reportStep = std::max<qsizetype>(65536, n / 100);
    // Without a callback the mark lies behind the end, so report(), which calls progress_
    // unchecked, is not reached. With one, 10,000,000 bytes are reported every 100,000 bytes and
    // 1,000,000 bytes every 65,536.
    qsizetype nextReport = progress_ ? reportStep : n + 1;
    while (i < n && damage_.isEmpty()) {
        if (i >= nextReport) {
            report(int(i * 100 / n));
            nextReport = i + reportStep;
        }
        const char c = p[i];
        // Braces and backslashes are left to the switch below, so words such as \picwgoal still
        // work between the digits. As the current byte is none of these three, each pass here
        // consumes at least one byte.
        if (picture_ && pictureDepth_ == stack_.size() && c != '{' && c != '}' && c != '\\') {
            // Hex digits of a picture: the bulk of a large document, decoded
            // in one pass up to the end of the picture's group.
            Picture &pic = *picture_;
            const char *end = static_cast<const char *>(memchr(p + i, '}', size_t(n - i)));
            const qsizetype limit = end ? end - p : n;
            const qsizetype old = pic.data.size();
            // Room for the most this stretch can yield: two digits make a byte, and one more is
            // needed when half a byte is pending. With a pending half and three digits, 3 / 2 + 1
            // = 2 bytes are reserved and two are written. The surplus is cut off below.
            pic.data.resize(old + (limit - i) / 2 + 1);
            char *o = pic.data.data() + old;
            int nibble = pic.nibble;
            while (i < limit) {
                const char h = p[i];
                const int v = hexValue(h);
                // Line breaks and other bytes between the digits are passed over; a nested group
                // or a control word ends the stretch.
                if (v < 0) {
                    if (h == '{' || h == '\\')
                        break;
                    ++i;
                    continue;
                }
                if (nibble < 0) {
                    nibble = v;
                } else {
                    *o++ = char((nibble << 4) | v);
                    nibble = -1;
                }
                ++i;
            }
            // A byte can be split by a control word between its digits, so its first half is kept
            // for the next stretch.
            pic.nibble = nibble;
            pic.data.resize(o - pic.data.data());
            continue;
        }
        switch (c) {
        case '{':
            // The bottom entry counts in the stack size too: 256 groups can be open at once, and
            // the brace of the 257th stops the read.
            if (stack_.size() > KLRtfMaxGroupDepth) {
                stop(QStringLiteral("Der RTF-Text ist zu tief verschachtelt"));
                break;
            }
            openGroup();
            ++i;
            break;
        case '}':
            closeGroup();
            ++i;
            if (stack_.size() == 1) {
                i = n;   // the document's group is closed: the rest is no RTF
            }
            break;
        case '\\': {
            if (i + 1 >= n) {
                stop(QStringLiteral("Der RTF-Text endet mitten in einem Steuerwort"));
                ++i;
                break;
            }
            const char d = p[i + 1];
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                qsizetype j = i + 1;
                // The word ends after 32 letters at the latest.
                while (j < n && j - i <= 32 && ((p[j] >= 'a' && p[j] <= 'z') || (p[j] >= 'A' && p[j] <= 'Z')))
                    ++j;
                const QByteArrayView word(p + i + 1, j - i - 1);
                bool hasParam = false;
                bool negative = false;
                qint64 param = 0;
                // A minus sign belongs to the word only when a digit follows; otherwise it stays
                // in the input as text.
                if (j < n && p[j] == '-' && j + 1 < n && p[j + 1] >= '0' && p[j + 1] <= '9') {
                    negative = true;
                    ++j;
                }
                int digits = 0;
                while (j < n && p[j] >= '0' && p[j] <= '9') {
                    // Digits after the tenth are consumed but not added, so param cannot overflow.
                    // For \li99999999999 it holds 9999999999, which the limit below turns into
                    // 2147483647, a value that fits the int passed on.
                    if (digits < 10)
                        param = param * 10 + (p[j] - '0');
                    ++digits;
                    hasParam = true;
                    ++j;
                }
                // One space ends the word and is part of it; a second one is text.
                if (j < n && p[j] == ' ')
                    ++j;
                param = qBound<qint64>(-2147483647LL, negative ? -param : param, 2147483647LL);
                i = j;
                // The bytes after \bin are raw and may contain braces or backslashes. They have to
                // be jumped over as a block even outside a picture, or they would be read as RTF.
                if (word == "bin" && hasParam) {
                    flushBytes();
                    // Comparing with the bytes that remain, rather than adding to i, keeps the
                    // check free of overflow.
                    if (param < 0 || param > n - i) {
                        stop(QStringLiteral("Die Binärdaten des RTF-Textes sind unvollständig"));
                        break;
                    }
                    if (picture_ && pictureDepth_ == stack_.size())
                        picture_->data.append(p + i, qsizetype(param));
                    i += qsizetype(param);
                    break;
                }
                controlWord(word, hasParam, int(param));
            } else if (d == '\'') {
                if (i + 3 >= n) {
                    stop(QStringLiteral("Der RTF-Text endet mitten in einem Zeichen"));
                    i = n;
                    break;
                }
                const int hi = hexValue(p[i + 2]);
                const int lo = hexValue(p[i + 3]);
                i += 4;
                if (hi < 0 || lo < 0) {
                    stop(QStringLiteral("Der RTF-Text enthält ein ungültiges Zeichen"));
                    break;
                }
                if (skipChars_ > 0) {
                    --skipChars_;
                    break;
                }
                appendByte(char((hi << 4) | lo));
            } else {
                controlSymbol(d);
                i += 2;
            }
            break;
        }
        // Bare line breaks merely fold the RTF source; paragraphs come from control words or from
        // a backslash before the line break.
        case '\r':
        case '\n':
        case '\0':
            ++i;
            break;
        default:
            if (utf8_ && uchar(c) >= 0x80) {
                // A character of a text column, as it stands.
                flushBytes();
                // Takes the continuation bytes along, so the character is decoded whole and counts
                // once as a substitute: "ä" is C3 A4 in UTF-8 and both bytes go together.
                qsizetype len = 1;
                while (i + len < n && (uchar(p[i + len]) & 0xC0) == 0x80)
                    ++len;
                if (skipChars_ > 0)
                    --skipChars_;
                else
                    deliver(QString::fromUtf8(p + i, len));
                i += len;
                break;
            }
            textByte(c);
            ++i;
            break;
        }
    }
    // More than the bottom entry is left, so the input ended before the document's group was
    // closed.
    if (damage_.isEmpty() && stack_.size() > 1)
        stop(QStringLiteral("Im RTF-Text fehlen schließende Klammern"));
    // The order matters: decoding puts the last bytes into text_, and only then can text_ be
    // inserted; the spare table rows go after that.
    flushBytes();
    flushText();
    if (table_)
        dropUnusedRows();
    if (!table_ || !cellOpen_) {
        if (blockFromPar_ && !blockHasContent_ && cursor_.block().text().isEmpty() && cursor_.atBlockStart()) {
            // The last \par ends the last paragraph; it opens no new one.
            cursor_.deletePreviousChar();
        } else if (!table_) {
            cursor_.setBlockFormat(currentBlockFormat());
        }
    }
    QStringList messages;
    if (!damage_.isEmpty())
        messages.append(QStringLiteral("Der RTF-Text ist beschädigt: %1. Angezeigt wird, was bis dahin gelesen wurde.")
                            .arg(damage_));
    messages.append(notes_);
    // Set after a complete read too: without damage and notes it becomes an empty text. Otherwise
    // the damage stands first and each note follows on a line of its own.
    if (warning)
        *warning = messages.join(u'\n');
    if (progress_)
        report(100);
    return damage_.isEmpty();
}

// Passes on rising values only, so a percentage is told once. It may be called only when a
// callback is set.
void Reader::report(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent <= reported_)
        return;
    reported_ = percent;
    progress_(percent);
}

void Reader::openGroup()
{
    flushBytes();
    skipChars_ = 0;
    Group g = top();
    // The \* mark holds for the group in which it stands, so the copy starts without it.
    g.star = false;
    stack_.append(g);
}

// Ends a brace level. Bytes are flushed and a picture is finished while the group is still on the
// stack, because both ask the top entry for its destination. A surplus closing brace at the bottom
// entry changes nothing.
void Reader::closeGroup()
{
    flushBytes();
    skipChars_ = 0;
    if (stack_.size() <= 1)
        return;
    if (picture_ && pictureDepth_ == stack_.size())
        finishPicture();
    const Group closing = stack_.takeLast();
    // Leaving the font table ends an entry that had no closing semicolon.
    if (closing.dest == Dest::FontTable && top().dest != Dest::FontTable)
        fontEntry_ = -1;
    const Group &now = top();
    // Compared field by field so that a group without effect on the format, a bookmark for
    // instance, causes no rebuild. The hidden flag is missing because it is no part of the format:
    // deliver() tests it directly.
    if (closing.chr.font != now.chr.font || closing.chr.halfPoints != now.chr.halfPoints
        || closing.chr.bold != now.chr.bold || closing.chr.italic != now.chr.italic
        || closing.chr.underline != now.chr.underline || closing.chr.strike != now.chr.strike
        || closing.chr.foreground != now.chr.foreground || closing.chr.background != now.chr.background
        || closing.href != now.href)
        formatDirty_ = true;
}

// The font's own code page wins; a font without one, or one that is not in the font table, reads
// in the document's.
int Reader::codePageNow() const
{
    const auto it = fonts_.constFind(fontNow());
    if (it != fonts_.constEnd() && it->codePage)
        return it->codePage;
    return documentCodePage_;
}

// True when bytes of this code page can be decoded, creating the decoder on first use. Callers
// that get false stop the read as damaged.
bool Reader::decoderFor(int codePage)
{
    if (codePage == 1252 || decoders_.contains(codePage))
        return true;
    const QByteArray name = codecName(codePage);
    if (name.isEmpty())
        return false;
    auto decoder = std::make_shared<QStringDecoder>(name.constData());
    if (!decoder->isValid())
        return false;
    decoders_.insert(codePage, decoder);
    return true;
}

SymbolFont Reader::symbolFontNow() const
{
    const auto it = fonts_.constFind(fontNow());
    return it == fonts_.constEnd() ? SymbolFont::None : symbolFontNamed(it->name);
}

QString Reader::decodeBytes(QByteArrayView bytes)
{
    if (bytesCodePage_ == 1252)
        return DecodeWindows1252(bytes);
    // The table keeps the decoder alive, so the bare pointer stays good for this call. Without an
    // entry the bytes are read as Windows-1252.
    QStringDecoder *d = decoders_.value(bytesCodePage_).get();
    return d ? d->decode(bytes) : DecodeWindows1252(bytes);
}

// Decodes the waiting bytes in one piece, which lets a character of several bytes arrive whole: in
// code page 932, \'82\'a0 are two escapes but one character, U+3042. Has to run before the font,
// the destination or the group changes.
void Reader::flushBytes()
{
    if (bytes_.isEmpty())
        return;
    QString s;
    if (bytesSymbolFont_ == SymbolFont::None) {
        s = decodeBytes(bytes_);
    } else {
        // A symbol font's markers as their characters, the other codes as before.
        qsizetype from = 0;
        for (qsizetype i = 0; i < bytes_.size(); ++i) {
            if (const char16_t c = symbolFontChar(bytesSymbolFont_, uchar(bytes_[i]))) {
                s += decodeBytes(QByteArrayView(bytes_).sliced(from, i - from));
                s += QChar(c);
                from = i + 1;
            }
        }
        s += decodeBytes(QByteArrayView(bytes_).sliced(from));
    }
    bytes_.clear();
    deliver(s);
}

// Decoded characters to where the current group sends them.
void Reader::deliver(const QString &s)
{
    // Font names and field instructions may arrive in several pieces, hence the appending.
    // Destinations without text of their own drop it here.
    switch (top().dest) {
    case Dest::FontTable:
        if (fontEntry_ >= 0)
            fonts_[fontEntry_].name += s;
        return;
    case Dest::FieldInst:
        if (top().field >= 0)
            fields_[top().field].instruction += s;
        return;
    case Dest::Text:
        break;
    default:
        return;
    }
    if (top().chr.hidden || s.isEmpty())
        return;
    // Control characters and the document's own markers (objects, frames,
    // paragraph separators) are no text of a note.
    QString clean;
    clean.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // A \line passes this filter, as it comes as U+2028 and not as a control character.
        if ((u < 0x20 && u != u'\t') || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator
            || u == 0xFDD0 || u == 0xFDD1)
            continue;
        clean += c;
    }
    if (clean.isEmpty())
        return;
    // Comes before the format check because it may move the cursor into or out of a table, and
    // text still waiting has to be inserted at the old place first.
    beforeContent();
    if (formatDirty_) {
        // The waiting text still belongs to the old format; after this, text_ again holds
        // characters of a single format.
        flushText();
        textFormat_ = currentFormat();
        formatDirty_ = false;
    }
    text_ += clean;
}

void Reader::appendByte(char c)
{
    const Dest dest = top().dest;
    if (dest != Dest::Text && dest != Dest::FontTable && dest != Dest::FieldInst)
        return;
    // The first byte settles the code page and symbol font for the whole run. That holds because
    // control words and braces flush the bytes before they change anything.
    if (bytes_.isEmpty()) {
        bytesCodePage_ = dest == Dest::Text ? codePageNow() : documentCodePage_;
        bytesSymbolFont_ = dest == Dest::Text ? symbolFontNow() : SymbolFont::None;
    }
    bytes_.append(c);
}

void Reader::textByte(char c)
{
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    // The semicolon ends a colour. For {\colortbl;\red255\green0\blue0;} the first one stores an
    // invalid colour at index 0 and the second stores red at index 1, so \cf1 is red and \cf0
    // automatic.
    const Dest dest = top().dest;
    if (dest == Dest::ColorTable) {
        if (c == ';') {
            colors_.append(colorPending_ ? QColor(red_, green_, blue_) : QColor());
            colorPending_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    }
    if (dest == Dest::FontTable && c == ';') {
        // The name may still be waiting as bytes; it must be complete before it is trimmed and the
        // entry is closed.
        flushBytes();
        if (fontEntry_ >= 0)
            fonts_[fontEntry_].name = fonts_[fontEntry_].name.trimmed();
        fontEntry_ = -1;
        return;
    }
    if (c == '\t') {
        flushBytes();
        emitChar(u'\t');
        return;
    }
    appendByte(c);
}

// Inserts the waiting text at the cursor in the format it was collected with. Must run before the
// cursor is moved or textFormat_ is replaced.
void Reader::flushText()
{
    if (text_.isEmpty())
        return;
    cursor_.insertText(text_, textFormat_);
    text_.clear();
}

QTextCharFormat Reader::currentFormat() const
{
    const Group &g = stack_.last();
    QTextCharFormat f;
    const auto font = fonts_.constFind(fontNow());
    // A font number without an entry or without a name sets no family, which leaves the document's
    // default font.
    if (font != fonts_.constEnd() && !font->name.trimmed().isEmpty())
        f.setFontFamilies(QStringList{font->name.trimmed()});
    f.setFontPointSize(g.chr.halfPoints / 2.0);
    f.setFontWeight(g.chr.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(g.chr.italic);
    f.setFontUnderline(g.chr.underline);
    f.setFontStrikeOut(g.chr.strike);
    // Index 0, an index outside the table and an automatic entry all leave the colour unset, so
    // the text keeps the default of its view.
    if (g.chr.foreground > 0 && g.chr.foreground < colors_.size() && colors_[g.chr.foreground].isValid())
        f.setForeground(colors_[g.chr.foreground]);
    if (g.chr.background > 0 && g.chr.background < colors_.size() && colors_[g.chr.background].isValid())
        f.setBackground(colors_[g.chr.background]);
    if (!g.href.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(g.href);
    }
    return f;
}

// Builds the block format from the current group: \li720 gives 720 / 15 = 48 pixels, half an inch.
// Values of 0 are left unset.
QTextBlockFormat Reader::currentBlockFormat() const
{
    const ParaProps &p = stack_.last().para;
    QTextBlockFormat f;
    f.setAlignment(p.align);
    if (p.left)
        f.setLeftMargin(p.left / 15.0);
    if (p.right)
        f.setRightMargin(p.right / 15.0);
    if (p.first)
        f.setTextIndent(p.first / 15.0);
    if (p.before)
        f.setTopMargin(p.before / 15.0);
    if (p.after)
        f.setBottomMargin(p.after / 15.0);
    return f;
}

// Before text, a picture or a paragraph end: into the table's cell, or out
// of a table that has ended.
void Reader::beforeContent()
{
    if (top().para.inTable) {
        if (!cellOpen_) {
            flushText();
            ensureCell();
        }
    } else if (table_) {
        // The waiting text belongs inside the table and must go in before the cursor leaves it.
        flushText();
        leaveTable();
    }
    blockFromPar_ = false;
    blockHasContent_ = true;
}

// Places the cursor in the cell at row_ and column_, creating the table or enlarging it as needed.
// Callers flush the text first, since the cursor moves.
void Reader::ensureCell()
{
    if (!table_) {
        const int columns = qMax(1, int(cellEdges_.size()));
        QTextTableFormat format;
        format.setBorder(rowBorders_ ? 1 : 0);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        QList<QTextLength> widths;
        int previous = 0;
        // \cellx gives the right edge of a cell, so a width is the distance from the edge before:
        // edges 1500 and 4500 give 100 and 200 pixels. An edge that lies further left than its
        // predecessor gives 0.
        for (int edge : cellEdges_) {
            widths.append(QTextLength(QTextLength::FixedLength, qMax(0, edge - previous) / 15.0));
            previous = edge;
        }
        if (!widths.isEmpty())
            format.setColumnWidthConstraints(widths);
        // A table's paragraph of its own: the block before it is its place.
        QTextBlock block = cursor_.block();
        // Removes just an empty block that a \par opened, and only if the block before it lies in
        // the same frame and in no table; otherwise the deletion would reach across the border of
        // a table.
        if (blockFromPar_ && block.text().isEmpty() && cursor_.atBlockStart() && block.previous().isValid()
            && QTextCursor(block.previous()).currentFrame() == cursor_.currentFrame()
            && !QTextCursor(block.previous()).currentTable()) {
            cursor_.deletePreviousChar();
        }
        table_ = cursor_.insertTable(1, columns, format);
        tableRows_ = 1;
        tableColumns_ = columns;
        rowsUsed_ = 0;
        row_ = 0;
        column_ = 0;
    }
    if (row_ >= tableRows_) {
        // Doubles the table: reaching rows 2, 3 and 5 makes it 2, 4 and 8 rows long.
        const int more = qMax(row_ - tableRows_ + 1, tableRows_);
        table_->appendRows(more);
        tableRows_ += more;
    }
    rowsUsed_ = qMax(rowsUsed_, row_ + 1);
    // The columns come from the row that created the table. A later row with more cells adds the
    // columns it lacks, and each new one takes over the width of the last, so that there is one
    // width per column.
    if (column_ >= tableColumns_) {
        table_->appendColumns(column_ - tableColumns_ + 1);
        tableColumns_ = column_ + 1;
        QTextTableFormat format = table_->format();
        QList<QTextLength> widths = format.columnWidthConstraints();
        if (!widths.isEmpty()) {
            while (widths.size() < tableColumns_)
                widths.append(widths.last());
            format.setColumnWidthConstraints(widths);
            table_->setFormat(format);
        }
    }
    cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
    cellOpen_ = true;
    blockFromPar_ = false;
}

// Removes the rows added ahead but not reached: five rows read leave a table of eight, and three
// go. ensureCell() counts at least one row as used, so the table itself remains.
void Reader::dropUnusedRows()
{
    if (rowsUsed_ < tableRows_) {
        table_->removeRows(rowsUsed_, tableRows_ - rowsUsed_);
        tableRows_ = rowsUsed_;
    }
}

void Reader::leaveTable()
{
    // The spare rows must go first, or the last position of the table would lie in one of them.
    // The next block after it is the one behind the table.
    dropUnusedRows();
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    cellOpen_ = false;
    blockFromPar_ = false;
}

// Ends the paragraph at the cursor. Its block format is set here and not at its start, because in
// RTF the properties in force at the \par apply to the whole paragraph.
void Reader::paragraphEnd()
{
    flushBytes();
    if (top().dest != Dest::Text)
        return;
    // Has to be read before beforeContent(), which marks the block as having content.
    const bool wasEmpty = !blockHasContent_;
    beforeContent();
    flushText();
    cursor_.setBlockFormat(currentBlockFormat());
    // An empty paragraph has no characters to carry a font, so the block itself keeps it; the
    // line's height depends on it.
    if (wasEmpty && cursor_.block().text().isEmpty())
        cursor_.setBlockCharFormat(currentFormat());
    cursor_.insertBlock();
    blockFromPar_ = true;
    blockHasContent_ = false;
}

void Reader::cellEnd()
{
    flushBytes();
    if (top().dest != Dest::Text)
        return;
    // A \cell is proof enough of a table, even when the paragraph had no \intbl.
    top().para.inTable = true;
    const bool wasEmpty = !blockHasContent_ || !cellOpen_;
    // An empty cell has not been opened by any content. Without this step the format below would
    // be set in the block where the cursor stood before.
    if (!cellOpen_) {
        flushText();
        ensureCell();
    }
    flushText();
    cursor_.setBlockFormat(currentBlockFormat());
    if (wasEmpty && cursor_.block().text().isEmpty())
        cursor_.setBlockCharFormat(currentFormat());
    // The cursor stays in this cell for now; the next content finds cellOpen_ false and moves on
    // to the new column_.
    cellOpen_ = false;
    ++column_;
    blockHasContent_ = false;
    blockFromPar_ = false;
}

// Ends the table row. The next row is not created here but by ensureCell() when content or a \cell
// arrives, so the last \row leaves no empty row behind.
void Reader::rowEnd()
{
    flushBytes();
    flushText();
    if (!table_)
        return;
    if (cellOpen_)
        cursor_.setBlockFormat(currentBlockFormat());
    // Behind the last cell of the rows read so far (the rows added ahead are
    // no place for text) until the next row or the text after the table.
    cursor_ = table_->cellAt(rowsUsed_ - 1, tableColumns_ - 1).lastCursorPosition();
    ++row_;
    column_ = 0;
    cellOpen_ = false;
}

void Reader::finishPicture()
{
    // Moved out first, so each of the early returns below also discards the picture and the reader
    // is ready for the next one.
    std::unique_ptr<Picture> pic = std::move(picture_);
    pictureDepth_ = 0;
    // Another destination word in the same group may have replaced the picture since \pict.
    if (stack_.last().dest != Dest::Picture)
        return;
    // The picture's group sits in the text of its parent group.
    const Group &parent = stack_[stack_.size() - 2];
    if (parent.dest != Dest::Text && parent.dest != Dest::ShapeInst)
        return;
    if (parent.chr.hidden)
        return;
    // A picture whose type word is neither \pngblip nor \jpegblip, a metafile for instance, leaves
    // a note for the user and the read goes on.
    if (!pic->png && !pic->jpeg) {
        notes_.append(QStringLiteral("Ein Bild in einem nicht unterstützten Format wird nicht angezeigt."));
        return;
    }
    // The type word merely lets the picture through; whether it is stored as JPEG or PNG follows
    // from the signature of its bytes.
    const RtfPictureInfo info = RtfInspectPicture(pic->data);
    if (!info.valid) {
        notes_.append(info.tooLarge ? QStringLiteral("Ein Bild ist zu groß und wird nicht angezeigt.")
                                    : QStringLiteral("Ein Bild konnte nicht gelesen werden und wird nicht angezeigt."));
        return;
    }
    // Insert in the parent's text: the picture group itself is no text.
    const Group saved = stack_.takeLast();
    beforeContent();
    flushText();
    QTextImageFormat format;
    QTextDocument *doc = cursor_.document();
    QString name = RtfPictureName(pic->data, info.jpeg);
    // Another picture of the same name (unlikely, but possible) keeps its own.
    for (int n = 2;; ++n) {
        const QVariant existing = doc->resource(QTextDocument::ImageResource, QUrl(name));
        if (!existing.isValid() || existing == QVariant(pic->data))
            break;
        name = RtfPictureName(pic->data, info.jpeg) + u'-' + QString::number(n);
    }
    doc->addResource(QTextDocument::ImageResource, QUrl(name), pic->data);
    format.setName(name);
    // A goal width of 1440 twips is 96 pixels, and a scale of 50 makes that 48. Without a goal the
    // pixel size of the file is scaled.
    const double width = pic->goalWidth > 0 ? pic->goalWidth / 15.0 : info.size.width();
    const double height = pic->goalHeight > 0 ? pic->goalHeight / 15.0 : info.size.height();
    format.setWidth(width * pic->scaleX / 100.0);
    format.setHeight(height * pic->scaleY / 100.0);
    if (!top().href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(top().href);
    }
    cursor_.insertImage(format);
    formatDirty_ = true;
    stack_.append(saved);
}

void Reader::controlSymbol(char c)
{
    flushBytes();
    switch (c) {
    case '*':
        top().star = true;
        return;
    case '\\':
    case '{':
    case '}':
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        textByte(c);
        return;
    case '~':
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        emitChar(QChar(0x00A0));
        return;
    case '_':
        emitChar(QChar(0x2011));
        return;
    // A backslash before a line break means the same as \par. With CR LF the line feed that is
    // left over is ignored by the main loop.
    case '\r':
    case '\n':
        paragraphEnd();
        return;
    case '\t':
        emitChar(u'\t');
        return;
    default:
        // "\-" (optional hyphen), "\|", "\:" carry no text here
        if (skipChars_ > 0)
            --skipChars_;
        return;
    }
}

// Carries out one control word. The order of the checks matters: known destinations come first, as
// they count with or without \*, then unknown ones marked \* are skipped, and after that a skipped
// group takes no further words except the destinations above. The reference g stays good because
// nothing called from here adds or removes a group.
void Reader::controlWord(QByteArrayView word, bool hasParam, int param)
{
    flushBytes();
    Group &g = top();
    const bool star = g.star;
    g.star = false;
    // A control word counts as one substitute character, whatever it is, and has no effect then.
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParam || param != 0;

    // destinations
    if (word == "fonttbl") {
        g.dest = Dest::FontTable;
        return;
    }
    if (word == "colortbl") {
        g.dest = Dest::ColorTable;
        colors_.clear();
        return;
    }
    if (word == "pict") {
        if (g.dest == Dest::Text || g.dest == Dest::ShapeInst) {
            g.dest = Dest::Picture;
            picture_ = std::make_unique<Picture>();
            pictureDepth_ = int(stack_.size());
        } else {
            g.dest = Dest::Skip;
        }
        return;
    }
    if (word == "field") {
        fields_.append(Field{});
        // The groups of the instruction and the result inherit this index when they open.
        g.field = int(fields_.size()) - 1;
        return;
    }
    if (word == "fldinst") {
        g.dest = g.dest == Dest::Text && g.field >= 0 ? Dest::FieldInst : Dest::Skip;
        return;
    }
    if (word == "fldrslt") {
        // The instruction has to be complete by now, so it must precede the result. The target is
        // set in the result's group and ends with it, while groups nested inside take it over.
        if (g.field >= 0 && g.dest == Dest::Text) {
            const QString target = hyperlinkTarget(fields_[g.field].instruction);
            if (!target.isEmpty()) {
                g.href = target;
                formatDirty_ = true;
            }
        }
        return;
    }
    if (word == "shppict" || word == "shp" || word == "object" || word == "result" || word == "pntext"
        || word == "listtext" || word == "upr" || word == "ud") {
        return;   // their text or picture is the document's
    }
    if (word == "shpinst") {
        if (g.dest == Dest::Text)
            g.dest = Dest::ShapeInst;
        return;
    }
    if (isSkippedDestination(word)) {
        g.dest = Dest::Skip;
        return;
    }
    if (star) {
        g.dest = Dest::Skip;   // an unknown optional destination
        return;
    }
    // Keeps paragraphs, formats and characters inside a header or a style sheet away from the
    // document.
    if (g.dest == Dest::Skip)
        return;

    if (word == "uc") {
        g.unicodeSkip = qBound(0, param, 16);
        return;
    }
    if (word == "u" && hasParam) {
        char16_t c = char16_t(param < 0 ? param + 65536 : param);
        // U+F020..U+F0FF: a symbol font's own code as Word and LibreOffice write it.
        if (c >= 0xF020 && c <= 0xF0FF && g.dest == Dest::Text)
            if (const char16_t marker = symbolFontChar(symbolFontNow(), c - 0xF000u))
                c = marker;
        emitChar(QChar(c));
        skipChars_ = g.unicodeSkip;
        return;
    }

    switch (g.dest) {
    case Dest::FontTable:
        if (word == "f") {
            // Opens the entry to which the following words and the name belong; a font number
            // given twice starts afresh.
            fontEntry_ = param;
            fonts_[param] = Font{};
        } else if (word == "fcharset" && fontEntry_ >= 0) {
            const int codePage = codePageOfCharset(param);
            fonts_[fontEntry_].codePage = codePage;
            if (codePage && !decoderFor(codePage))
                stop(QStringLiteral("Die Codepage %1 des RTF-Textes ist unbekannt").arg(codePage));
        } else if (word == "cpg" && fontEntry_ >= 0 && hasParam) {
            // Replaces what an earlier \fcharset of the same entry has set.
            fonts_[fontEntry_].codePage = param;
            if (!decoderFor(param))
                stop(QStringLiteral("Die Codepage %1 des RTF-Textes ist unbekannt").arg(param));
        }
        return;
    case Dest::ColorTable:
        if (word == "red") {
            red_ = qBound(0, param, 255);
            colorPending_ = true;
        } else if (word == "green") {
            green_ = qBound(0, param, 255);
            colorPending_ = true;
        } else if (word == "blue") {
            blue_ = qBound(0, param, 255);
            colorPending_ = true;
        }
        return;
    case Dest::Picture: {
        // The destination becomes Picture together with picture_, and groups nested inside close
        // before the picture is finished, so there is an object here.
        Picture &pic = *picture_;
        if (word == "pngblip")
            pic.png = true;
        else if (word == "jpegblip")
            pic.jpeg = true;
        else if (word == "emfblip" || word == "wmetafile" || word == "macpict" || word == "dibitmap"
                 || word == "wbitmap" || word == "pmmetafile")
            pic.other = true;
        else if (word == "picwgoal")
            pic.goalWidth = qMax(0, param);
        else if (word == "pichgoal")
            pic.goalHeight = qMax(0, param);
        else if (word == "picscalex" && param > 0)
            pic.scaleX = param;
        else if (word == "picscaley" && param > 0)
            pic.scaleY = param;
        return;
    }
    default:
        break;
    }

    // document settings
    if (word == "ansicpg") {
        // Checked before it is stored: decodeBytes() would otherwise quietly read the text as
        // Windows-1252.
        if (!decoderFor(param)) {
            stop(QStringLiteral("Die Codepage %1 des RTF-Textes ist unbekannt").arg(param));
            return;
        }
        documentCodePage_ = param;
        return;
    }
    if (word == "pc" || word == "pca") {
        documentCodePage_ = word == "pc" ? 437 : 850;
        if (!decoderFor(documentCodePage_))
            stop(QStringLiteral("Die Codepage %1 des RTF-Textes ist unbekannt").arg(documentCodePage_));
        return;
    }
    if (word == "deff") {
        defaultFont_ = param;
        // Text without a \f of its own uses this font, so its format has to be rebuilt.
        formatDirty_ = true;
        return;
    }

    // characters
    CharProps &c = g.chr;
    if (word == "plain") {
        // Also ends hidden text and returns to the font of \deff.
        c = CharProps{};
    } else if (word == "b") {
        c.bold = on;
    } else if (word == "i") {
        c.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulwave"
               || word == "uldash" || word == "ulth") {
        c.underline = on;
    } else if (word == "ulnone") {
        c.underline = false;
    } else if (word == "strike" || word == "striked") {
        c.strike = on;
    } else if (word == "v") {
        c.hidden = on;
    } else if (word == "f") {
        c.font = param;
    } else if (word == "fs") {
        // \fs0 and \fs without a number give 12 pt; the upper limit of 3276 half points is 1638
        // pt.
        c.halfPoints = hasParam && param > 0 ? qMin(param, 3276) : 24;
    } else if (word == "cf") {
        c.foreground = param;
    } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
        c.background = param;
    }
    // paragraphs
    else if (word == "pard") {
        g.para = ParaProps{};
    } else if (word == "ql") {
        g.para.align = Qt::AlignLeft;
    } else if (word == "qr") {
        g.para.align = Qt::AlignRight;
    } else if (word == "qc") {
        g.para.align = Qt::AlignHCenter;
    } else if (word == "qj") {
        g.para.align = Qt::AlignJustify;
    } else if (word == "li") {
        g.para.left = param;
    } else if (word == "ri") {
        g.para.right = param;
    } else if (word == "fi") {
        g.para.first = param;
    } else if (word == "sb") {
        g.para.before = param;
    } else if (word == "sa") {
        g.para.after = param;
    } else if (word == "intbl") {
        g.para.inTable = true;
    } else if (word == "par" || word == "sect" || word == "page") {
        // Section and page breaks are not kept as such; they end the paragraph.
        paragraphEnd();
        return;
    } else if (word == "line") {
        // Stays within the paragraph, unlike \par.
        emitChar(QChar::LineSeparator);
        return;
    } else if (word == "tab") {
        emitChar(u'\t');
        return;
    } else if (word == "cell" || word == "nestcell") {
        cellEnd();
        return;
    } else if (word == "row" || word == "nestrow") {
        rowEnd();
        return;
    } else if (word == "trowd") {
        // Starts the definition of a row. Edges and borders gathered from here on are used when
        // ensureCell() creates the table, so they must come before the first cell.
        cellEdges_.clear();
        rowBorders_ = false;
        return;
    } else if (word.startsWith("clbrdr") || word.startsWith("trbrdr")) {
        rowBorders_ = true;
        return;
    } else if (word == "cellx") {
        cellEdges_.append(param);
        return;
    }
    // special characters
    else if (word == "emdash") {
        emitChar(QChar(0x2014));
        return;
    } else if (word == "endash") {
        emitChar(QChar(0x2013));
        return;
    } else if (word == "bullet") {
        emitChar(QChar(0x2022));
        return;
    } else if (word == "lquote") {
        emitChar(QChar(0x2018));
        return;
    } else if (word == "rquote") {
        emitChar(QChar(0x2019));
        return;
    } else if (word == "ldblquote") {
        emitChar(QChar(0x201C));
        return;
    } else if (word == "rdblquote") {
        emitChar(QChar(0x201D));
        return;
    } else {
        return;   // a word this reader has no use for
    }
    // Reached by the words that changed character or paragraph properties; the others have
    // returned above.
    formatDirty_ = true;
}

} // namespace

bool KLRtfIsRtf(const QByteArray &data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t'))
        ++i;
    // The index is at most the size, so empty input or pure white space gives an empty view and
    // false.
    return QByteArrayView(data).sliced(i).startsWith("{\\rtf");
}

// Works on a copy of the cursor inside one edit block, so the insertion is a single undo step. The
// block is closed after damage as well, and the caller's cursor then stands where the reading
// ended.
bool KLRtfInsert(const QByteArray &rtf, QTextCursor &cursor, QString *warning, const TKLRtfProgress &progress)
{
    cursor.beginEditBlock();
    QTextCursor work = cursor;
    Reader reader(rtf, work, false, progress);
    const bool ok = reader.run(warning);
    cursor.endEditBlock();
    cursor = work;
    return ok;
}

bool KLRtfRead(const QByteArray &rtf, QTextDocument &doc, QString *warning, const TKLRtfProgress &progress)
{
    // Comes before the input is looked at: text that is no RTF leaves an empty document.
    doc.clear();
    QTextCursor cursor(&doc);
    return KLRtfInsert(rtf, cursor, warning, progress);
}

bool KLRtfRead(const QString &rtf, QTextDocument &doc, QString *warning, const TKLRtfProgress &progress)
{
    doc.clear();
    QTextCursor cursor(&doc);
    // The text goes through the same byte reader as UTF-8, with the flag telling it to take bytes
    // above 127 as characters. Escapes such as \'e4 still go through the code page of their font.
    const QByteArray bytes = rtf.toUtf8();
    // One edit step, as KLRtfInsert makes it: the document and its views
    // take in the whole text once instead of after every paragraph and row.
    cursor.beginEditBlock();
    QTextCursor work = cursor;
    Reader reader(bytes, work, true, progress);
    const bool ok = reader.run(warning);
    cursor.endEditBlock();
    return ok;
}

} // namespace kl
