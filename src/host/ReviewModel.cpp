/*
 * Serves the review table from a bound ReviewEditor, turning the view's 0-based rows into the
 * editor's 1-based rows. cells() keeps the texts of a single row, so the seven cells of a row
 * painted in turn compute them once. bind, reset and rowsChanged each drop that row, so no stale
 * texts are served after the rows change.
 */
#include "host/ReviewModel.h"

namespace zezivov {

namespace {

const char* const kHeaders[kReviewColumns] = {"",     "    Filename", "Left Date", "Size",
                                              "Action", "Right Date",  "Size"};

}  // namespace

QString ActionCellText(const std::string& action) {
  // "->" becomes a right arrow and "<-" a left arrow; any other code is shown as it is.
  if (action == "->") return QString(QChar(0x2192));
  if (action == "<-") return QString(QChar(0x2190));
  return QString::fromStdString(action);
}

void ReviewTableModel::bind(const ReviewEditor* editor) {
  beginResetModel();
  editor_ = editor;
  cachedRow_ = -1;
  endResetModel();
}

void ReviewTableModel::reset() {
  beginResetModel();
  cachedRow_ = -1;
  endResetModel();
}

void ReviewTableModel::rowsChanged(int first, int last) {
  cachedRow_ = -1;
  // With no rows there are no valid indexes to report, so no signal is sent.
  if (rowCount() == 0) return;
  emit dataChanged(index(first, 0), index(last, kReviewColumns - 1));
}

int ReviewTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || editor_ == nullptr) return 0;
  return editor_->RowCount();
}

int ReviewTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kReviewColumns;
}

const ReviewRowCells& ReviewTableModel::cells(int row) const {
  // Only the last row asked for is kept; asking for another row replaces it, and a reference
  // returned earlier then shows the new row's texts.
  if (row != cachedRow_) {
    cached_ = editor_->Cells(row + 1, times_);
    cachedRow_ = row;
  }
  return cached_;
}

const TFileListEntry& ReviewTableModel::entry(int row) const {
  return editor_->EntryOfRow(row + 1);
}

QVariant ReviewTableModel::data(const QModelIndex& index, int role) const {
  // Only display text is served; an unbound model returns an empty value.
  if (role != Qt::DisplayRole || !index.isValid() || editor_ == nullptr) return {};
  const std::string& text = cells(index.row()).cells[index.column()];
  if (index.column() == 4) return ActionCellText(text);
  return QString::fromStdString(text);
}

QVariant ReviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || section >= kReviewColumns) return {};
  return QString(kHeaders[section]);
}

}  // namespace zezivov
