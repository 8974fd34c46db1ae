// The plain view of a tab whose screen is not built yet.
#pragma once

#include <QWidget>

class QLabel;

class PlaceholderView : public QWidget {
  Q_OBJECT

 public:
  explicit PlaceholderView(const QString& viewId, QWidget* parent = nullptr);
  QString viewId() const { return viewId_; }

 private:
  void retranslate();

  QString viewId_;
  QLabel* text_;
};
