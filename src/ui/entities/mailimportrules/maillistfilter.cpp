#include "maillistfilter.h"

#include <QRegularExpression>

namespace kl {

TKLMailFilter KLMailSourceFilterOf(const TKLMailListFilter &filter)
{
    TKLMailFilter out;
    if (filter.flagged == 1 || filter.flagged == 2)
        out.flagged = filter.flagged == 1;
    if (filter.status == 1 || filter.status == 2)
        out.unseen = filter.status == 2;
    out.receivedFrom = filter.from;
    out.receivedTill = filter.till;
    return out;
}

QString KLExtractProjectNumber(const QString &subject)
{
    if (const qsizetype hash = subject.indexOf(u'#'); hash >= 0)
        return subject.mid(hash + 1).section(u':', 0, 0);
    if (const qsizetype open = subject.indexOf(u'['); open >= 0) {
        const qsizetype close = subject.indexOf(u']', open + 1);
        return close < 0 ? subject.mid(open + 1) : subject.mid(open + 1, close - open - 1);
    }
    return {};
}

bool KLMailMatchesFilter(const TKLMailInfo &mail, const TKLMailListFilter &filter,
                         const std::function<bool(const QString &address)> &isContactAddress)
{
    if (!filter.text.isEmpty()) {
        const QRegularExpression wildcard(
            QRegularExpression::wildcardToRegularExpression(u'*' + filter.text + u'*',
                                                            QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        if (!wildcard.match(mail.subject).hasMatch())
            return false;
    }
    const bool automaticCounts = filter.assignMode == klolamProject;
    if ((automaticCounts && filter.automatic == 1) || filter.assignMode == klolamAutomaticClient)
        return isContactAddress && isContactAddress(mail.senderAddress);
    if ((automaticCounts && filter.automatic == 2) || filter.assignMode == klolamAutomaticProject)
        return !KLExtractProjectNumber(mail.subject).isEmpty();
    return true;
}

TKLMailListRead KLReadMailList(TKLMailSource &source, const QString &folder, const TKLMailListFilter &filter,
                               const std::function<bool(const QString &address)> &isContactAddress,
                               const std::function<bool()> &stop,
                               const std::function<void(int number, int count)> &progress)
{
    TKLMailListRead read;
    QList<TKLMailInfo> all;
    if (!source.list(folder, KLMailSourceFilterOf(filter), all, read.error))
        return read;
    read.ok = true;
    const int count = int(all.size());
    for (int i = 0; i < count; ++i) {
        // Asked before every mail, so that a press is taken once; before the
        // sixth mail the answer does not count.
        const bool pressed = stop && stop();
        if (i >= 5 && pressed) {
            read.stopped = true;
            break;
        }
        if (progress)
            progress(i + 1, count);
        if (KLMailMatchesFilter(all[i], filter, isContactAddress))
            read.mails << all[i];
    }
    return read;
}

QString KLMailReadProgressText(int number, int count)
{
    return count == 1 ? QString() : QStringLiteral("E-Mails geprüft %1/%2").arg(number).arg(count);
}

} // namespace kl
