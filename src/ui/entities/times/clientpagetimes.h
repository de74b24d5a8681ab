#pragma once
// The page "Zeiten" of the client dialog: the client's time entries and
// below them, behind a splitter, their 3D chart, whose height the page keeps
// for the user (at most half the page). KLInstallClientPageTimes puts it on
// the client dialog's page.

#include <QWidget>

class QSplitter;

namespace kl {

class TqvKLChart3D;
class TqvKLTreeTimestampsExt;

class TKLClientTimesPane : public QWidget {
    Q_OBJECT
public:
    explicit TKLClientTimesPane(QWidget *parent = nullptr);
    // Keeps the chart's height.
    ~TKLClientTimesPane() override;

    QSplitter *spTimes = nullptr;
    TqvKLTreeTimestampsExt *vtvTimes = nullptr;
    TqvKLChart3D *ctTimes = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};

void KLInstallClientPageTimes();

} // namespace kl
