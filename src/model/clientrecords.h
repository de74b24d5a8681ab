#pragma once
// Record routines several entity views share: clients from vCard files, the
// client categories of a client, cancelling a client with what hangs on its
// projects, text phrases and their groups, and the document folders. Every
// write of several statements runs in one transaction: it is stored whole or
// not at all. Questions come before the transaction opens.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADConnection;

// ---- client import

// Cancels the contacts an import wrote for the client (imported set, not
// cancelled yet) as one statement of a write in progress on the connection;
// raises when it fails. A re-import replaces them so, and invoices or quotes
// that name one keep it; contacts made by hand stay.
void KLCancelImportedContacts(TKLADConnection &adc, const QString &clientNr);
// The same for the imported contacts of the keys, each found by its key (for
// an import that holds the client's contacts already).
void KLCancelImportedContacts(TKLADConnection &adc, const QString &clientNr, const QStringList &contactNrs);

// Imports the first card of the vCard file as a client (and, when the card has
// an address, an e-mail or a phone, as its imported contact). False without a
// message for a missing file; false with the error "vCard-Import" and nothing
// written for a file that cannot be read or parsed, or when the write fails.
// A card without organisation and name imports nothing and gives true.
bool KLImportClientFromVCard(const QString &fileName);
// What the import of several files tells its progress window.
struct TKLImportProgress {
    // Before each file: its index and name.
    std::function<void(int index, const QString &fileName)> showFile;
    // After each file: true when the user has cancelled (the import ends).
    std::function<bool()> cancelled;
};
// Imports the files in order (the file chooser's selection). After each file
// not cancelled, its folder becomes the user's "vCardPath" (the next start
// folder). The number of files imported.
int KLImportVCardFileList(const QStringList &fileNames, const TKLImportProgress &progress = {});
// The start folder of the file chooser: the user's "vCardPath", else the desktop.
QString KLVCardStartFolder();

// ---- client categories

struct TKLClientCategoryItem {
    QString key;    // clientcategory_nr, upper-cased
    QString name;   // categoryname
    bool checked = false;
};
// The live categories by name, checked where the client has a live link; with
// onlyChecked the unchecked ones are left out. An empty or invalid client key
// checks none.
QList<TKLClientCategoryItem> KLClientCategoryItems(const QString &clientNr, bool onlyChecked);
// Stores the check marks as the client's links: an existing link row (live or
// cancelled) is revived or cancelled, a checked category without one gets a
// new row. False for an empty or invalid key, or when the write failed (then
// nothing is stored).
bool KLSaveClientCategories(const QList<TKLClientCategoryItem> &items, const QString &clientNr);
// Cancels the category and all its links, after the question when ask is set.
bool KLDeleteClientCategory(const QString &categoryNr, bool ask);

// ---- clients

// Cancels the client, its live projects, stamps the user assignments of its
// cancelled projects, and cancels the live times, project items, invoices,
// quotes, to-dos, call-log entries and history of those projects. All or
// nothing: false for an empty key or when any step fails (then nothing changed).
bool CancelClientCascade(const QString &clientNr);

// ---- text phrases

// Adds the phrase (trimmed, trailing line breaks removed) to the group; the
// new key, or empty when the text is empty or the group has it already.
QString KLAddTextphrase(const QString &text, int group, bool isGlobal);
// The caption of the group (taken modulo 128); empty above 15.
QString KLGetTextphraseGroupText(int group);
// Clears the list and adds the 16 captions in group order.
void KLFillTextphraseGroupList(QStringList &list);

// ---- document folders

// Asks for a name and creates the folder; true with the new key, false (key
// unchanged) on cancel or a failed write.
bool KLAddDocumentFolder(void *owner, QString &key);
// Asks for the new name of the folder and stores it; true when stored.
bool KLRenameDocumentFolder(void *owner, const QString &folderNr, QString &name);
// After its questions cancels the folder and moves its documents (cancelled
// ones too) to the general folder, in one transaction; true when done.
bool KLDeleteDocumentFolder(void *owner, const QString &folderNr);

} // namespace kl
