// The view "history" of kl-viewhost.
#include "viewhost_historylist.h"

#include "viewhost_printpdf.h"

#include "guidkeys.h"
#include "historylisttree.h"
#include "kladquery.h"

#include <QPointer>

namespace kl::viewhost {

namespace {

// Whether the table holds the key in the column.
bool holds(const char *table, const char *column, const QString &key)
{
    const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from %2 where %1 = :vh_key")
                                         .arg(QLatin1String(column), QLatin1String(table)),
                                     {{QStringLiteral("vh_key"), key}}, false);
    return !q->Eof();
}

} // namespace

TViewhostView CreateHistoryListView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateHistoryListPane(nullptr));
    window->setWindowTitle(QStringLiteral("Historie"));
    window->resize(context.size.isValid() ? context.size : QSize(1000, 600));
    QPointer<TqvKLTreeHistoryExt> shown(KLHistoryListTreeOf(window.get()));
    const QString key = context.key;
    TViewhostView view;
    view.window = std::move(window);
    // every user's entries with every node open, for the picture
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        if (!KLIsGuidKeyText(key))
            return fail(QStringLiteral("--key names no client or project"));
        shown->Initialize(0);
        if (holds("clients", "client_nr", key))
            shown->SetMasterClient_Nr(key);
        else if (holds("projects", "project_nr", key))
            shown->SetMasterProject_Nr(key);
        else
            return fail(QStringLiteral("--key names no client or project"));
        shown->SetFilterState(klfshAll);
        shown->SetFilterUser_Nr(QString());
        shown->SetFilterDate(klfdDateAll);
        shown->SetFilterText(QString());
        if (!shown->Read())
            return fail(QStringLiteral("the list read nothing"));
        shown->DisplayStatus();
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
