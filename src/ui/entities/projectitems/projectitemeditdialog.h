#pragma once
// The edit dialog of one project item ("Leistung"): a service or material of a
// project with quantity, unit, prices, VAT, currency, date, place and comment,
// or a billing-period item that sums and links the time entries of a range.
// What is not drawing (the new item, the templates, the price arithmetic, the
// state of the controls, the save checks and the save) is in
// ../projectitemrules/projectitemdialogrules.h.

#include "kl_datetime.h"

#include <QString>

class QWidget;

namespace kl {

// Opens the dialog; true when it was closed with "&Speichern". An empty
// `projectitemNr` opens a new item and receives its new key; project, user,
// client, item date and range preset the new item, `fromTimes` (or a range)
// makes it a billing-period item; an item date of 0 means today. False without
// "Projektleistungen anzeigen" and for an item that cannot be read.
bool ShowProjectItemEdit(QWidget *owner, QString &projectitemNr, const QString &projectNr, const QString &userNr,
                         const QString &clientNr, TDateTime itemDate, TDateTime dateFrom, TDateTime dateTill,
                         bool fromTimes);

} // namespace kl
