#pragma once
// The invoice dialog's clipboard watch: while it is registered (from the
// dialog's show to its end) every change of the system clipboard is read;
// a text that differs from the last one seen and holds valid invoice items
// is offered for pasting. On X11 every change anywhere counts; on Wayland
// the compositor tells a program of clipboard changes only while one of its
// windows has the focus, so a text copied while the dialog is in the
// background is seen when it gets the focus back.

#include "invoiceoutput.h"

#include <QObject>

#include <functional>

namespace kl {

class TfrmInvoiceEdit;

class TKLInvoiceClipboardWatcher : public QObject {
    Q_OBJECT
public:
    explicit TKLInvoiceClipboardWatcher(QObject *parent = nullptr);
    ~TKLInvoiceClipboardWatcher() override;

    // Joins the clipboard's change signal (once).
    void RegisterClipboardViewer();
    // Leaves it (when joined).
    void UnregisterClipboardViewer();
    bool Registered() const;

    // While it answers true, changes are not read (the dialog's noevents).
    std::function<bool()> NoEvents;
    // A new text with valid invoice items was seen: the dialog comes to the
    // front and the item list pastes (asking first).
    std::function<void()> OnItemsOffered;

    // One change of the clipboard (what the signal runs).
    void ClipboardChanged();
    QString OldClipboard() const { return m_watch.OldClipboard(); }

private:
    TKLInvoiceClipboardWatch m_watch;
    QMetaObject::Connection m_connection;
};

// The invoice dialog's watch (made when the dialog first shows; null before).
TKLInvoiceClipboardWatcher *KLInvoiceEditClipboardWatcher(TfrmInvoiceEdit *dialog);

} // namespace kl
