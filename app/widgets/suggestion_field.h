// A text field with a list of suggestions under it, computed from the text
// at each edit by the user (the client and concept pickers of the invoice
// form). Up and Down move the highlight, Enter chooses the highlighted
// suggestion (the first one unless the highlight was moved), a click chooses
// one, Escape closes the list. Enter never goes further (with the list closed
// it does nothing). Setting the text from code opens no list; the text of a
// choice (which the `chosen` handler sets) shows from its start.
//
// Usage:
//   auto* f = new SuggestionField("clientField", this);
//   f->setSuggester([this](const QString& text) { return clientSuggestions(text); });
//   connect(f, &SuggestionField::chosen, this, [this](int index) { pick(lastMatches_[index]); });
//
// `chosen` gives the index in the list the suggester returned last. The list
// is a child of the field's window, at most `maxListHeight` high (and
// `maxListWidth` wide when set). Object names: the field's (a FormTextField),
// name + "Suggestions" for the list. User-interface thread only.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "widgets/form_text_field.h"

class QListView;
class QStandardItemModel;

class SuggestionField : public FormTextField {
  Q_OBJECT
 public:
  struct Suggestion {
    QString title;
    QString subtitle;  // a second, grey line when not empty
    QString badge;     // a small circular badge before the title when not empty
  };
  using Suggester = std::function<QList<Suggestion>(const QString& text)>;

  explicit SuggestionField(const QString& objectName, QWidget* parent = nullptr);
  ~SuggestionField() override;

  void setSuggester(Suggester suggester) { suggester_ = std::move(suggester); }
  void setMaxListSize(int height, int width = -1) {
    maxHeight_ = height;
    maxWidth_ = width;
  }

  // The titles of the suggestions shown; empty while the list is closed.
  QStringList shownSuggestions() const;
  int highlighted() const;
  // Chooses the suggestion at `index` of the list shown.
  void choose(int index);
  void hideSuggestions();
  // Shows the field's text from its first character (a long choice's start).
  void showFromStart();

 signals:
  void chosen(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh(const QString& text);
  void place();

  Suggester suggester_;
  int maxHeight_ = 200;
  int maxWidth_ = -1;
  QPointer<QListView> list_;
  QStandardItemModel* model_;
};
