/*
 * Keeps the form's four date and credit texts consistent as the user edits them. open must come
 * before loaded: it stores the header and the invoice date that loaded uses, while loaded sets the
 * type that isCredito tests. After that, changes to the type, the credit days or the invoice date
 * recompute the due date, and picking a due date recomputes the days. The validators and the store
 * methods read the resulting texts.
 */
#include "clientes/facturacion_fechas.h"

#include "utils/number_format.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString kCredito = QStringLiteral("Credito");

bool nonEmpty(const std::optional<QString>& text) { return text && !text->isEmpty(); }

}  // namespace

FacturacionFechas::FacturacionFechas(const QDate& today) : today_(today) { fecha_ = formatDate(today_); }

QDate FacturacionFechas::parseDate(const QString& text) const {
  static const QRegularExpression kDayFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  if (const auto m = kDayFirst.match(text); m.hasMatch()) {
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    // Real dates return here. "31/02/2024" fails and rolls over below: 1 January plus one month
    // plus 30 days is 02/03/2024.
    const QDate strict(year, month, day);
    if (strict.isValid()) return strict;
    // Day 0 is the last day of the month before, month 13 January of the next year.
    const QDate rolled = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    if (rolled.isValid()) return rolled;  // year 0000 has no calendar
  }
  const QString t = text.trimmed();
  if (QDate iso = QDate::fromString(t, Qt::ISODate); iso.isValid()) return iso;
  if (QDateTime iso = QDateTime::fromString(t, Qt::ISODate); iso.isValid()) return iso.date();
  if (QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs); iso.isValid()) return iso.date();
  // "2024-03-05 10:30:00": the date before the blank.
  static const QRegularExpression kIsoSpace(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T]"));
  if (const auto m = kIsoSpace.match(t); m.hasMatch()) {
    if (QDate iso = QDate::fromString(m.captured(1), Qt::ISODate); iso.isValid()) return iso;
  }
  return today_;
}

std::optional<qint64> FacturacionFechas::readDias(const QString& text) {
  // At most nine digits, so the conversion cannot overflow before the range test.
  static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d{1,9}$"));
  const QString t = text.trimmed();
  if (!kWhole.match(t).hasMatch()) return std::nullopt;
  const qint64 days = t.toLongLong();
  if (days > kMaxDiasCredito || days < -kMaxDiasCredito) return std::nullopt;
  return days;
}

QString FacturacionFechas::dayAfter(const QDate& start, qint64 days) const { return formatDate(start.addDays(days)); }

void FacturacionFechas::open(const std::optional<FacturacionCab>& header) {
  header_ = header;
  // A new invoice falls due on its own date, with 0 credit days and no payment date.
  if (!header) {
    fecha_ = formatDate(today_);
    diasC_ = QStringLiteral("0");
    fechaVen_ = fecha_;
    fechaPag_.clear();
    return;
  }
  const bool credito = header->tipofac == kCredito;
  fecha_ = header->fechafac;
  // Missing credit days show as 30 for "Credito" and 0 otherwise; a stored 0 is kept.
  diasC_ = QString::number(header->diasc.value_or(credito ? 30 : 0));
  if (nonEmpty(header->fechaven)) {
    fechaVen_ = *header->fechaven;
  } else if (credito) {
    setDueFromDias(readDias(diasC_).value_or(0));
  } else {
    fechaVen_ = fecha_;
  }
  fechaPag_ = header->fechapag.value_or(QString());
}

void FacturacionFechas::loaded(const QString& tipo) {
  tipo_ = tipo;
  if (header_ && tipo == kCredito) {
    const qint64 days = header_->diasc.value_or(30);
    diasC_ = QString::number(days);
    if (nonEmpty(header_->fechaven)) {
      fechaVen_ = *header_->fechaven;
    } else {
      // The clamp keeps the date arithmetic in range while diasC_ still shows the stored number:
      // 40000 stays visible, moves the due date 36500 days, and diasCError rejects it.
      setDueFromDias(qBound(-kMaxDiasCredito, days, kMaxDiasCredito));
    }
    return;
  }
  diasC_ = QStringLiteral("0");
  fechaVen_ = fecha_;
}

void FacturacionFechas::chooseTipo(const QString& tipo) {
  if (tipo.isEmpty()) return;  // a report without a value
  tipo_ = tipo;
  if (tipo != kCredito) {
    diasC_ = QStringLiteral("0");
    fechaVen_ = fecha_;
    return;
  }
  // Days already typed survive the switch to credit, so "45" stays 45; unreadable text, zero or a
  // negative number becomes 30.
  qint64 days = readDias(diasC_).value_or(0);
  if (days < 1) {
    days = 30;
    diasC_ = QStringLiteral("30");
  }
  setDueFromDias(days);
}

void FacturacionFechas::editDiasC(const QString& text) {
  diasC_ = text;
  if (const std::optional<qint64> days = readDias(text)) setDueFromDias(*days);
}

void FacturacionFechas::pickFecha(const QDate& day) {
  fecha_ = formatDate(day);
  if (isCredito()) {
    // The credit days stay fixed and the due date moves with the invoice date. Unreadable days
    // count as 0.
    fechaVen_ = dayAfter(day, readDias(diasC_).value_or(0));
  } else {
    fechaVen_ = fecha_;
    diasC_ = QStringLiteral("0");
  }
}

void FacturacionFechas::pickFechaVen(const QDate& day) {
  fechaVen_ = formatDate(day);
  const qint64 days = parseDate(fecha_).daysTo(day);
  // Invoice date 01/03/2024 and due date 31/03/2024 give "30". A due date before the invoice date
  // leaves the days as they were.
  if (days >= 0) diasC_ = QString::number(days);
}

void FacturacionFechas::pickFechaPag(const QDate& day) { fechaPag_ = formatDate(day); }

QDate FacturacionFechas::fechaPagPickerStart() const {
  return fechaPag_.trimmed().isEmpty() ? today_ : parseDate(fechaPag_);
}

QString FacturacionFechas::fechaError() const {
  return fecha_.isEmpty() ? QStringLiteral("Por favor ingrese la fecha") : QString();
}

QString FacturacionFechas::diasCError() const {
  if (!isCredito()) return {};
  if (diasC_.trimmed().isEmpty()) return QStringLiteral("Ingrese los días de crédito");
  const std::optional<qint64> days = readDias(diasC_);
  // Negative days move the due date while typing, but are refused here.
  if (!days || *days < 0) return QStringLiteral("Días inválidos");
  return {};
}

QString FacturacionFechas::fechaVenError() const {
  if (!isCredito()) return {};
  return fechaVen_.trimmed().isEmpty() ? QStringLiteral("Seleccione fecha de vencimiento") : QString();
}

// Anything but credit stores 0, whatever the days text holds.
qint64 FacturacionFechas::diascToStore() const { return isCredito() ? readDias(diasC_).value_or(0) : 0; }

std::optional<QString> FacturacionFechas::fechapagToStore() const {
  const QString t = fechaPag_.trimmed();
  // A blank payment date is stored as none, which FacturacionCab::isPaid reads as unpaid.
  if (t.isEmpty()) return std::nullopt;
  return t;
}
