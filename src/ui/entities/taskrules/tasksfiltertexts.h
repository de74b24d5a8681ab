#pragma once
// The texts a task list gives of its filters and its grouping: the state
// filter's caption, the chosen task states, priorities and categories, the
// short text of all filters, the HTML fragments of the status line and the
// grouping's caption; and whether any filter narrows the list.

#include "tasktreetypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The caption of the state filter ("Erledigte" ... "Kann begonnen werden",
// nothing for every task), " Verantwortlich" after it for the tasks one is
// responsible for.
QString KLTodoFilterStatusText(const TKLTodoFilter &filter);
// The names of the chosen task states in use, joined with ",", shortened in
// the middle to about 60 characters. `active` tells whether a state is in use.
QString KLTodoFilterTaskstateText(const TKLTodoFilter &filter, const std::function<bool(int state)> &active);
// The texts of the chosen priorities, joined with ", ".
QString KLTodoFilterPriorityText(const TKLTodoFilter &filter);
// The names of the chosen categories while the category filter applies
// (well-formed keys only), joined with ","; `name` gives a category's name
// (empty: not found).
QString KLTodoFilterCategoryText(const TKLTodoFilter &filter, const std::function<QString(const QString &)> &name);

// What the texts above are for one list.
struct TKLTodoFilterTexts {
    QString status;
    QString taskstates;
    QString priorities;
    QString categories;
};
TKLTodoFilterTexts KLTodoFilterTextsOf(const TKLTodoFilter &filter, const std::function<bool(int state)> &active,
                                       const std::function<QString(const QString &)> &categoryName);
// The short text of all filters: "[Offene] [Hoch] [Aufgabenpool]" or with a
// search text "[Offene] ['Angebot']".
QString KLTodoFilterTextSimple(const TKLTodoFilter &filter, const TKLTodoFilterTexts &texts);
// The fragments of the status line, each in a small coloured font (the
// search text HTML-escaped).
QString KLTodoFilterTextHtml(const TKLTodoFilter &filter, const TKLTodoFilterTexts &texts);
// The grouping's caption for the status display ("Projekt", "Kategorie/Bearbeiter", ...),
// the user fields by their captions.
QString KLTodoGroupByText(const TKLTodoFilter &filter, const QStringList &userfieldCaptions);

// The names of the live, active categories by key (keys in capitals); empty
// without the main connection. Database errors show the box and raise.
QHash<QString, QString> KLReadTodoCategoryNames();

// Some filter narrows the list: states, a search text, a state filter,
// categories, priorities other than all six, or a date.
bool KLTodoHasFilter(const TKLTodoFilter &filter);

} // namespace kl
