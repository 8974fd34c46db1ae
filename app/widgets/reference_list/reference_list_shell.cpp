/*
 * Measures the top-level window around a widget, lays a message strip over it, and opens a
 * deletion prompt whose answer arrives later through a callback. No state is kept between calls:
 * the strip deletes itself on a timer and the prompt when it closes.
 */
#include "widgets/reference_list/reference_list_shell.h"

#include "widgets/reference_list/reference_list_spec.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace reflist {

QString currentLanguage() { return QStringLiteral("es"); }

bool isMobileWidth(const QWidget* w) {
  const QWidget* window = w ? w->window() : nullptr;
  return window && window->width() < 768;
}

void showMessage(QWidget* from, const QString& text, BarKind kind, int ms) {
  QWidget* window = from ? from->window() : nullptr;
  if (!window) return;
  auto* bar = new QLabel(text, window);
  bar->setObjectName(QStringLiteral("messageBar"));
  // Plain text keeps characters such as "<" in an error message from being read as markup.
  bar->setTextFormat(Qt::PlainText);
  const char* bg = kind == BarKind::Error ? "#D32F2F" : kind == BarKind::Success ? "#2E7D32" : "#323232";
  bar->setStyleSheet(QStringLiteral("background:%1;color:white;padding:12px;").arg(QLatin1String(bg)));
  // The place is computed once, from the size at the time of the call: in an 800 x 600 window the
  // bar covers y 556 to 600.
  bar->setGeometry(0, window->height() - 44, window->width(), 44);
  bar->show();
  bar->raise();
  // The bar is the timer's context, so if the window is destroyed first, taking the bar with it,
  // the timer does nothing.
  QTimer::singleShot(ms, bar, &QObject::deleteLater);
}

void confirmDelete(QWidget* parent, const QString& body, std::function<void(bool)> done) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("confirmDeleteDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Confirmar Eliminación"));
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new QLabel(body, dialog));
  auto* box = new QDialogButtonBox(dialog);
  auto* cancel = box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("confirmCancelButton"));
  auto* ok = box->addButton(QStringLiteral("Eliminar"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("confirmDeleteButton"));
  layout->addWidget(box);
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog, done] {
    // Closing only schedules the deletion, so the captured `done` is still alive on the next line;
    // the prompt is already hidden when the callback runs.
    dialog->close();
    done(false);
  });
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, done] {
    dialog->close();
    done(true);
  });
  dialog->open();
}

void reloadCounters() {}

}  // namespace reflist

namespace reflist {

QString Text3::in(const QString& language) const {
  if (language == QLatin1String("en") && !en.isEmpty()) return en;
  if (language == QLatin1String("pt") && !pt.isEmpty()) return pt;
  return es;
}

}  // namespace reflist
