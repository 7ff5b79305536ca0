#pragma once
// The review list as a table model: rows are computed when the view asks for them, from the
// profile's row map and entries, so that a million rows cost no memory of their own.
#include <QAbstractTableModel>
#include <QString>

#include "engine/decide/FileTimeTexts.h"
#include "engine/decide/ReviewEditing.h"

namespace zezivov {

inline constexpr int kReviewColumns = 7;

// The action codes of the engine as arrows.
QString ActionCellText(const std::string& action);

class ReviewTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ReviewTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void bind(const ReviewEditor* editor);
  // The rows were rebuilt or removed.
  void reset();
  // The texts of rows first to last (0-based view rows) changed.
  void rowsChanged(int first, int last);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The cells and the entry of a view row (0-based).
  const ReviewRowCells& cells(int row) const;
  const TFileListEntry& entry(int row) const;

 private:
  const ReviewEditor* editor_ = nullptr;
  mutable FileTimeTexts times_;
  mutable int cachedRow_ = -1;
  mutable ReviewRowCells cached_;
};

}  // namespace zezivov
