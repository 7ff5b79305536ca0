/*
 * Paints every cell of the review table itself instead of leaving it to the view's default
 * drawing. paint picks a folder or a file painter from the row's entry. Both painters read the
 * entry and the row's texts from the model, and the folder painter also reads column positions
 * from the view. Backgrounds are horizontal gradients across the columns, one colour step per
 * column, from GradientColor, and a selected or focused cell is dimmed with Darkened. Text colour
 * follows the entry's copy mode, and size and date texts turn red when the copy would leave the
 * destination smaller or older.
 */
#include "host/ReviewCellPainter.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "engine/decide/ActionDecision.h"
#include "engine/decide/TimeComparison.h"
#include "host/ReviewModel.h"

namespace zezivov {

namespace {

// Folder rows run from kFolderDark to kFolderDark, so they are flat until a copy direction swaps
// one end for kFolderLight.
const QColor kFolderDark(0, 199, 249);
const QColor kFolderLight(176, 239, 255);
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kOddPlain(234, 234, 234);
const QColor kOddLight(248, 248, 248);
const QColor kEvenPlain(255, 255, 255);
const QColor kEvenDark(246, 246, 246);
constexpr int kFolderIndent = 15;
constexpr int kSizeMargin = 2;
constexpr int kTextMargin = 1;

// Integer interpolation of one channel, truncated by the division; for example start 0, end 176,
// position 3, span 6 gives 0 + 3 * 176 / 6 = 88.
int Channel(int start, int end, int position, int span) {
  return start + position * (end - start) / span;
}

// The tests run in this order and the first match wins: right-ward copies navy, left-ward maroon,
// move green, delete red, anything else black.
QColor TextColorOf(TCopyMode mode) {
  if (CopiesToRight(mode)) return kNavy;
  if (CopiesToLeft(mode)) return kMaroon;
  if (mode == cmMove) return kGreen;
  if (mode == cmDelete) return kRed;
  return Qt::black;
}

// The copy would leave the destination smaller (sizes) or older (dates) than it is.
bool SizeWarning(const TFileListEntry& e) {
  // A destination that does not exist never warns; for example a copy to the right of 100 bytes
  // over an existing 200-byte file warns.
  if (CopiesToRight(e.CopyMode)) return e.RightExists && e.LeftSize < e.RightSize;
  if (CopiesToLeft(e.CopyMode)) return e.LeftExists && e.RightSize < e.LeftSize;
  return false;
}
// Warns when the destination exists and CompareFileTimes puts the source's time before the
// destination's.
bool DateWarning(const TFileListEntry& e) {
  if (CopiesToRight(e.CopyMode)) return e.RightExists && CompareFileTimes(e.LeftTime, e.RightTime) < 0;
  if (CopiesToLeft(e.CopyMode)) return e.LeftExists && CompareFileTimes(e.RightTime, e.LeftTime) < 0;
  return false;
}

// By the model's headers: the dates (2, 5) and the action (4) are centred, the sizes (3, 6)
// right-aligned, the number and the name left-aligned.
Qt::Alignment AlignmentOf(int column) {
  switch (column) {
    case 2:
    case 4:
    case 5: return Qt::AlignCenter;
    case 3:
    case 6: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

bool Selected(const QStyleOptionViewItem& option) {
  return (option.state & QStyle::State_Selected) != 0;
}
bool Focused(const QStyleOptionViewItem& option) {
  return (option.state & QStyle::State_HasFocus) != 0;
}

}  // namespace

// A span of zero or less returns start, so no division by zero can happen.
QColor GradientColor(const QColor& start, const QColor& end, int position, int span) {
  if (span <= 0) return start;
  return QColor(Channel(start.red(), end.red(), position, span),
                Channel(start.green(), end.green(), position, span),
                Channel(start.blue(), end.blue(), position, span));
}

// Each channel is scaled by 8/10 and truncated, for example 255 becomes 204 and 249 becomes 199.
QColor Darkened(const QColor& color) {
  return QColor(color.red() * 8 / 10, color.green() * 8 / 10, color.blue() * 8 / 10);
}

ReviewCellPainter::ReviewCellPainter(const ReviewTableModel* model, QTableView* view)
    : QStyledItemDelegate(view), model_(model), view_(view) {}

// save and restore keep this cell's clip, font and pen from leaking into the next cell; the clip
// also keeps the folder name, drawn wider than the cell, inside it.
void ReviewCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  painter->setClipRect(option.rect);
  painter->setFont(option.font);
  // Only LeftIsFolder decides the kind of row, whatever the right side holds.
  if (model_->entry(index.row()).LeftIsFolder) {
    paintFolderCell(painter, option, index.row(), index.column());
  } else {
    paintFileCell(painter, option, index.row(), index.column());
  }
  painter->restore();
}

void ReviewCellPainter::paintFolderCell(QPainter* painter, const QStyleOptionViewItem& option,
                                        int row, int column) const {
  const TFileListEntry& e = model_->entry(row);
  QColor start = kFolderDark;
  QColor end = kFolderDark;
  if (CopiesToRight(e.CopyMode)) end = kFolderLight;
  if (CopiesToLeft(e.CopyMode)) start = kFolderLight;
  // Example for a copy to the right, column 3 of span 6: from (0,199,249) to (176,239,255) gives
  // (88,219,252).
  QColor background = GradientColor(start, end, column, kReviewColumns - 1);
  if (Selected(option) || Focused(option)) background = Darkened(background);
  painter->fillRect(option.rect, background);
  // Columns 3 to 6 of a folder row get their background only.
  if (column > 2) return;
  // The name runs across the first three columns; each draws its part of it.
  const int left = option.rect.left() - view_->columnViewportPosition(column) +
                   view_->columnViewportPosition(0);
  // The band is as wide as the first three columns together; with the clip set in paint, each of
  // those cells shows only its own slice, and the three slices line up as one string.
  int width = 0;
  for (int c = 0; c <= 2; ++c) width += view_->columnWidth(c);
  // left is column 0's left edge in this cell's coordinates; for column 2 at viewport position
  // 238, with column 0 at 0, left is 238 - 238 + 0 = 0.
  const QRect band(left + kTextMargin, option.rect.top(), width, option.rect.height());
  painter->setPen(Selected(option) ? Qt::white : Qt::black);
  // The path text is cells[1], pushed right by kFolderIndent spaces.
  painter->drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                    QString(kFolderIndent, ' ') + QString::fromStdString(model_->cells(row).cells[1]));
}

void ReviewCellPainter::paintFileCell(QPainter* painter, const QStyleOptionViewItem& option,
                                      int row, int column) const {
  const TFileListEntry& e = model_->entry(row);
  const ReviewRowCells& cells = model_->cells(row);
  const bool selected = Selected(option);
  QColor text = Qt::black;
  // The number column keeps the palette's plain base and highlight colours, with no gradient or
  // copy-mode colour.
  if (column == 0) {
    painter->fillRect(option.rect, selected ? option.palette.highlight().color()
                                            : option.palette.base().color());
    if (selected) text = option.palette.highlightedText().color();
  } else {
    // Row parity comes from the number text in cells[0]; text atoi cannot read gives 0 and counts
    // as even.
    const bool odd = std::atoi(cells.cells[0].c_str()) % 2 == 1;
    QColor start = odd ? kOddPlain : kEvenPlain;
    QColor end = start;
    const QColor light = odd ? kOddLight : kEvenDark;
    // A copy to the right fades from plain to light; a copy to the left mirrors it from light back
    // to plain.
    if (CopiesToRight(e.CopyMode)) end = light;
    if (CopiesToLeft(e.CopyMode)) {
      start = light;
      end = odd ? kOddPlain : kEvenPlain;
    }
    // Selection always dims the background, but focus dims it only when the row has a gradient.
    const bool gradient = start != end;
    // Column 0 is left out, so column 1 is position 0 and column 6 is position 5, the end colour,
    // of the span kReviewColumns - 2 = 5.
    QColor background = GradientColor(start, end, column - 1, kReviewColumns - 2);
    if (selected || (Focused(option) && gradient)) background = Darkened(background);
    painter->fillRect(option.rect, background);
    text = TextColorOf(e.CopyMode);
    // The red warnings override the copy-mode colour only in their own columns: sizes 3 and 6,
    // dates 2 and 5.
    if ((column == 3 || column == 6) && SizeWarning(e)) text = kRed;
    if ((column == 2 || column == 5) && DateWarning(e)) text = kRed;
  }
  painter->setPen(text);
  // Size cells keep 2 pixels from each side, all other cells 1.
  const int margin = column == 3 || column == 6 ? kSizeMargin : kTextMargin;
  const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
  // The action column shows arrows through ActionCellText, the same text that data() gives the
  // view.
  const QString shown = column == 4 ? ActionCellText(cells.cells[4])
                                    : QString::fromStdString(cells.cells[column]);
  painter->drawText(area, AlignmentOf(column), shown);
}

}  // namespace zezivov
