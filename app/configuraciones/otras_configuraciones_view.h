// The other-settings tab ("otras_configs"): the language of the interface
// and documents, a summary of the company profile with the way into its
// form, and a note on how the profile reaches the document headers.
//
// It reads the profile when it starts and after every save of the form;
// a failed read ends the loading state with a red message. A language
// change only redraws it.
//
// Object names: "languageChip_es", "languageChip_en", "languageChip_pt",
// "empresaConfigureButton" (no profile yet) or "empresaModifyButton",
// "otrasConfigsLoading". User-interface thread only.
#pragma once

#include "configuraciones/empresa_model.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class OtrasConfiguracionesView : public QWidget {
  Q_OBJECT

 public:
  explicit OtrasConfiguracionesView(QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  const std::optional<Empresa>& empresa() const { return empresa_; }

  // Whether a profile was read and its name is not blank.
  static bool isConfigured(const std::optional<Empresa>& empresa);
  // The value of the "Ciudad / País" line.
  static QString ciudadPais(const Empresa& empresa);

 signals:
  // A load finished (with or without a profile, or failed).
  void loaded();

 private:
  void _loadEmpresaData();
  void _openEmpresaDialog();
  void _redraw();
  QWidget* _buildLanguageCard();
  QWidget* _buildEmpresaCard();
  QWidget* _buildInformationCard();
  QString _tr(const QString& key) const;

  bool loading_ = true;
  std::optional<Empresa> empresa_;
  QStackedWidget* body_;
  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
};
