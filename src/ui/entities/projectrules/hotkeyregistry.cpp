// The hot-key table of the program.

#include "hotkeyregistry.h"

#include <Qt>

namespace kl {

namespace {

// Packs modifier and key into one number for the set, the modifier in the upper 32 bits and the
// key in the lower. The quint32 cast keeps a negative key from spreading its sign bits over the
// modifier. Modifier 3 with Key_1 (0x31) gives 0x300000031.
qint64 entry(int hotKeyModifier, int key)
{
    return (qint64(hotKeyModifier) << 32) | quint32(key);
}

} // namespace

QString KLHotKeyModifierText(int hotKeyModifier)
{
    switch (hotKeyModifier) {
    case 3:
        return QStringLiteral("Strg+Alt");
    case 5:
        return QStringLiteral("Shift+Alt");
    case 6:
        return QStringLiteral("Strg+Shift");
    case 7:
        return QStringLiteral("Strg+Shift+Alt");
    case 8:
        return QStringLiteral("Windows");
    default:
        return QString();
    }
}

int THotkeyRegistry::DigitKey(int digit)
{
    return int(Qt::Key_0) + digit;
}

int THotkeyRegistry::KeypadDigitKey(int digit)
{
    return int(Qt::KeypadModifier) | (int(Qt::Key_0) + digit);
}

bool THotkeyRegistry::Register(int hotKeyModifier, int key)
{
    // The lock stays held while the grab runs, and std::mutex is not recursive, so a grab must not
    // call back into this registry.
    std::lock_guard lock(m_mutex);
    if (m_keys.contains(entry(hotKeyModifier, key)))
        return true;
    if (!m_grab || !m_grab(hotKeyModifier, key))
        return false;
    m_keys.insert(entry(hotKeyModifier, key));
    return true;
}

void THotkeyRegistry::Unregister(int hotKeyModifier, int key)
{
    std::lock_guard lock(m_mutex);
    m_keys.remove(entry(hotKeyModifier, key));
}

void THotkeyRegistry::Clear()
{
    std::lock_guard lock(m_mutex);
    m_keys.clear();
}

bool THotkeyRegistry::IsRegistered(int hotKeyModifier, int key) const
{
    std::lock_guard lock(m_mutex);
    return m_keys.contains(entry(hotKeyModifier, key));
}

bool THotkeyRegistry::DigitRegistered(int hotKeyModifier, int digit) const
{
    // IsRegistered takes the lock itself on both calls, so this method must not hold it.
    return IsRegistered(hotKeyModifier, DigitKey(digit)) || IsRegistered(hotKeyModifier, KeypadDigitKey(digit));
}

THotkeyRegistry::TGrab THotkeyRegistry::SetGrab(TGrab grab)
{
    std::lock_guard lock(m_mutex);
    TGrab previous = std::move(m_grab);
    // Keys granted through the previous grab stay in the table.
    m_grab = std::move(grab);
    return previous;
}

THotkeyRegistry &KLHotkeyRegistry()
{
    static THotkeyRegistry registry;
    return registry;
}

} // namespace kl
