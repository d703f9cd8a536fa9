#include "platform/qt/testing/system_dialog_probe.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace detail {

TSystemDialogView ProbeSystemDialog() {
  TSystemDialogView out;
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr) return out;
  out.Open = true;
  out.Title = w->windowTitle().toStdString();
  out.Active = w->isActiveWindow();
  out.Minimized = w->isMinimized();
  for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->inherits("QPushButton")) out.Buttons.push_back(b->text().toStdString());
  if (const auto* view = w->findChild<QTreeView*>("treeView")) {
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    out.ListedEntries = model->rowCount(root);
    // An entry's width as the view's item delegate measures it for a fit to the contents.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.decorationSize = view->iconSize();
    for (int c = 0; c < view->header()->count(); ++c) {
      if (view->isColumnHidden(c)) continue;
      int widest = 0;
      for (int r = 0; r < out.ListedEntries; ++r)
        widest = std::max(widest, view->itemDelegate()->sizeHint(option, model->index(r, c, root)).width());
      if (view->columnWidth(c) < widest)
        out.CutColumns.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
      if (out.ListedEntries > 0) out.FirstEntry.push_back(model->index(0, c, root).data().toString().toStdString());
    }
  }
  return out;
}

void CancelSystemDialog() {
  if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
}

}  // namespace detail
