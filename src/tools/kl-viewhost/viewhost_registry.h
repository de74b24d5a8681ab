#pragma once
// The views and dialogs kl-viewhost opens by name. Each entry is registered
// with one line in RegisterViewhostEntries (viewhost_entries.cpp).

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kl::viewhost {

// What the command line hands to a view or dialog.
struct TViewhostContext {
    QString key;   // --key: a GUID key (tested) or empty
    QSize size;    // --size; invalid: the window's own size
    int year = 0;  // --month YYYY-MM: the period a view shows (0: its own)
    int month = 0;
    int page = -1; // --page N: the page a window with pages opens on (-1: its own)
    bool menu = false; // --menu: the view opens its context menu before the picture
    QString file{};    // --file: a file the dialog opens, or empty
};

// A view's window, built but not shown, and how it starts once shown: `start`
// begins the view's work (a tree reads its rows) and calls `ready` once what
// it shows is complete, or `fail` with the cause. Without `start` the window
// is ready when shown.
using TViewhostReady = std::function<void()>;
using TViewhostFail = std::function<void(const QString &message)>;
// A view that prints can write its print as a PDF file without a dialog
// (`printPdf`, once the view is ready): true when the file was written, else
// false with the cause.
struct TViewhostView {
    std::unique_ptr<QWidget> window;
    std::function<void(const TViewhostReady &ready, const TViewhostFail &fail)> start;
    std::function<bool(const QString &file, QString *error)> printPdf{};
    // A view with a context menu opens it over its focused row (`openMenu`,
    // once the view is ready) and returns the open menu; nullptr when it could not.
    std::function<QWidget *()> openMenu{};
};
using TViewFactory = std::function<TViewhostView(const TViewhostContext &context)>;

// Opens a dialog with `owner` as its owner form (not shown). A modal dialog
// returns when it is closed (nullptr); a window that stays open is returned and
// the host waits until it is closed.
using TDialogOpener = std::function<QWidget *(const TViewhostContext &context, QWidget *owner)>;

class TViewhostRegistry {
public:
    struct View {
        QString name;
        QString description;
        TViewFactory create;
    };
    struct Dialog {
        QString name;
        QString description;
        TDialogOpener open;
    };

    // Registers under the name; a name given twice keeps the first entry and
    // returns false.
    bool addView(const QString &name, const QString &description, TViewFactory create);
    bool addDialog(const QString &name, const QString &description, TDialogOpener open);

    // The entry of the name (exact); nullptr when there is none.
    const View *view(const QString &name) const;
    const Dialog *dialog(const QString &name) const;
    // The names in registration order.
    QStringList viewNames() const;
    QStringList dialogNames() const;
    // "--list": one line per entry, "view NAME  description" and "dialog NAME  description".
    QString listText() const;

private:
    std::vector<View> m_views;
    std::vector<Dialog> m_dialogs;
};

// Registers every view and dialog of the host (one line each).
void RegisterViewhostEntries(TViewhostRegistry &registry);

} // namespace kl::viewhost
