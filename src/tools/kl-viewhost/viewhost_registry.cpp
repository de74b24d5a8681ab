// The named views and dialogs of kl-viewhost.
#include "viewhost_registry.h"

#include <algorithm>

namespace kl::viewhost {

namespace {

// The pointer leads into the vector itself, so it holds only until the next entry is added, which
// may move the elements.
template <typename Entry>
const Entry *findEntry(const std::vector<Entry> &entries, const QString &name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry &e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

template <typename Entry>
QStringList entryNames(const std::vector<Entry> &entries)
{
    QStringList names;
    for (const Entry &e : entries)
        names << e.name;
    return names;
}

// Negative field widths pad on the right: with a width of 19, "quote" gets 14 blanks after it, and
// "view" gets two to line up with the six letters of "dialog".
template <typename Entry>
void appendLines(QString &text, const char *kind, const std::vector<Entry> &entries, qsizetype width)
{
    for (const Entry &e : entries)
        text += QStringLiteral("%1 %2  %3\n").arg(QLatin1String(kind), -6).arg(e.name, -int(width)).arg(e.description);
}

} // namespace

bool TViewhostRegistry::addView(const QString &name, const QString &description, TViewFactory create)
{
    // Both lists are searched, so a name is unique across views and dialogs together, and a
    // refused entry leaves the registry unchanged.
    if (view(name) || dialog(name))
        return false;
    m_views.push_back({name, description, std::move(create)});
    return true;
}

bool TViewhostRegistry::addDialog(const QString &name, const QString &description, TDialogOpener open)
{
    if (view(name) || dialog(name))
        return false;
    m_dialogs.push_back({name, description, std::move(open)});
    return true;
}

const TViewhostRegistry::View *TViewhostRegistry::view(const QString &name) const
{
    return findEntry(m_views, name);
}

const TViewhostRegistry::Dialog *TViewhostRegistry::dialog(const QString &name) const
{
    return findEntry(m_dialogs, name);
}

QStringList TViewhostRegistry::viewNames() const
{
    return entryNames(m_views);
}

QStringList TViewhostRegistry::dialogNames() const
{
    return entryNames(m_dialogs);
}

QString TViewhostRegistry::listText() const
{
    // The longest name of both kinds sets one width, so the descriptions line up over the whole
    // list. With no entries the width stays 0 and the text is empty.
    qsizetype width = 0;
    for (const QString &name : viewNames() + dialogNames())
        width = std::max(width, name.size());
    QString text;
    appendLines(text, "view", m_views, width);
    appendLines(text, "dialog", m_dialogs, width);
    return text;
}

} // namespace kl::viewhost
