#pragma once
// A contact source whose entries are given in advance: what each position
// reads as, whether the source can be reached at all, and a record of the
// customer numbers written back. For the tests of the contact import and for
// the view host without an address book.

#include "contactsource.h"

#include <QMap>

namespace kl {

struct TKLScriptedContact {
    TKLContact contact;
    TKLContactRead read = TKLContactRead::Ok;
    QString error;               // for TKLContactRead::Failed
};

class TKLScriptedContactSource : public IContactSource {
public:
    explicit TKLScriptedContactSource(QList<TKLScriptedContact> entries, QString caption = QStringLiteral("Kontakte"));

    QString caption() const override { return m_caption; }
    // Keeps the entries whose creation time lies in the bounds (0: never
    // created, kept only without an upper bound), newest first.
    bool read(TDateTime from, TDateTime before, QString &error) override;
    int count() const override { return int(m_read.size()); }
    TKLContactRead item(int index, TKLContact &contact, QString &error) override;
    bool setCustomerId(int index, const QString &customerId, QString &error) override;

    // The source cannot be reached: read fails with this text.
    void setUnreachable(const QString &why) { m_unreachable = why; }
    // setCustomerId of the position fails with this text.
    void setWriteBackFailure(int index, const QString &why) { m_writeFailures.insert(index, why); }
    // The customer numbers written, by position of the read list.
    const QMap<int, QString> &writtenIds() const { return m_written; }

private:
    QString m_caption;
    QList<TKLScriptedContact> m_entries;
    QList<int> m_read;   // indexes into m_entries, newest first
    QString m_unreachable;
    QMap<int, QString> m_writeFailures;
    QMap<int, QString> m_written;
};

} // namespace kl
