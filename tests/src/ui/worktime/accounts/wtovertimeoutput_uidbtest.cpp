// The prints and exports of the two overtime lists on SQLite, E signed in:
// "Liste drucken" prints the shown columns with the hours summed, "Export"
// writes the shown columns into a workbook that the desktop then opens.
#include "wtovertime_dbfixture.h"

#include "../../trees/export/exporttestkit.h"
#include "../wtlistprint_testing.h"

#include "configuration.h"
#include "kl_desktop.h"
#include "kl_exportoptions.h"

#include <QUrl>

namespace kl::test {

namespace {

// Excel in use and the export right held while the object lives.
class ScopedExport {
public:
    ScopedExport() : m_saved(KLConfiguration()->UseExcel) { KLConfiguration()->UseExcel = true; }
    ~ScopedExport() { KLConfiguration()->UseExcel = m_saved; }
    ScopedExport(const ScopedExport &) = delete;
    ScopedExport &operator=(const ScopedExport &) = delete;

private:
    bool m_saved;
};

// What a click on the "Export" button wrote: the options the list offered,
// the workbook as read back and the address the desktop was asked to open.
struct TExported {
    bool clicked = false;
    QString title;
    QStringList visibleFields;
    QJsonObject book;
    QString opened;
};

template <class List, class Read>
TExported clickExport(List &list, int exportTag, Read read)
{
    TExported out;
    QTemporaryDir dir;
    auto host = std::make_shared<HeadlessDesktopHost>();
    const ScopedDesktopHost scopedHost(host);
    QWidget window;
    window.resize(1000, 600);
    auto *layout = new QVBoxLayout(&window);
    auto *toolbar = new QToolBar(&window);
    layout->addWidget(toolbar);
    list.setParent(&window);
    layout->addWidget(&list);
    list.SetToolbar(toolbar);
    list.Initialize();
    list.CreateToolbar();
    read(list);
    list.DisplayStatus();
    window.show();
    list.ExportOptionsOpener = [&](QWidget *, TKLExportOptions &options) {
        out.title = options.exporttitle;
        for (int pos = 0; const TKLExportField *f = options.GetColumnByOrder(pos); ++pos)
            if (f->Visible)
                out.visibleFields << f->FieldName;
        options.exportpath = dir.path() + u'/';
        options.exportfilename = QStringLiteral("export.xlsx");
        return true;
    };
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, exportTag);
    out.clicked = button && button->isVisible() && button->isEnabled();
    if (out.clicked) {
        mouseClick(button, button->rect().center());
        out.opened = host->lastOpenedUrl();
        if (!out.opened.isEmpty())
            out.book = readXlsx(QUrl(out.opened).toLocalFile());
    }
    list.ExportOptionsOpener = nullptr;
    window.hide();
    list.setParent(nullptr);
    return out;
}

QString cellText(const QJsonObject &book, const char *name)
{
    return cell(book, name).value(QStringLiteral("value")).toVariant().toString();
}

} // namespace

TEST_F(WTOvertimeDb, TheAccountListPrintsAndExportsItsAccountsWithTheHoursSummed)
{
    addAccount(kAccountA, kE, 0, 12.5);
    addAccount(kAccountB, kE, 1, -2.25);
    rights({kWTRightExport});
    const ScopedExport excel;
    const auto read = [](TqvWTTreeOvertimeaccounts &l) {
        l.SetMasterUser_nr(kE);
        ASSERT_TRUE(l.Read());
    };

    TqvWTTreeOvertimeaccounts printedList;
    const TWTPrintedList printed = WTClickPrintButton(printedList, pmcotaPrint, read);
    ASSERT_TRUE(printed.clicked);
    EXPECT_TRUE(printed.result);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Overtimeaccounts")});
    EXPECT_EQ(printed.title, QStringLiteral("Überstundenkonten"));
    const QString &t = printed.text;
    for (const char *shown : {"Überstundenkonten", "Erika Muster", "Überstunden", "Gleitzeit", "12,50", "-2,25",
                              "Endsumme", "10,25"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown << "\n" << t.toStdString();

    TqvWTTreeOvertimeaccounts exportedList;
    const TExported exported = clickExport(exportedList, pmcotaExportToExcel, read);
    ASSERT_TRUE(exported.clicked);
    EXPECT_EQ(exported.title, QStringLiteral("Überstundenkonten"));
    EXPECT_EQ(exported.visibleFields, (QStringList{QStringLiteral("USERNAME"), QStringLiteral("TOTALHOURS"),
                                                   QStringLiteral("ACCOUNTTYPE"), QStringLiteral("DATE_LASTBOOKED")}));
    ASSERT_FALSE(exported.opened.isEmpty()) << "the written workbook is opened";
    EXPECT_EQ(cellText(exported.book, "B1"), QStringLiteral("Stunden"));
    QStringList types{cellText(exported.book, "C2"), cellText(exported.book, "C3")};
    types.sort();
    EXPECT_EQ(types, (QStringList{QStringLiteral("Gleitzeit"), QStringLiteral("Überstunden")}));
    EXPECT_DOUBLE_EQ(cell(exported.book, "B2").value(QStringLiteral("value")).toDouble() +
                         cell(exported.book, "B3").value(QStringLiteral("value")).toDouble(),
                     10.25);

    // without the export right the button does not show
    rights();
    TqvWTTreeOvertimeaccounts without;
    EXPECT_FALSE(clickExport(without, pmcotaExportToExcel, read).clicked);
}

TEST_F(WTOvertimeDb, TheBookingListPrintsAndExportsTheBookingsOfItsAccountWithTheirSum)
{
    addAccount(kAccountA, kE, 0, 2.5);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kMinusHalf, kAccountA, -0.5, 2);
    addBooking(kCancelled10, kAccountA, 10.0, 2, true);
    rights({kWTRightExport});
    const ScopedExport excel;
    const auto read = [](TqvWTTreeOvertimes &l) {
        l.SetColumnsAvailable({wtotcDateRange, wtotcTotalhours, wtotcManualentry, wtotcComment});
        l.GroupBy = wtgbotYear;
        l.SetMasterOvertimeaccount_Nr(kAccountA);
        ASSERT_TRUE(l.Read());
    };

    TqvWTTreeOvertimes printedList;
    const TWTPrintedList printed = WTClickPrintButton(printedList, pmcotPrint, read);
    ASSERT_TRUE(printed.clicked);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Overtimes")});
    EXPECT_EQ(printed.title, QStringLiteral("Überstundeneinträge"));
    const QString &t = printed.text;
    for (const char *shown : {"2026", "01.01.2026 - 28.01.2026", "3,00", "-0,50", "Endsumme", "2,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("10,00"))) << "the cancelled booking";
    // the year's caption stands above its bookings
    EXPECT_LT(t.indexOf(QStringLiteral("2026\n")), t.indexOf(QStringLiteral("01.01.2026 - 28.01.2026")));

    TqvWTTreeOvertimes exportedList;
    const TExported exported = clickExport(exportedList, pmcotExportToExcel, read);
    ASSERT_TRUE(exported.clicked);
    EXPECT_EQ(exported.visibleFields, (QStringList{QStringLiteral("DATE_BEGIN"), QStringLiteral("DATE_END"),
                                                   QStringLiteral("TOTALHOURS"), QStringLiteral("MANUALENTRY"),
                                                   QStringLiteral("COMMENT")}));
    ASSERT_FALSE(exported.opened.isEmpty());
    EXPECT_EQ(cellText(exported.book, "A1"), QStringLiteral("Von"));
    EXPECT_EQ(cellText(exported.book, "C1"), QStringLiteral("Überstunden"));
    EXPECT_DOUBLE_EQ(cell(exported.book, "C2").value(QStringLiteral("value")).toDouble() +
                         cell(exported.book, "C3").value(QStringLiteral("value")).toDouble(),
                     2.5);
    // the footer sums the hours
    EXPECT_EQ(cellText(exported.book, "C4"), QStringLiteral("=SUM(C2:C3)"));
    EXPECT_DOUBLE_EQ(cell(exported.book, "C4").value(QStringLiteral("cached")).toDouble(), 2.5);
}

} // namespace kl::test
