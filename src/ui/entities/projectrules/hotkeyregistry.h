#pragma once
// The hot keys the program has registered with the desktop, by modifier and
// key. The quick-access numbers of projects ask it whether their keys are
// there. Linux desktops grant no global hot keys to a program, so the grab
// in force refuses every key and the table stays empty; a platform that has
// them (or a test) installs a grab that succeeds.

#include <QSet>
#include <QString>

#include <functional>
#include <mutex>

namespace kl {

// HotKeyModifier of the user settings: 3 Ctrl+Alt, 5 Shift+Alt, 6 Ctrl+Shift,
// 7 Ctrl+Shift+Alt, 8 the Windows key.
QString KLHotKeyModifierText(int hotKeyModifier);

class THotkeyRegistry {
public:
    // Asks the desktop for the key; true when it granted it.
    using TGrab = std::function<bool(int hotKeyModifier, int key)>;

    // The key of digit d (0..9) on the main keys and on the numeric keypad.
    static int DigitKey(int digit);
    static int KeypadDigitKey(int digit);

    // Registers the key through the grab; true when it is now registered.
    bool Register(int hotKeyModifier, int key);
    void Unregister(int hotKeyModifier, int key);
    void Clear();
    bool IsRegistered(int hotKeyModifier, int key) const;
    // The digit's key or its keypad key is registered.
    bool DigitRegistered(int hotKeyModifier, int digit) const;
    // Installs the grab; returns the previous one; empty restores the default (refuses).
    TGrab SetGrab(TGrab grab);

private:
    mutable std::mutex m_mutex;
    QSet<qint64> m_keys;
    TGrab m_grab;
};

// The registry of the process.
THotkeyRegistry &KLHotkeyRegistry();

} // namespace kl
