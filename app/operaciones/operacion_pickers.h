// The pickers of the operation form: a text field that suggests records as
// the user types (the client field, the property field) and a search dialog
// that lists them all. Both work on entries made once from the loaded
// records; nothing here reads the data store.
//
// Matching: the query is the typed text trimmed and in lower case; an entry
// matches when one of its keys (its id in decimal, then its searched texts in
// lower case) contains it. Results keep the order of the entries.
//
//   auto* client = new PickerField("clienteField", this);
//   client->setEntries(clientEntries(clients));
//   client->setSearchHandler([this] { _showClientSearchDialog(); });
//   connect(client, &PickerField::chosenChanged, this, [this] { ... client->chosen() ... });
//
// A choice is kept while the field shows its text; once the user edits the
// text away from it, the choice is cleared. The first suggestion shows
// highlighted; Enter chooses the highlighted one, and never goes further.
// A choice shows from its start. Object names: the line edit takes
// the given name (the message under it name + "Error"), the clear button
// name + "Clear", the search button name + "Search", the suggestion list
// name + "Suggestions". User-interface thread only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "clientes/client_model.h"
#include "inmuebles/property_model.h"
#include "widgets/modal_dialog.h"

class FormTextField;
class QAction;
class QCompleter;
class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;

struct PickerEntry {
  qint64 id = 0;
  QString title;      // name or description, bold in the lists
  QString subtitle;   // the line under it in the suggestions
  QString detail;     // the line under it in the search dialog
  QString trailing;   // a green amount at the end (properties), or empty
  QString fieldText;  // what the field shows once the entry is chosen
  QStringList keys;   // id in decimal, then the searched texts in lower case
};

// Whether the entry matches a query already trimmed and lower-cased.
bool pickerMatches(const PickerEntry& entry, const QString& query);
// The indices of the entries that match `typed`; with an empty query the
// first `limitWhenEmpty` (all when negative).
QList<int> pickerFilter(const QList<PickerEntry>& entries, const QString& typed, int limitWhenEmpty);

// "#", id, " - ", name, " (Doc: ", document, ")".
QString clientFieldText(const Client& client);
// "#", idIn, " - ", description, " (", type, ", ", city, ") - ", currency, " ", sale value.
QString propertyFieldText(const Property& property, const QString& currency);
QList<PickerEntry> clientEntries(const QList<Client>& clients);
QList<PickerEntry> propertyEntries(const QList<Property>& properties, const QString& currency);

class PickerField : public QWidget {
  Q_OBJECT
 public:
  PickerField(const QString& objectName, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setHint(const QString& hint);
  void setPrefixIcon(const QString& icon);
  void setTooltips(const QString& clear, const QString& search);
  // Suggestions: at most this wide; with an empty query the first `limit`.
  void setPopupWidth(int maxWidth) { popupWidth_ = maxWidth; }
  void setEntries(QList<PickerEntry> entries);
  const QList<PickerEntry>& entries() const { return entries_; }
  void setSearchHandler(std::function<void()> onSearch) { onSearch_ = std::move(onSearch); }

  std::optional<qint64> chosen() const { return chosen_; }
  // Chooses the entry with this id (the field shows its text), or clears.
  void choose(std::optional<qint64> id);
  // Empties the field and clears the choice.
  void clear();

  QLineEdit* edit() const;
  QString text() const;
  void setError(const QString& message);
  QString error() const;

  // The suggestions for the text now in the field, as entry indices.
  QList<int> suggestions() const;
  // Shows the suggestion list for the text in the field.
  void showSuggestions();
  QListView* suggestionList() const;

 signals:
  void chosenChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onEdited(const QString& text);
  void refreshModel(const QString& text);

  FormTextField* field_;
  QAction* clear_;
  QAction* search_;
  QCompleter* completer_;
  QStandardItemModel* model_;
  QList<PickerEntry> entries_;
  std::optional<qint64> chosen_;
  std::function<void()> onSearch_;
  int popupWidth_ = 520;
  bool writing_ = false;
};

// The dialog that lists every entry with a search field; it finishes
// Accepted with chosenId() set when an entry is tapped, Rejected on
// "Cerrar". Object names: "pickerSearchDialog", "pickerSearchField",
// "pickerSearchList", "pickerSearchEmpty", "pickerSearchClose".
class PickerSearchDialog : public ModalDialog {
  Q_OBJECT
 public:
  PickerSearchDialog(QWidget* parent, const QString& title, const QString& icon, const QString& searchLabel,
                     const QString& emptyText, QList<PickerEntry> entries, int desktopWidth, int height);

  std::optional<qint64> chosenId() const { return chosen_; }
  QListView* list() const { return list_; }
  QLineEdit* searchField() const;
  // The entry indices listed now.
  QList<int> listed() const { return shown_; }
  void chooseRow(int listedRow);

 private:
  void refresh(const QString& text);

  QList<PickerEntry> entries_;
  QList<int> shown_;
  FormTextField* search_;
  QAction* clear_;
  QListView* list_;
  QStandardItemModel* model_;
  QLabel* empty_;
  std::optional<qint64> chosen_;
};
