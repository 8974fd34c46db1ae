// A layout that places its items in lines, wrapping to a new line when the
// width runs out; the lines are packed to the left, to the right or centred
// (Qt::AlignHCenter).
#pragma once

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int hSpacing, int vSpacing, Qt::Alignment align = Qt::AlignLeft);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return items_.size(); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int hSpacing_;
  int vSpacing_;
  Qt::Alignment align_;
};
