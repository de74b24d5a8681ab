#pragma once
// A click on a work-time list's print button, as a user gives it: the list on
// a shown window with its toolbar, the button "Liste drucken" pressed with the
// mouse; the report options answered OK, the print and output dialog writing
// the prepared report as a PDF file, whose pages are read back as text.

#include "../../reports/engine/reportpdftools.h"
#include "kl_inputevents.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_toolbuttons.h"
#include "kl_treetoolbars.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

struct TWTPrintedList {
    bool clicked = false;         // the button was there, shown and enabled
    bool result = false;          // what the print answered
    QStringList optionsAsked;     // the report names the options were asked under
    QString title;                // the title the print dialog was given
    TKLPrinterOrientation orientation = poPortrait;
    int pages = 0;
    QString text;                 // the pages' text, laid out as on paper
};

// The list is read by `read` after its toolbar was made; `printTag` is its
// print command. `byKey`: Ctrl+P pressed in the list instead of the button.
template <class List, class Read>
TWTPrintedList WTClickPrintButton(List &list, int printTag, Read read, bool byKey = false)
{
    TWTPrintedList out;
    QTemporaryDir dir;
    QWidget host;
    host.resize(1000, 600);
    auto *layout = new QVBoxLayout(&host);
    auto *toolbar = new QToolBar(&host);
    layout->addWidget(toolbar);
    list.setParent(&host);
    layout->addWidget(&list);
    list.SetToolbar(toolbar);
    list.Initialize();
    list.CreateToolbar();
    read(list);
    list.DisplayStatus();
    host.show();
    list.ReportOptionsOpener = [&out](QWidget *, const QString &name, TKLReportOptions &options) {
        out.optionsAsked << name;
        out.orientation = options.orientation;
        return true;
    };
    list.PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        out.title = options.reporttitle;
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        out.pages = int(engine.Prepared().pages.size());
        for (int page = 1; page <= out.pages; ++page)
            out.text += report::test::pdfPageText(pdf.fileName, page, true);
        return true;
    };
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, printTag);
    if (byKey) {
        out.clicked = true;
        keyClick(&list, Qt::Key_P, Qt::ControlModifier);
        out.result = !out.title.isEmpty();
    } else if ((out.clicked = button && button->isVisible() && button->isEnabled())) {
        // the button's own part, left of its drop-down arrow
        mouseClick(button, QPoint(6, button->height() / 2));
        out.result = !out.title.isEmpty();
    }
    list.ReportOptionsOpener = nullptr;
    list.PrintDialogOpener = nullptr;
    host.hide();
    list.setParent(nullptr);
    return out;
}

} // namespace kl::test
