#pragma once
// The splitter of the forms: painted in its form's colour with a row of grip
// dots.

#include <QPoint>
#include <QSplitter>
#include <QSplitterHandle>

namespace kl {

// Where the grip dots of a splitter go: `count` dots, the first at `first`,
// each further one `step` on. A vertical bar (a splitter between panels side
// by side) steps down, any other steps right.
struct TSplitterDots {
    int count = 0;
    QPoint first;
    QPoint step;
};
TSplitterDots SplitterDots(int clientWidth, int clientHeight, bool verticalBar);

// A splitter whose handles paint the grip dots.
class TSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};

class TSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kl
