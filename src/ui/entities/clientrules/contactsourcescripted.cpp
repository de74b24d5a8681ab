// A contact source of given entries.

#include "contactsourcescripted.h"

#include <algorithm>

namespace kl {

TKLScriptedContactSource::TKLScriptedContactSource(QList<TKLScriptedContact> entries, QString caption)
    : m_caption(std::move(caption)), m_entries(std::move(entries))
{
}

bool TKLScriptedContactSource::read(TDateTime from, TDateTime before, QString &error)
{
    m_read.clear();
    if (!m_unreachable.isEmpty()) {
        error = m_unreachable;
        return false;
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        const double created = m_entries.at(i).contact.created.days();
        if (from.days() != 0.0 && created != 0.0 && created < from.days())
            continue;
        if (before.days() != 0.0 && (created == 0.0 || created >= before.days()))
            continue;
        m_read << i;
    }
    std::stable_sort(m_read.begin(), m_read.end(), [this](int a, int b) {
        return m_entries.at(a).contact.created.days() > m_entries.at(b).contact.created.days();
    });
    return true;
}

TKLContactRead TKLScriptedContactSource::item(int index, TKLContact &contact, QString &error)
{
    contact = TKLContact();
    if (index < 1 || index > m_read.size()) {
        error = QStringLiteral("Kein Eintrag an Position %1.").arg(index);
        return TKLContactRead::Failed;
    }
    const TKLScriptedContact &e = m_entries.at(m_read.at(index - 1));
    if (e.read != TKLContactRead::Ok) {
        error = e.error;
        return e.read;
    }
    contact = e.contact;
    contact.IndexToOutlookItem = index;
    return TKLContactRead::Ok;
}

bool TKLScriptedContactSource::setCustomerId(int index, const QString &customerId, QString &error)
{
    if (m_writeFailures.contains(index)) {
        error = m_writeFailures.value(index);
        return false;
    }
    if (index < 1 || index > m_read.size()) {
        error = QStringLiteral("Kein Eintrag an Position %1.").arg(index);
        return false;
    }
    m_written.insert(index, customerId);
    m_entries[m_read.at(index - 1)].contact.CustomerID = customerId;
    return true;
}

} // namespace kl
