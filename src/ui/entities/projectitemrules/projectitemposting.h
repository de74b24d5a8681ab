#pragma once
// Open times posted as project items: the user picks what to post (the row
// given, the grand total or every row), the question whether the posted time
// entries are marked billed is asked once before anything is written, and
// each item is written together with the link of its time entries (and their
// billed state when the answer was yes) in one transaction, so an item never
// exists without its entries nor entries linked to an item that was not
// written.

#include "conversions.h"
#include "kl_datetime.h"
#include "projectitemopentimes.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

// Entries are linked and marked in statements of at most this many keys.
inline constexpr int KLMaxTimesPerMarkStatement = 50;
// Under this key the user may silence the question on marking.
inline constexpr char16_t KLMarkTimestampsQuestionKey[] = u"{14ECF79E-7C51-4C62-99CB-14C4F455FAA8}";

// What the user chose to post.
enum class TKLOpenTimesPostChoice { Cancel, SingleRow, GrandTotal, EveryRow };

// The buttons of the question: for a given row "Einzelsumme als Leistung
// übernehmen", else with fewer than two rows "Einzelsummen als Leistungen
// übernehmen", else "Gesamtsumme als Leistung übernehmen" and that one;
// "Abbruch" last. The choice of each, in the same order.
struct TKLOpenTimesPostButtons {
    QStringList captions;
    std::vector<TKLOpenTimesPostChoice> choices;
};
TKLOpenTimesPostButtons KLOpenTimesPostButtons(bool withNode, int rowCount);
// Asks through the notifier; Cancel for "Abbruch" or no answer.
TKLOpenTimesPostChoice KLAskOpenTimesPosting(void *owner, const QString &lead, bool withNode, int rowCount);

// One item to write.
struct TKLPostedItem {
    QString project_nr;
    QString user_nr;               // empty: the current user
    QString projectitemname;
    QString comment;
    int currency_lcid = 0;
    Currency price_accountable = 0;   // per unit
    Currency price_payable = 0;
    double quantity = 0;
    TDateTime date = 0;            // 0: today
    QStringList times_nr;          // the entries it is posted from
};

// Writes the item (category "Zeiten", unit hours, accountable) and links its
// entries in one transaction; with markAccounted the entries are set billed
// too. Refused when the project takes no items (CanAddItemToProject). Every
// entry must still be on no invoice item and no project item when the link
// runs: when one was taken meanwhile nothing is written, the user is told
// (KLTimesTakenMessage) and *taken is set. The new key, or empty when nothing
// was written. Tells the lists of the new item.
QString KLProjectItemsWritePostedItem(void *owner, const TKLPostedItem &item, bool markAccounted,
                                      const TKLItemChangedReceiver *sender, TKLADConnection *adc = nullptr,
                                      bool *taken = nullptr);

// What a posting needs of the list.
struct TKLOpenTimesPostContext {
    void *owner = nullptr;
    bool showTimestamps = false;        // kloepiShowTimestamps
    QString MasterProject_Nr;
    bool ignoreMasterProject = false;   // IgnoreMaster holds klimProject
    TKLOpenTimesEnv env;
    const TKLItemChangedReceiver *sender = nullptr;
    TKLADConnection *adc = nullptr;
};

// Posts open-time rows as items: the row of `node` or, without a node, the
// grand total or every row the user picks. True when the user went on and the
// items were written; the sums are the caller's to recompute. The items are
// written one by one and the posting stops at one whose entries were taken
// meanwhile.
bool KLProjectItemsPostOpenTimes(TVirtualNode &root, const TKLOpenTimesPostContext &context, const QString &lead,
                                 PVirtualNode node);

} // namespace kl
