// The document list's defaults, its columns' members and the tests of its masters.
#include "documentlisttypes.h"

#include "guidkeys.h"

namespace kl {

namespace {

// The member of each header column, in the header's order.
constexpr TqvKLTreeDocumentsColumn kMembers[KLDocumentListColumnCount] = {
    kldTitle, kldDocumentNumber, kldDocumenttype, kldDocumentstate, kldSecuritylevel, kldFiledate, kldFilesize,
    kldFilename, kldClientname, kldProjectname, kldFolder, kldCreator, kldTodo, kldDateCreated, kldComment};

// Only the part before the first ";" is tested, so a master holding several keys counts as set or
// not by its first key alone.
bool guidText(const QString &text)
{
    const QString first = text.section(u';', 0, 0).trimmed();
    return KLIsGuidKeyText(first);
}

} // namespace

// The header's index and the set member's number differ: index 1 is the document number, whose
// member kldDocumentNumber has the number 9. An index outside the header gives the title.
TqvKLTreeDocumentsColumn KLDocumentListColumnMember(int headerColumn)
{
    return headerColumn >= 0 && headerColumn < KLDocumentListColumnCount ? kMembers[headerColumn] : kldTitle;
}

// 127 has bits 0 to 6 set, so these are the first seven members of the enumeration; reordering its
// members would change the default.
TqvKLTreeDocumentsColumns KLDocumentListDefaultColumns() { return KLDocumentListColumnsFromInt(127); }

// Bits above the last member are dropped: with fifteen members, 32768 (bit 15) gives an empty set.
TqvKLTreeDocumentsColumns KLDocumentListColumnsFromInt(int value)
{
    TqvKLTreeDocumentsColumns set;
    for (int i = 0; i < EnumCount<TqvKLTreeDocumentsColumn>; ++i)
        if (value & (1 << i))
            set.include(TqvKLTreeDocumentsColumn(i));
    return set;
}

// The inverse of KLDocumentListColumnsFromInt: title and document number give 1 + 512 = 513.
int KLDocumentListColumnsToInt(const TqvKLTreeDocumentsColumns &columns)
{
    int value = 0;
    for (int i = 0; i < EnumCount<TqvKLTreeDocumentsColumn>; ++i)
        if (columns.contains(TqvKLTreeDocumentsColumn(i)))
            value |= 1 << i;
    return value;
}

bool KLDocumentKeySet(const QString &key) { return IsGUIDSet(key) && KLIsGuidKeyText(key); }

// MasterParentProject_Nr is not tested, so a filter with that key alone does not count as having a
// master.
bool KLDocumentListMasterKeySet(const TKLDocumentListFilter &f)
{
    return guidText(f.MasterClient_Nr) || guidText(f.MasterProject_Nr) || guidText(f.MasterTodo_Nr)
           || guidText(f.MasterObject_Nr);
}

// The copy replaces a key already in that master, even when the object is empty; any other table
// name leaves the three masters as they are.
void KLDocumentListApplyMasterTable(TKLDocumentListFilter &f)
{
    const QString table = f.MasterTablename.trimmed().toLower();
    if (table == u"clients")
        f.MasterClient_Nr = f.MasterObject_Nr;
    else if (table == u"projects")
        f.MasterProject_Nr = f.MasterObject_Nr;
    else if (table == u"todo")
        f.MasterTodo_Nr = f.MasterObject_Nr;
}

QString KLDocumentListGroupByText(TqvKLTreeDocumentsGroupBy groupBy, bool groupByFolder)
{
    QString text;
    switch (groupBy) {
    case klgbdNone: break;
    case klgbdClient: text = QStringLiteral("Kunde"); break;
    case klgbdSecuritylevel: text = QStringLiteral("Sicherheitsst."); break;
    case klgbdProject: text = QStringLiteral("Projekt"); break;
    case klgbdTodo: text = QStringLiteral("Aufgabe"); break;
    case klgbdCreator: text = QStringLiteral("Ersteller"); break;
    }
    if (groupByFolder)
        text = text.isEmpty() ? QStringLiteral("Ordner") : QStringLiteral("Ordner/") + text;
    return text.remove(u'&');
}

bool KLDocumentIsLinkType(TKLDocumentType type)
{
    return type == dtLink || type == dtLinkServer || type == dtLinkServerHierarchic;
}

} // namespace kl
