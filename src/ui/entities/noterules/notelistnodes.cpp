// The nodes of the notes list: rows, groups, texts and the expansion state.
#include "notelistnodes.h"

#include "kladquery.h"

namespace kl {

struct TKLNoteListRowReader::Columns {};

TKLNoteListRowReader::TKLNoteListRowReader(TKLADQuery &query, const TKLNoteListNaming &naming)
    : m_query(query), m_naming(naming), m_columns(std::make_unique<Columns>())
{
}

TKLNoteListRowReader::~TKLNoteListRowReader() = default;

void TKLNoteListRowReader::read(TKLNoteListRow &) const {}

QString KLNoteListGroupKey(const TKLNoteListRow &, TqvKLTreeNotesGroupBy) { return {}; }
TNoteRec KLNoteListGroupRec(const TKLNoteListRow &, TqvKLTreeNotesGroupBy, const TKLNoteListNaming &) { return {}; }
TNoteRec KLNoteListCategoryRec(const TKLNoteListRow &) { return {}; }
void KLNoteListAddRow(const TKLNoteListRow &, TqvKLTreeNotesGroupBy, bool, const TKLNoteListNaming &,
                      TKLNoteGroupingContext &, std::vector<TKLNoteListStep> &)
{
}
std::vector<TKLNoteListStep> KLNoteListSteps(const std::vector<TKLNoteListRow> &, TqvKLTreeNotesGroupBy, bool,
                                             const TKLNoteListNaming &)
{
    return {};
}
QString KLNoteListGroupByText(TqvKLTreeNotesGroupBy, bool) { return {}; }
QString KLNoteListCellText(const TNoteRec &, int, const TKLNoteListCellContext &) { return {}; }
QString KLNoteListStaticText(const TNoteRec &, int) { return {}; }
QString KLNoteListHint(const TNoteRec &, int, const QString &) { return {}; }
int KLNoteListCompare(const TNoteRec &, const TNoteRec &, int) { return 0; }
bool KLNoteListShowsCornerMark(const TNoteRec &, bool) { return false; }
int KLNoteListDateColumnWidth(TqvKLTreeNotesGroupBy, bool) { return 100; }
std::vector<TKLNoteListColumnSpec> KLNoteListColumns(const TqvKLTreeNotesColumns &, bool, TqvKLTreeNotesObject)
{
    return {};
}
bool KLNoteListColumnOffered(int, TqvKLTreeNotesObject) { return true; }
QString KLNoteListExpansionKey(const TNoteRec &) { return {}; }
bool KLNoteListExpandsFor(const TNoteRec &, const QStringList &) { return false; }

} // namespace kl
