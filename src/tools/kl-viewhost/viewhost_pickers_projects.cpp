// The project, task, task-template, invoice and catalog-item pickers of kl-viewhost.
#include "viewhost_pickers_projects.h"

#include "kl_pickproject.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>

#include <functional>

namespace kl::viewhost {

namespace {

// A form with the picker under its label and the picker's hint below; the
// picker takes --key, else the first row of its sample search (no dialog opens).
template <typename Picker>
void runPickerForm(const TViewhostContext &context, QWidget *owner, const QString &label, const QString &sample,
                   const std::function<TKLPickerSearch(const QString &)> &search,
                   const std::function<void(Picker &, const QString &)> &setKey,
                   const std::function<void(Picker &)> &prepare = {})
{
    // The dialog lives on the stack and owns the pickers and labels as its children, so everything
    // is gone when this function returns. That is why the openers below have no window to hand
    // back and return nullptr.
    QDialog form(owner);
    form.setWindowTitle(QStringLiteral("Auswahlfelder"));
    auto *layout = new QFormLayout(&form);
    auto *picker = new Picker(&form);
    picker->setMinimumWidth(340);
    // Runs before the picker gets its key. The openers below pass no prepare step, so the test
    // also keeps an empty function from being called, which would throw.
    if (prepare)
        prepare(*picker);
    layout->addRow(label, picker);
    auto *empty = new Picker(&form);
    empty->SetEmptyText(QStringLiteral("Suchen"));
    // The second picker gets a placeholder but never a key, to show the empty state next to the
    // filled one.
    layout->addRow(QStringLiteral("&Leer:"), empty);
    QString key = context.key;
    // The search runs just when no --key was given. value(0) yields an empty string for an empty
    // result, where an index access would be out of range.
    if (key.isEmpty())
        key = KLPickerSearchKeys(search(sample)).value(0);
    // The setter comes in as a function because its name differs by picker, for example
    // setProject_nr and setInvoice_nr.
    setKey(*picker, key);
    // The label takes a copy of the hint after the key is set; it does not follow later changes of
    // the tooltip.
    layout->addRow(QString(), new QLabel(picker->toolTip(), &form));
    // The height is asked for once all rows are in the layout, so the hint counts in; the width is
    // fixed.
    form.resize(480, form.sizeHint().height());
    // Blocks until the dialog is closed, which keeps the local objects alive while it is used.
    form.exec();
}

} // namespace

QWidget *OpenPickerProjectForm(const TViewhostContext &context, QWidget *owner)
{
    runPickerForm<TKLPickProject>(
        context, owner, QStringLiteral("&Projekt:"), QStringLiteral("Planung"),
        [](const QString &text) { return KLProjectPickerSearch(text, {}); },
        [](TKLPickProject &p, const QString &key) { p.setProject_nr(key); });
    return nullptr;
}

QWidget *OpenPickerTodoForm(const TViewhostContext &context, QWidget *owner)
{
    runPickerForm<TKLPickTodo>(
        context, owner, QStringLiteral("&Aufgabe:"), QStringLiteral("Angebot"),
        [](const QString &text) { return KLTodoPickerSearch(text, QString()); },
        [](TKLPickTodo &p, const QString &key) { p.setTodo_nr(key); });
    return nullptr;
}

QWidget *OpenPickerTodoTemplateForm(const TViewhostContext &context, QWidget *owner)
{
    // The key goes in through setTodo_nr, as for the task picker, but the sample row comes from
    // the search for templates.
    runPickerForm<TKLPickTodoTemplate>(
        context, owner, QStringLiteral("&Vorlage:"), QStringLiteral("Vorlage"),
        [](const QString &text) { return KLTodoTemplatePickerSearch(text, QString()); },
        [](TKLPickTodoTemplate &p, const QString &key) { p.setTodo_nr(key); });
    return nullptr;
}

QWidget *OpenPickerInvoiceForm(const TViewhostContext &context, QWidget *owner)
{
    runPickerForm<TKLPickInvoice>(
        context, owner, QStringLiteral("&Rechnung:"), QStringLiteral("Wartung"),
        [](const QString &text) { return KLInvoicePickerSearch(text, QString()); },
        [](TKLPickInvoice &p, const QString &key) { p.setInvoice_nr(key); });
    return nullptr;
}

QWidget *OpenPickerCatalogItemForm(const TViewhostContext &context, QWidget *owner)
{
    // The shortcut letter is the v inside the word, because "&Leer:" on the same form already
    // takes the L.
    runPickerForm<TKLPickCatalogItem>(
        context, owner, QStringLiteral("Leistungs&vorlage:"), QStringLiteral("Pauschale"),
        [](const QString &text) { return KLCatalogItemPickerSearch(text, QString()); },
        [](TKLPickCatalogItem &p, const QString &key) { p.setCatalogitem_nr(key); });
    return nullptr;
}

} // namespace kl::viewhost
