#pragma once
// Typed input for our own widgets: a small key language ("+a", "^(ac)",
// "{DOWN 3}", "~") turned into key strokes, and the start of in-place editing
// when the user simply types on a focused tree node.
//
// The strokes are delivered as Qt key events to a widget of this process (the
// focused one unless a target is given); nothing ever reaches the system's
// input queue. Errors (an unknown key name, a character without a key, a brace
// without its closing brace) are reported through the notifier with the title
// "SendKeys".

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace kl {

// The answer of KLStringToVKey for a name that is not in the key-name table.
inline constexpr int KLInvalidVKey = 65535;

// Virtual-key codes of the modifier keys.
inline constexpr int KLVKShift = 16;
inline constexpr int KLVKControl = 17;
inline constexpr int KLVKMenu = 18;   // Alt

// The virtual-key code of a key name of the table ("ENTER" 13, "F5" 116, "PGDN"
// 34, ...; the letter case of the name does not matter). Without an error
// report: KLInvalidVKey for an unknown name.
int KLLookupVKey(const QString &name);
// KLLookupVKey; an unknown name is reported as
// Invalid Key Name in StringToVKey("name") and gives KLInvalidVKey.
int StringToVKey(const QString &name);

// True for the keys sent with the extended-key flag: page up/down, end, home,
// the arrows, insert and delete.
bool KLIsExtendedVKey(int vk);

// The key of a character and the modifiers it needs: letters take their
// upper-case virtual key (Shift for an upper-case letter), digits and the blank
// their own code, tab, enter, backspace and escape theirs; another printable
// character is sent as itself (virtual key 0). Found false for a character no
// key produces (other control characters).
struct TKLCharKey {
    bool found = false;
    int vk = 0;
    bool shift = false;
};
TKLCharKey KLCharKey(QChar ch);

// One key going down or up. `ch` is the character the key was found for
// (null for named keys and modifiers).
struct TKLKeyStroke {
    int vk = 0;
    QChar ch;
    bool down = true;
    bool extended = false;
    bool operator==(const TKLKeyStroke &other) const = default;
};

// What a key text asks for: the strokes in order and the messages to report.
// ok is false for an empty text and for a brace without its closing brace
// (then the strokes end where the error was found).
struct TKLKeyScript {
    bool ok = false;
    QList<TKLKeyStroke> strokes;
    QStringList errors;
};
// Reads the key language:
//   "+" "^" "%"  hold Shift, Ctrl, Alt for the next key (or for a group);
//   "(" ... ")"  a group: the held modifiers stay down until ")";
//   "~"          Enter;
//   "{NAME}"     a named key, "{NAME n}" the key n times ("{{}" and "{}}" the
//                braces themselves); a one-character name is that character's key;
//   any other character its own key.
// Held modifiers are released after each key outside a group and at the end.
TKLKeyScript KLParseKeys(const QString &text);

// Delivers the key text to the target (nullptr: the application's focus
// widget) as key events: with wait each event is handled before the next one
// is made, else the events are posted. The messages are reported through the
// notifier. False for an empty text, a brace without its closing brace, or no
// widget to send to.
bool SendKeys(const QString &text, bool wait, QWidget *target = nullptr);

// True while the view has a cell editor open.
bool KLViewIsEditing(const QAbstractItemView *view);

// The key text that types the character itself ("+" becomes "{+}", "{" "{{}").
QString KLKeyTextOf(QChar ch);

// Typing on a focused tree node, called with each key press before the view's
// own handling; nothing while the view is editing. Enter starts editing the
// current cell. A key that produces a printable character starts editing the
// current cell and, when the editor opened and the character is not a blank,
// types the character into the editor. True when the key was used (the view
// then leaves it alone): Enter always, a character when the editor opened.
bool StartEditOnKey(QAbstractItemView *tree, QKeyEvent *event);

} // namespace kl
