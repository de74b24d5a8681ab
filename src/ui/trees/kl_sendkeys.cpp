#include "kl_sendkeys.h"

#include "kl_notifier.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <iterator>

namespace kl {

namespace {

struct TKLKeyName {
    const char16_t *name;
    int vk;
};

// Sorted by the ordinal order of the names.
constexpr TKLKeyName keyNames[] = {
    {u"BACKSPACE", 8}, {u"BKSP", 8},   {u"BREAK", 3},       {u"BS", 8},     {u"CAPSLOCK", 20}, {u"CLEAR", 12},
    {u"DEL", 46},      {u"DELETE", 46}, {u"DOWN", 40},       {u"END", 35},   {u"ENTER", 13},    {u"ESC", 27},
    {u"ESCAPE", 27},   {u"F1", 112},   {u"F10", 121},       {u"F11", 122},  {u"F12", 123},     {u"F13", 124},
    {u"F14", 125},     {u"F15", 126},  {u"F16", 127},       {u"F2", 113},   {u"F3", 114},      {u"F4", 115},
    {u"F5", 116},      {u"F6", 117},   {u"F7", 118},        {u"F8", 119},   {u"F9", 120},      {u"HELP", 47},
    {u"HOME", 36},     {u"INS", 45},   {u"LEFT", 37},       {u"NUMLOCK", 144}, {u"PGDN", 34},  {u"PGUP", 33},
    {u"PRTSC", 42},    {u"RIGHT", 39}, {u"SCROLLLOCK", 145}, {u"TAB", 9},   {u"UP", 38},
};
static_assert(std::size(keyNames) == 41);

constexpr int VKNumLock = 144;
constexpr int VKReturn = 13;
constexpr int VKBracketLeft = 219;
constexpr int VKBracketRight = 221;
constexpr int MaxKeyNameLength = 20;
constexpr int MaxRepeat = 1000;   // "{DOWN n}": more is refused

const QString SendKeysTitle = QStringLiteral("SendKeys");

void report(const QStringList &errors)
{
    for (const QString &text : errors)
        ShowMessageOwner(nullptr, text, SendKeysTitle, TMsgDlgType::mtCustom);
}

QString invalidNameText(const QString &function, const QString &name)
{
    return QStringLiteral("Invalid Key Name in %1(\"%2\")").arg(function, name);
}

// Builds the strokes while tracking which modifiers the text holds down.
class KeyWriter {
public:
    explicit KeyWriter(QList<TKLKeyStroke> &strokes) : m_strokes(strokes) {}

    void hold(int vk)
    {
        m_held.append(vk);
        m_strokes.append({vk, QChar(), true, false});
    }
    void openGroup() { m_group = true; }
    void closeGroup()
    {
        m_group = false;
        releaseHeld();
    }
    // A key with the modifiers its character needs, count times, then the held modifiers go up.
    void send(int vk, QChar ch, bool shift, int count)
    {
        if (shift)
            m_strokes.append({KLVKShift, QChar(), true, false});
        if (vk != VKNumLock) {   // in-process input has no lock state to switch
            const bool extended = KLIsExtendedVKey(vk);
            for (int i = 0; i < count; ++i) {
                m_strokes.append({vk, ch, true, extended});
                m_strokes.append({vk, ch, false, extended});
            }
        }
        if (shift)
            m_strokes.append({KLVKShift, QChar(), false, false});
        releaseHeld();
    }
    void releaseHeld()
    {
        if (m_group)
            return;
        // Shift, Ctrl, Alt in that order, as often as each was pressed.
        for (int vk : {KLVKShift, KLVKControl, KLVKMenu})
            if (m_held.contains(vk))
                m_strokes.append({vk, QChar(), false, false});
        m_held.clear();
    }

private:
    QList<TKLKeyStroke> &m_strokes;
    QList<int> m_held;
    bool m_group = false;
};

} // namespace

int KLLookupVKey(const QString &name)
{
    const QString upper = name.toUpper();
    const auto *end = std::end(keyNames);
    const auto *found = std::lower_bound(std::begin(keyNames), end, upper, [](const TKLKeyName &entry, const QString &n) {
        return QString::compare(QString::fromUtf16(entry.name), n, Qt::CaseSensitive) < 0;
    });
    if (found != end && QString::fromUtf16(found->name) == upper)
        return found->vk;
    return KLInvalidVKey;
}

int StringToVKey(const QString &name)
{
    const int vk = KLLookupVKey(name);
    if (vk == KLInvalidVKey)
        report({invalidNameText(QStringLiteral("StringToVKey"), name)});
    return vk;
}

bool KLIsExtendedVKey(int vk)
{
    return (vk >= 33 && vk <= 40) || vk == 45 || vk == 46;
}

TKLCharKey KLCharKey(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'a' && c <= u'z')
        return {true, c - u'a' + 'A', false};
    if (c >= u'A' && c <= u'Z')
        return {true, int(c), true};
    if ((c >= u'0' && c <= u'9') || c == u' ' || c == u'\t' || c == u'\r' || c == 8 || c == 27)
        return {true, int(c), false};
    if (c == u'\n')
        return {true, VKReturn, false};
    if (ch.isPrint())
        return {true, 0, false};
    return {};
}

TKLKeyScript KLParseKeys(const QString &text)
{
    TKLKeyScript script;
    if (text.isEmpty())
        return script;
    KeyWriter keys(script.strokes);
    const qsizetype length = text.size();
    qsizetype i = 0;
    auto invalidCharacter = [&] { script.errors.append(invalidNameText(QStringLiteral("SendKeys"), text)); };
    auto sendCharacter = [&](QChar ch, int count) {
        const TKLCharKey key = KLCharKey(ch);
        if (key.found)
            keys.send(key.vk, ch, key.shift, count);
        else
            invalidCharacter();
    };
    while (i < length) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'(':
            keys.openGroup();
            ++i;
            break;
        case u')':
            keys.closeGroup();
            ++i;
            break;
        case u'+':
            keys.hold(KLVKShift);
            ++i;
            break;
        case u'^':
            keys.hold(KLVKControl);
            ++i;
            break;
        case u'%':
            keys.hold(KLVKMenu);
            ++i;
            break;
        case u'~':
            keys.send(VKReturn, QChar(), false, 1);
            ++i;
            break;
        case u'{': {
            if (text.mid(i, 3) == QLatin1String("{{}")) {
                keys.send(VKBracketLeft, u'{', true, 1);
                i += 3;
                break;
            }
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close < 0) {
                script.errors.append(QStringLiteral("No Close"));
                return script;
            }
            if (close == i + 1 && text.mid(i, 3) == QLatin1String("{}}")) {
                keys.send(VKBracketRight, u'}', true, 1);
                i += 3;
                break;
            }
            QString name = text.mid(i + 1, close - i - 1).left(MaxKeyNameLength).toUpper();
            i = close + 1;
            int count = 1;
            if (const qsizetype space = name.indexOf(u' '); space >= 0) {
                bool number = false;
                count = name.mid(space + 1).toInt(&number);
                name.truncate(space);
                if (!number || count < 0 || count > MaxRepeat) {
                    invalidCharacter();
                    break;
                }
            }
            if (name.size() == 1) {
                const TKLCharKey key = KLCharKey(name[0]);
                if (key.found)
                    keys.send(key.vk, name[0], key.shift, count);
                else
                    invalidCharacter();
            } else {
                const int vk = KLLookupVKey(name);
                if (vk == KLInvalidVKey)
                    script.errors.append(invalidNameText(QStringLiteral("StringToVKey"), name));
                else
                    keys.send(vk, QChar(), false, count);
            }
            break;
        }
        default:
            sendCharacter(c, 1);
            ++i;
            break;
        }
    }
    keys.releaseHeld();
    script.ok = true;
    return script;
}

namespace {

int qtKeyOfVKey(int vk)
{
    switch (vk) {
    case 3: return Qt::Key_Cancel;
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 12: return Qt::Key_Clear;
    case 13: return Qt::Key_Return;
    case KLVKShift: return Qt::Key_Shift;
    case KLVKControl: return Qt::Key_Control;
    case KLVKMenu: return Qt::Key_Alt;
    case 20: return Qt::Key_CapsLock;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 42: return Qt::Key_Print;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    case 47: return Qt::Key_Help;
    case 145: return Qt::Key_ScrollLock;
    default: break;
    }
    if (vk >= 112 && vk <= 127)
        return Qt::Key_F1 + (vk - 112);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk;   // Qt's codes of digits and letters are their ASCII codes
    return Qt::Key_unknown;
}

// The text a stroke types under the modifiers held.
QString textOf(const TKLKeyStroke &stroke, bool shift)
{
    if (!stroke.ch.isNull()) {
        if (stroke.ch.isLetter() && stroke.ch.unicode() < 128)
            return shift ? stroke.ch.toUpper() : stroke.ch.toLower();
        return stroke.ch == u'\n' ? QStringLiteral("\r") : QString(stroke.ch);
    }
    switch (stroke.vk) {
    case 8: return QStringLiteral("\b");
    case 9: return QStringLiteral("\t");
    case 13: return QStringLiteral("\r");
    case 27: return QStringLiteral("\x1b");
    case 32: return QStringLiteral(" ");
    default: return QString();
    }
}

int qtKeyOf(const TKLKeyStroke &stroke)
{
    if (stroke.vk != 0 || stroke.ch.isNull())
        return qtKeyOfVKey(stroke.vk);
    return stroke.ch.toUpper().unicode();   // Qt's code of a character key
}

} // namespace

bool SendKeys(const QString &text, bool wait, QWidget *target)
{
    const TKLKeyScript script = KLParseKeys(text);
    report(script.errors);
    QPointer<QWidget> fixed = target;
    Qt::KeyboardModifiers modifiers;
    bool delivered = true;
    for (const TKLKeyStroke &stroke : script.strokes) {
        Qt::KeyboardModifier modifier = Qt::NoModifier;
        if (stroke.vk == KLVKShift)
            modifier = Qt::ShiftModifier;
        else if (stroke.vk == KLVKControl)
            modifier = Qt::ControlModifier;
        else if (stroke.vk == KLVKMenu)
            modifier = Qt::AltModifier;
        // the modifiers held after the stroke (QKeyEvent shows a modifier key's own event with the state before it)
        if (modifier != Qt::NoModifier)
            modifiers.setFlag(modifier, stroke.down);
        QWidget *receiver = target ? fixed.data() : QApplication::focusWidget();
        if (!receiver) {
            delivered = false;
            continue;
        }
        const QString typed = stroke.down ? textOf(stroke, modifiers.testFlag(Qt::ShiftModifier)) : QString();
        const QEvent::Type type = stroke.down ? QEvent::KeyPress : QEvent::KeyRelease;
        const quint32 nativeKey = quint32(stroke.vk);
        if (wait) {
            QKeyEvent event(type, qtKeyOf(stroke), modifiers, 0, nativeKey, 0, typed);
            QCoreApplication::sendEvent(receiver, &event);
        } else {
            QCoreApplication::postEvent(receiver, new QKeyEvent(type, qtKeyOf(stroke), modifiers, 0, nativeKey, 0, typed));
        }
    }
    return script.ok && delivered;
}

namespace {

// Opens the view's protected state query: a using-declaration makes it public
// while the member pointer stays one of QAbstractItemView.
struct ViewStateAccess : QAbstractItemView {
    using QAbstractItemView::state;
    using QAbstractItemView::EditingState;
};

} // namespace

bool KLViewIsEditing(const QAbstractItemView *view)
{
    constexpr auto stateOf = &ViewStateAccess::state;
    return view && (view->*stateOf)() == ViewStateAccess::EditingState;
}

QString KLKeyTextOf(QChar ch)
{
    switch (ch.unicode()) {
    case u'{': return QStringLiteral("{{}");
    case u'}': return QStringLiteral("{}}");
    case u'+': case u'^': case u'%': case u'~': case u'(': case u')':
        return QStringLiteral("{%1}").arg(ch);
    default: return QString(ch);
    }
}

bool StartEditOnKey(QAbstractItemView *tree, QKeyEvent *event)
{
    if (!tree || !event || KLViewIsEditing(tree))
        return false;
    const QModelIndex current = tree->currentIndex();
    const bool editable = current.isValid() && current.flags().testFlag(Qt::ItemIsEditable);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (editable)
            tree->edit(current);
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || typed[0].unicode() < 32 || typed[0].unicode() == 127 || !editable)
        return false;
    tree->edit(current);
    if (!KLViewIsEditing(tree))
        return false;
    if (typed[0] != u' ') {
        QWidget *editor = tree->focusWidget();
        if (editor && editor != tree && editor != tree->viewport())
            SendKeys(KLKeyTextOf(typed[0]), true, editor);
    }
    return true;
}

} // namespace kl
