#include "guidtext.h"

#include "kl_cursor.h"
#include "kl_datetime.h"
#include "kl_sysutils.h"
#include "textformat.h"
#include "tokens.h"

#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>

namespace kl {

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// "{" 8-4-4-4-12 hexadecimal digits "}", either case.
bool hasGuidForm(QStringView text)
{
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const bool dashPlace = (i == 9 || i == 14 || i == 19 || i == 24);
        if (dashPlace ? text[i] != u'-' : !isHexDigit(text[i]))
            return false;
    }
    return true;
}

// Process-wide wait-cursor state; the user-interface thread only.
struct WaitCursorState {
    int count = 0;
    TCursor saved = TCursor::crDefault;
};

WaitCursorState &waitCursor()
{
    static WaitCursorState state;
    return state;
}

} // namespace

QString NewGuidString() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

bool IsValidGUID(const QString &text, bool complete)
{
    if (text.isEmpty())
        return false;
    try {
        QString token = GetToken(text, 1, QStringLiteral(";"));
        if (complete)
            token = CompleteGUIDText(token);
        return hasGuidForm(token);
    } catch (...) {
        return false;   // a test, never an error for the caller
    }
}

QString StripGUIDText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != u'{' && c != u'}' && c != u'-')
            out += c;
    }
    return out;
}

QString CompleteGUIDText(const QString &text) { return FormatGuidText(text); }

QString IdToGuidString(int n)
{
    QString guid = kZeroGuid.toString();
    if (n > 0)
        guid.replace(u'0', QString::number(n));
    return guid;
}

void PushWaitCursor()
{
    WaitCursorState &state = waitCursor();
    CursorHost &host = CurrentCursorHost();
    if (state.count > 0 && host.screenCursor() == TCursor::crHourGlass) {
        ++state.count;
        return;
    }
    // Somebody may have changed the cursor since the outer push: that one is restored later.
    state.saved = host.screenCursor();
    host.setScreenCursor(TCursor::crHourGlass);
    host.nudgePointer();
    ++state.count;
}

void PopWaitCursor()
{
    WaitCursorState &state = waitCursor();
    if (state.count < 1)
        return;
    if (--state.count == 0) {
        CursorHost &host = CurrentCursorHost();
        host.setScreenCursor(state.saved);
        host.nudgePointer();
    }
}

void ResetWaitCursor()
{
    WaitCursorState &state = waitCursor();
    if (state.count < 1)
        return;
    state.count = 0;
    CursorHost &host = CurrentCursorHost();
    host.setScreenCursor(TCursor::crDefault);
    host.nudgePointer();
}

int WaitCursorLevel() { return waitCursor().count; }

bool IsNumericText(const QString &text)
{
    int intValue = 0;
    double floatValue = 0;
    return TryStrToInt(text, intValue) || TryStrToFloat(text, floatValue);
}

bool IsDateTimeText(const QString &text)
{
    TDateTime value;
    return TryStrToDateTime(text, value);
}

bool IsTimeText(const QString &text) { return IsDateTimeText(text); }

bool ContainsAtSign(const QString &text) { return text.contains(u'@'); }

QString RandomDigitString(int n)
{
    QString out;
    if (n <= 0)
        return out;
    out.reserve(n);
    // Activation codes: drawn from the system's cryptographic random source.
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < n; ++i)
        out += QChar(char16_t(u'0' + random->bounded(1, 10)));
    return out;
}

void WrapText(const QString &text, int width, int indent, bool indentFirst, const QString &prefix,
              QString &result)
{
    result.clear();
    const qsizetype n = text.size();
    const QString indentText(std::max(indent, 0), u' ');
    qsizetype pos = 0;                         // start of the rest, 0-based
    qsizetype nextCr = text.indexOf(u'\r');    // first CR at or after pos, -1 when none
    bool firstLine = true;
    while (pos < n) {
        // The first line of a hanging indent uses the full width and no indent.
        const bool hanging = indent > 0 && !indentFirst && result.isEmpty();
        const qint64 cut = hanging ? qint64(width) : qint64(width) - indent;
        if (nextCr >= 0 && nextCr < pos)
            nextCr = text.indexOf(u'\r', pos);
        const qsizetype restLength = n - pos;

        qsizetype lineStart = pos;
        qsizetype lineLength = 0;
        if (nextCr < 0 && restLength <= cut) {
            lineLength = restLength;   // the last line
            pos = n;
        } else if (nextCr >= 0 && nextCr - pos + 1 < cut) {
            // A line break within the width: the line ends there; CR and a following LF are consumed.
            lineLength = nextCr - pos;
            pos = nextCr + 1;
            if (pos < n && text.at(pos) == u'\n')
                ++pos;
        } else {
            // The last blank at a 1-based position 2..cut ends the line and is consumed.
            qsizetype blankAt = 0;
            for (qsizetype p = std::min<qint64>(cut, restLength); p >= 2; --p) {
                if (text.at(pos + p - 1) == u' ') {
                    blankAt = p;
                    break;
                }
            }
            if (blankAt > 0) {
                lineLength = blankAt - 1;
                pos += blankAt;
            } else {
                // No blank: force cut-1 characters (at least one); nothing is lost.
                lineLength = std::min<qint64>(std::max<qint64>(cut - 1, 1), restLength);
                pos += lineLength;
            }
        }

        if (!firstLine)
            result += QStringLiteral("\r\n");
        result += prefix;
        if (!hanging)
            result += indentText;
        result += QStringView(text).mid(lineStart, lineLength);
        firstLine = false;
    }
}

QString EscapeAmpersands(const QString &text)
{
    QString out = text;
    out.replace(u'&', QStringLiteral("&&"));
    return out;
}

int CountLinesByChar(const QString &text, QChar c)
{
    if (text.isEmpty())
        return 0;
    return 1 + int(text.count(c));
}

void AppendToStringArray(QStringList &list, const QString &text) { list.append(text); }

} // namespace kl
