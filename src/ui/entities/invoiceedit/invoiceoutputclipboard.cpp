/*
 * Connects the system clipboard's change signal to a handler that reads the text, asks the watch
 * whether it counts as new and then calls the dialog's callback; registering and unregistering
 * just join and leave that signal.
 */
#include "invoiceoutputclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kl {

TKLInvoiceClipboardWatcher::TKLInvoiceClipboardWatcher(QObject *parent) : QObject(parent) {}

TKLInvoiceClipboardWatcher::~TKLInvoiceClipboardWatcher() { UnregisterClipboardViewer(); }

void TKLInvoiceClipboardWatcher::RegisterClipboardViewer()
{
    // A second connection would run the handler twice for one change.
    if (m_connection)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        m_connection = connect(clipboard, &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
}

void TKLInvoiceClipboardWatcher::UnregisterClipboardViewer()
{
    if (m_connection)
        disconnect(m_connection);
    m_connection = {};
}

bool TKLInvoiceClipboardWatcher::Registered() const { return bool(m_connection); }

void TKLInvoiceClipboardWatcher::ClipboardChanged()
{
    if (NoEvents && NoEvents())
        return;
    // Stays unset without data, while data without text, such as a picture, becomes an empty
    // string.
    std::optional<QString> text;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        // no data at all: the clipboard could not be read
        if (const QMimeData *data = clipboard->mimeData())
            text = data->hasText() ? data->text() : QString();
    }
    if (m_watch.Changed(text) && OnItemsOffered)
        OnItemsOffered();
}

} // namespace kl
