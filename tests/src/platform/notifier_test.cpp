#include "kl_cursor.h"
#include "kl_notifier.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(Notifier, HeadlessLogsAndReturnsDefault)
{
    QStringList lines;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    TNotification n;
    n.caption = u"Frage"_qs;
    n.text = u"Wirklich löschen?"_qs;
    n.type = TMsgDlgType::mtConfirmation;
    n.buttons = {mrYes, mrNo};
    n.defaultResult = mrNo;
    EXPECT_EQ(Notify(n), mrNo);
    ShowMessage(u"Fertig"_qs);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"Bestätigung [Frage]: Wirklich löschen?"_qs);
    EXPECT_EQ(lines[1], u"Information: Fertig"_qs);
}

TEST(Notifier, HeadlessPricegroupPickerCancelsAndKeepsTheKey)
{
    QStringList lines;
    ScopedNotifier scoped(std::make_shared<HeadlessNotifier>([&](const QString &l) { lines << l; }));
    QString key = u"{09A384F6-B273-4D18-A575-C65984B09EB3}"_qs;
    EXPECT_FALSE(InputPricegroupDialog(nullptr, u"Preisgruppe wählen: Max Muster"_qs, u"Preisgruppe"_qs, key));
    EXPECT_EQ(key, u"{09A384F6-B273-4D18-A575-C65984B09EB3}"_qs);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], u"Bestätigung [Preisgruppe]: Preisgruppe wählen: Max Muster (keine Eingabe möglich, abgebrochen)"_qs);
}

TEST(CursorHost, HeadlessRemembersShape)
{
    CursorHost &host = CurrentCursorHost();
    host.setScreenCursor(TCursor::crHourGlass);
    EXPECT_EQ(CurrentCursorHost().screenCursor(), TCursor::crHourGlass);
    host.setScreenCursor(TCursor::crDefault);
}
