/*
 * Holds a report template while it is edited and lets the designer change it by pointer or by
 * name. The geometry edits pass through the grid snap, and edits set the modified mark only when
 * they really change something; a successful SaveAs or any Load clears it. Name lookups hand out
 * property lists bound to the live report, and SetProperty writes through them. Trial preparation
 * instead runs on a copy made through the XML form, with code-filled data sets bound empty first.
 */
#include "kl_reportdesigndocument.h"

#include "kl_reportengine.h"
#include "kl_reportexpr.h"
#include "kl_reportfile.h"
#include "kl_reportproperties.h"

#include <algorithm>
#include <cmath>

namespace kl::report {

double KLDesignSnapToGrid(double pixels)
{
    // Halves round away from zero: 2.4 steps become 2, 2.5 become 3 and -2.5 become -3. Negative
    // results are possible, so callers that need zero or more clamp themselves.
    return std::round(pixels / KLDesignGridStep) * KLDesignGridStep;
}

double KLDesignCanvasScale(double available, double pagesWidth)
{
    // Also keeps the division below from a zero width. Otherwise 500 available for 1000 of pages
    // gives 0.5, while 1500 for 1000 stays at 1.
    if (available <= 0 || pagesWidth <= 0)
        return 1;
    return std::min(1.0, available / pagesWidth);
}

QString KLReportFieldDropText(const QString &dataSet, const QString &field)
{
    // Both names go into one arg() call, so a "%2" inside the data set name is not replaced in
    // turn. Invoice and total give [Invoice."total"].
    return QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}

QList<TKLDesignerFunction> KLReportDesignerFunctions(const QString &category)
{
    QList<TKLDesignerFunction> list;
    for (const TKLFunctionRegistry::Entry *entry : TKLFunctionRegistry::Global().EntriesOf(category))
        list.append({entry->name, entry->declaration, entry->description});
    return list;
}

void KLDesignBindEmptyDataSets(TKLReportEngine &engine)
{
    // Sets that already have data in the engine are kept, and query sets are left to the engine.
    // An empty set has no rows but still knows its declared fields, so HasField finds them.
    for (const TKLDataSetDef &def : engine.Report().dataSets)
        if (def.kind == TKLDataSetKind::Bound && !engine.DataSet(def.name))
            engine.BindDataSet(std::make_shared<TKLBoundDataSet>(def.name, def.fields));
}

bool KLDesignCopyReport(const TKLReport &report, TKLReport &copy, const QString &sourceName, QString *error)
{
    // Going through text means the copy shares no bands or objects with the original, and carries
    // just what the file form can express.
    return KLReportLoadFromXml(copy, KLReportToXml(report), sourceName, error);
}

bool KLDesignPrepareReport(const TKLReport &report, QString *error)
{
    TKLReport copy;
    if (!KLDesignCopyReport(report, copy, report.name, error))
        return false;
    TKLReportEngine engine(copy);
    // The engine works on the copy, and the empty sets must be bound before Prepare asks for their
    // data.
    KLDesignBindEmptyDataSets(engine);
    return engine.Prepare(error);
}

TKLPropertyList KLDesignProperties(TKLReport &report, const QString &name, bool *found)
{
    // Assumed found up front; only the fall-through at the end takes it back. The first match
    // wins, so an object hides a band, page or style of the same name. The returned properties act
    // on the live element and must not be used after it is deleted.
    if (found)
        *found = true;
    if (TKLReportObject *object = report.FindObject(name))
        return KLReportObjectProperties(*object);
    if (TKLBand *band = report.FindBand(name))
        return KLReportBandProperties(*band);
    if (TKLPage *page = report.FindPage(name))
        return KLReportPageProperties(*page);
    if (TKLReportStyle *style = report.FindStyle(name))
        return KLReportStyleProperties(*style);
    if (found)
        *found = false;
    return {};
}

bool TKLReportDesignDocument::Load(const QString &fileName, QString *error)
{
    m_modified = false;
    if (!KLReportLoadFromFile(m_report, fileName, error)) {
        // With the name cleared, a later Save() cannot write over the template that was open
        // before.
        m_fileName.clear();
        return false;
    }
    m_fileName = fileName;
    return true;
}

bool TKLReportDesignDocument::Save(QString *error)
{
    // Here fileName in SaveAs refers to m_fileName itself, so the assignment there changes
    // nothing.
    return SaveAs(m_fileName, error);
}

bool TKLReportDesignDocument::SaveAs(const QString &fileName, QString *error)
{
    // Name and mark change only after the write succeeded, so a failed save under a new name
    // leaves the document tied to its old file.
    if (!KLReportSaveToFile(m_report, fileName, error))
        return false;
    m_fileName = fileName;
    m_modified = false;
    return true;
}

namespace {

QString objectBaseName(TKLObjectType type)
{
    switch (type) {
    case TKLObjectType::Memo: return QStringLiteral("Memo");
    case TKLObjectType::Line: return QStringLiteral("Line");
    case TKLObjectType::Shape: return QStringLiteral("Shape");
    case TKLObjectType::Picture: return QStringLiteral("Picture");
    case TKLObjectType::QRCode: return QStringLiteral("QRCode");
    case TKLObjectType::RichText: return QStringLiteral("Rich");
    }
    return QStringLiteral("Object");
}

} // namespace

TKLBand *TKLReportDesignDocument::AddBand(TKLPage *page, TKLBandType type)
{
    if (!page)
        return nullptr;
    // Looks for the lowest bottom edge, not the last band in the list: bands at 0 with 3 cm and at
    // 5 with 1 cm put the new one at 6 cm.
    double top = 0;
    for (const auto &band : page->bands())
        top = std::max(top, band->top + band->height);
    TKLBand *band = page->addBand(type, m_report.UniqueName(KLReportBandTypeName(type)));
    band->top = KLDesignSnapToGrid(top);
    band->height = KLDesignSnapToGrid(KLReportPixelsPerCm);
    m_modified = true;
    return band;
}

TKLReportObject *TKLReportDesignDocument::AddObject(TKLBand *band, TKLObjectType type, QPointF position)
{
    if (!band)
        return nullptr;
    std::unique_ptr<TKLReportObject> object = KLReportCreateObject(type);
    object->name = m_report.UniqueName(objectBaseName(type));
    object->width = KLDesignSnapToGrid(2 * KLReportPixelsPerCm);
    // A line starts flat, and a QR code takes its width as height to be square; other types get
    // half a centimetre.
    object->height = type == TKLObjectType::Line ? 0 : KLDesignSnapToGrid(0.5 * KLReportPixelsPerCm);
    if (type == TKLObjectType::QRCode)
        object->height = object->width;
    object->left = KLDesignSnapToGrid(std::max(0.0, position.x()));
    object->top = KLDesignSnapToGrid(std::max(0.0, position.y()));
    m_modified = true;
    // Ownership passes to the band here, so all the fields are set before and the caller works
    // with the returned pointer.
    return band->add(std::move(object));
}

bool TKLReportDesignDocument::Delete(const QString &name)
{
    if (TKLReportObject *object = m_report.FindObject(name)) {
        // Removal goes through the owning band, as it does through the page for a band below.
        // Pointers the caller still holds to the removed element must be dropped.
        object->band->remove(object);
        m_modified = true;
        return true;
    }
    if (TKLBand *band = m_report.FindBand(name)) {
        band->page->remove(band);
        m_modified = true;
        return true;
    }
    return false;
}

void TKLReportDesignDocument::MoveObject(TKLReportObject *object, QPointF position)
{
    const double left = KLDesignSnapToGrid(position.x());
    const double top = KLDesignSnapToGrid(position.y());
    // Compared after snapping, so a drag from step 10 to 10.3 leaves the document unmarked. The 1
    // is added because qFuzzyCompare does not work against zero, a common coordinate.
    if (qFuzzyCompare(1 + left, 1 + object->left) && qFuzzyCompare(1 + top, 1 + object->top))
        return;
    object->left = left;
    object->top = top;
    m_modified = true;
}

void TKLReportDesignDocument::ResizeObject(TKLReportObject *object, QSizeF size)
{
    // Dragging an edge past the opposite one would give a negative size; it stops at zero.
    const double width = std::max(0.0, KLDesignSnapToGrid(size.width()));
    const double height = std::max(0.0, KLDesignSnapToGrid(size.height()));
    if (qFuzzyCompare(1 + width, 1 + object->width) && qFuzzyCompare(1 + height, 1 + object->height))
        return;
    object->width = width;
    object->height = height;
    m_modified = true;
}

void TKLReportDesignDocument::ResizeBand(TKLBand *band, double height)
{
    const double snapped = std::max(0.0, KLDesignSnapToGrid(height));
    if (qFuzzyCompare(1 + snapped, 1 + band->height))
        return;
    // Only this band's height changes; the tops of the other bands on the page stay.
    band->height = snapped;
    m_modified = true;
}

bool TKLReportDesignDocument::SetProperty(const QString &thing, const QString &property, const QString &text,
                                          QString *error)
{
    bool found = false;
    const TKLPropertyList list = KLDesignProperties(m_report, thing, &found);
    if (!found) {
        if (error)
            *error = QStringLiteral("Unbekanntes Element \"%1\"").arg(thing);
        return false;
    }
    const TKLProperty *p = KLFindProperty(list, property);
    if (!p) {
        if (error)
            *error = QStringLiteral("%1: Unbekannte Eigenschaft \"%2\"").arg(thing, property);
        return false;
    }
    // Entering the text already shown counts as success without touching the value or the mark.
    if (p->ToText() == text)
        return true;
    QString why;
    // The property's own reason is prefixed with element and property name, so the user sees which
    // entry was refused.
    if (!p->FromText(text, &why)) {
        if (error)
            *error = QStringLiteral("%1.%2: %3").arg(thing, property, why);
        return false;
    }
    m_modified = true;
    return true;
}

void TKLReportDesignDocument::SetScript(const QString &script)
{
    // An editor handing back unchanged text must not mark the document.
    if (script == m_report.script)
        return;
    m_report.script = script;
    m_modified = true;
}

} // namespace kl::report
