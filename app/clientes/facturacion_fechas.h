// The dates and credit terms of the invoice form, without widgets: the
// invoice date, the credit days, the due date and the payment date as the
// form shows them (texts "dd/MM/yyyy"), how the type "Contado" or "Credito"
// and the credit days fix the due date, where each date picker opens, the
// validators, and what the save stores.
//
//   FacturacionFechas f(QDate::currentDate());
//   f.open(header);                 // the header being edited, or none
//   f.loaded(header ? header->tipofac : "Contado");   // once the type is known
//   f.chooseTipo("Credito");        // credit days 30, due date 30 days on
//   f.editDiasC("45");              // as typed: the due date follows
//
// Days are counted in calendar days. Credit days beyond kMaxDiasCredito (in
// either direction) do not read as a number of days, so no date leaves
// QDate's range. An unreadable date text never fails: it reads as `today`.
// Plain value type; any thread.
#pragma once

#include "clientes/facturacion_cab_model.h"

#include <QDate>
#include <QString>

#include <optional>

class FacturacionFechas {
 public:
  static constexpr qint64 kMaxDiasCredito = 36500;

  explicit FacturacionFechas(const QDate& today);

  const QString& fecha() const { return fecha_; }
  const QString& diasC() const { return diasC_; }
  const QString& fechaVen() const { return fechaVen_; }
  const QString& fechaPag() const { return fechaPag_; }
  // "Contado", "Credito", or empty before loading has set it.
  const QString& tipo() const { return tipo_; }
  bool isCredito() const { return tipo_ == QLatin1String("Credito"); }

  // A date for any text: "dd/MM/yyyy" within the calendar; the same pattern
  // with a day or month beyond its range rolled over into the following
  // month or year; an ISO date or date-time; otherwise today.
  QDate parseDate(const QString& text) const;
  // The trimmed text as a whole number of days (sign allowed), or none when
  // it is not one or lies beyond kMaxDiasCredito either way.
  static std::optional<qint64> readDias(const QString& text);

  // The first values, from the header being edited (none: a new invoice).
  void open(const std::optional<FacturacionCab>& header);
  // Once the form's type is known (end of loading): a "Credito" invoice keeps
  // its credit terms, anything else gets 0 days and its invoice date as due date.
  void loaded(const QString& tipo);
  // The type drop-down's choice.
  void chooseTipo(const QString& tipo);
  // The credit-days text as the user typed it; the due date moves when it
  // reads as a number of days, and stays otherwise.
  void editDiasC(const QString& text);
  // Days picked in the three date pickers.
  void pickFecha(const QDate& day);
  void pickFechaVen(const QDate& day);
  void pickFechaPag(const QDate& day);
  void clearFechaPag() { fechaPag_.clear(); }

  // Where each picker opens.
  QDate fechaPickerStart() const { return parseDate(fecha_); }
  QDate fechaVenPickerStart() const { return parseDate(fechaVen_); }
  QDate fechaPagPickerStart() const;

  // Validators: the message, empty when valid. The credit fields pass
  // whatever they hold unless the type is "Credito".
  QString fechaError() const;
  QString diasCError() const;
  QString fechaVenError() const;

  // What the save stores.
  QString fechavenToStore() const { return isCredito() ? fechaVen_ : fecha_; }
  qint64 diascToStore() const;
  std::optional<QString> fechapagToStore() const;

 private:
  QString dayAfter(const QDate& start, qint64 days) const;
  void setDueFromDias(qint64 days) { fechaVen_ = dayAfter(parseDate(fecha_), days); }

  QDate today_;
  std::optional<FacturacionCab> header_;
  QString fecha_;
  QString diasC_ = QStringLiteral("0");
  QString fechaVen_;
  QString fechaPag_;
  QString tipo_;
};
