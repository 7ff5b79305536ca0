#pragma once
// Draws the review list's cells: folder rows as one band with their path across the first three
// columns, file rows coloured by their action, the sizes and dates of a copy that would make the
// destination smaller or older in red, and banded gradients by the row's file number.
#include <QColor>
#include <QStyledItemDelegate>

class QTableView;

namespace zezivov {

class ReviewTableModel;

// A channel of a gradient colour at position of span.
QColor GradientColor(const QColor& start, const QColor& end, int position, int span);
// 2/10 of the way towards black.
QColor Darkened(const QColor& color);

class ReviewCellPainter : public QStyledItemDelegate {
 public:
  ReviewCellPainter(const ReviewTableModel* model, QTableView* view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  void paintFolderCell(QPainter* painter, const QStyleOptionViewItem& option, int row,
                       int column) const;
  void paintFileCell(QPainter* painter, const QStyleOptionViewItem& option, int row,
                     int column) const;

  const ReviewTableModel* model_;
  QTableView* view_;
};

}  // namespace zezivov
