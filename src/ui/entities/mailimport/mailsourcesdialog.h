#pragma once
// The settings dialog "E-Mail-Quellen", beside the e-mail settings: the
// mail sources the mail import reads (a Maildir, an mbox file, a folder of
// ".eml" files or an IMAP mailbox), in the user's settings (section
// "MailSources"). The IMAP password is kept scrambled as the e-mail settings
// keep theirs and is never shown: an empty password field keeps the stored
// one. "&Testen" reads the chosen source's folders. Nothing is stored before
// "Ok".

#include "kl_baseforms.h"
#include "mailsource.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;
class QWidget;

namespace kl {

// Whether the source can be stored: a name not used by another source, and
// the kind's fields (a location; for IMAP a host, a port and a user). Empty
// when it can, else why not.
QString KLMailSourceProblem(const TKLMailSourceSettings &source, const QList<TKLMailSourceSettings> &others);

class TfrmConfigMailSources : public TfrmKLBaseDialog {
public:
    explicit TfrmConfigMailSources(QWidget *owner);

    // The sources as the dialog holds them (the edited one taken in).
    QList<TKLMailSourceSettings> Sources();
    // Adds an empty source and selects it.
    void AddSource();
    void RemoveSource();
    // Reads the selected source's folders and says how many it found.
    void TestSource();
    // Checks every source and stores them; false (with the message) when one
    // cannot be stored.
    bool Store();

    QListWidget *lbSources = nullptr;
    QToolButton *btnAdd = nullptr;
    QToolButton *btnRemove = nullptr;
    QWidget *paSource = nullptr;
    QComboBox *cbKind = nullptr;
    QLineEdit *edName = nullptr;
    QLabel *lbLocation = nullptr;
    QLineEdit *edLocation = nullptr;
    QToolButton *btnLocation = nullptr;
    QWidget *paImap = nullptr;
    QLineEdit *edHost = nullptr;
    QSpinBox *edPort = nullptr;
    QLineEdit *edUser = nullptr;
    QLineEdit *edPassword = nullptr;
    QLabel *lbPasswordStored = nullptr;
    QToolButton *btnTest = nullptr;

protected:
    void Displaystatus() override;

private:
    void showSource(int row);
    void takeSource();
    void chooseLocation();

    QList<TKLMailSourceSettings> m_sources;
    int m_row = -1;
    bool m_loading = false;
};

// Shows the dialog modally; true when stored with "Ok".
bool ShowConfigMailSources(QWidget *owner = nullptr);

} // namespace kl
