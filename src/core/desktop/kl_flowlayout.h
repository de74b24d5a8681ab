#pragma once
// A layout that sets its items in a row and goes on in a new row where the
// width ends: a bar of buttons that fits a narrow window without cutting a
// button off or widening the window.

#include <QLayout>
#include <QList>

namespace kl {

class TKLFlowLayout : public QLayout {
public:
    explicit TKLFlowLayout(QWidget *parent = nullptr, int hSpacing = 6, int vSpacing = 4);
    ~TKLFlowLayout() override;

    // Blank space of `width` pixels between the items before and after it.
    void addSpacing(int width);
    // Pushes the items after it to the right end of their row (once a row).
    void addStretch();

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The widest item: the layout never needs more width than that.
    QSize minimumSize() const override;
    // Every item in one row.
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int doLayout(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
};

} // namespace kl
