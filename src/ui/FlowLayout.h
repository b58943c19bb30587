#pragma once
// A row of buttons that wraps: its items stand side by side at their natural widths while they
// fit, and go on a further line when the window is too narrow for them. A stretch item takes the
// spare width of its line, so that what follows it on that line stands at the right edge.

#include <QtWidgets/QLayout>

#include <QtCore/QList>

class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent = nullptr);
    ~TFlowLayout() override;

    // A row of its own (a button with its arrow), kept whole on one line.
    void AddLayout(QLayout* layout);
    void AddWidget(QWidget* widget);
    void AddStretch();

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle (only measures when apply is false); the height used.
    int Arrange(const QRect& rect, bool apply) const;
    int Spacing() const;

    QList<QLayoutItem*> FItems;
};
