// The about tab ("acerca_de"): the brand mark with the version, build and
// release state, the purpose of the platform, its six modules, a technical
// sheet, the support card, three buttons that open the terms of use, the
// release notes and the contact dialog, and a closing line.
//
// It reads no data and keeps no state: every drawing builds it anew from the
// fixed texts, the language in force (the keyed texts; everything else is
// Spanish in every language), the window's size class and the palette's
// brightness.
//
// Object names: "aboutHeroCard", "aboutLogo", "aboutProductPill",
// "aboutVersionTag", "aboutBuildTag", "aboutStableTag", "aboutPurposeCard",
// "aboutModulesTitle", "aboutModuleGrid", "aboutModule1" to "aboutModule6"
// (with "Title" and "Desc"), "aboutTechSheet", "aboutSupportCard",
// "aboutTermsButton", "aboutChangelogButton", "aboutContactButton",
// "aboutFooter"; dialogs "aboutTermsDialog" ("aboutTermsText",
// "aboutTermsClose"), "aboutChangelogDialog" ("aboutChangelogAccept"),
// "aboutContactDialog" ("aboutContactAccept").
//
// Call from the user-interface thread only.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "widgets/app_theme.h"

class QBoxLayout;
class QLabel;
class QVBoxLayout;
class ResponsiveWatcher;

class AboutView : public QWidget {
  Q_OBJECT

 public:
  explicit AboutView(QWidget* parent = nullptr);

  // The fixed facts the screen shows.
  static constexpr const char* kVersion = "1.0.0";
  static constexpr const char* kBuild = "Build 2026.1";
  static constexpr const char* kSupportEmail = "soporte@zeloprax.com";
  static constexpr const char* kWebSite = "www.zeloprax.com";
  static QColor brandTeal() { return AppTheme::teal(); }

  // Whether the technical sheet and the support card stand side by side.
  bool specCardsSideBySide() const;

  // After a restore: nothing to load again (the screen shows no data), so its tab stays open.
  Q_INVOKABLE void reloadAfterRestore() {}

  void _showContactDialog();
  void _showChangelogDialog();
  void _showTermsDialog();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void _redraw();
  QWidget* _buildHeroCard();
  QWidget* _buildTag(const QString& name, const QColor& color, const QString& icon, const QString& text);
  QWidget* _buildOverviewCard();
  QWidget* _buildModulesSection();
  QWidget* _buildTechSpecsCard();
  QWidget* _buildSupportCard();
  QWidget* _buildSpecRow(const QString& label, const QString& value);
  QWidget* _buildActionButtons();
  QWidget* _buildFooter();
  QString _tr(const QString& key) const;
  bool _isDark() const;
  void _placeSpecCards();

  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
  QBoxLayout* specRow_ = nullptr;
  ResponsiveWatcher* watcher_;
  QWidget* page_;
  bool drawnDark_ = false;
};
