#pragma once
// TfrmTimestamps ("Zeitstempel"): the modal window that lists the time
// entries of one invoice, task, project or client, opened from the invoice
// and task dialogs and the project-item tree. "Drucken" prints the list and
// keeps the window open.

#include "timestampstree.h"

#include "kl_baseforms.h"

class QGroupBox;
class QLabel;

namespace kl {

class TKLPickClient;
class TKLPickDate;
class TKLPickProject;
class TKLPickTodo;

class TfrmTimestamps : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmTimestamps(QWidget *owner);

    TqvKLTreeTimestamps *vtvTimes = nullptr;
    QToolBar *tbtimes = nullptr;
    QGroupBox *gbFilter = nullptr;
    QWidget *paInvoice = nullptr;
    QWidget *paTodo = nullptr;
    QWidget *paProject = nullptr;
    TKLPickDate *edDaterange_start = nullptr;
    TKLPickDate *edDaterange_end = nullptr;
    TKLPickClient *cbClient = nullptr;
    TKLPickTodo *cbTodo = nullptr;
    TKLPickProject *cbProject = nullptr;

    // Prepares the window for the list of the invoice, client, project or
    // task (the filters of its first read); nothing is read yet.
    void Prepare(const QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                 const QString &todo_nr, bool read_only, TDateTime date_from, TDateTime date_till,
                 TqvKLTreeTimestampsFilterStatus filter_status, TFilterBookingArchive filter_booking_archive);
    // The first read, as when the window shows.
    void ReadList();

protected:
    void showEvent(QShowEvent *event) override;
    void Displaystatus() override;

private:
    void btnOkClick();
    bool m_read = false;
};

// Shows the list window modally; true when it was closed with OK.
bool ShowTimestampsList(QWidget *owner, const QString &invoice_nr, const QString &client_nr,
                        const QString &project_nr, const QString &todo_nr, bool read_only, TDateTime date_from,
                        TDateTime date_till, TqvKLTreeTimestampsFilterStatus filter_status,
                        TFilterBookingArchive filter_booking_archive);

} // namespace kl
