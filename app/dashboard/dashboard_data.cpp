/*
 * Turns stored values and query rows into what the dashboard shows: dates, totals per currency,
 * instalment lists and a few layout sizes. PendingReader::add takes one row at a time, sharing
 * clients and operations by index and setting aside rows whose date or amount cannot be read.
 * splitCuotas then divides the collected rows into overdue and upcoming, sorts both and freezes
 * the shared clients and operations behind a const pointer. projectedCount relies on that sorting,
 * and totalsOf and passesSearch need the same Cuotas that the rows' indexes were made for.
 */
#include "dashboard/dashboard_data.h"

#include <QTime>
#include <algorithm>

#include "utils/number_format.h"

namespace dashboard {

void CurrencyTotals::add(const QString& code, double amount) {
  // Each amount as the dashboard shows it, with two decimals: a total is the
  // sum of its rows as shown.
  amount = roundHalfAway(amount, 2);
  for (auto& entry : entries_) {
    if (entry.first == code) {
      // Rounding again after each sum removes the binary residue of adding doubles: 0.10 plus 0.20
      // is kept as the double nearest 0.30, and errors do not build up over many rows.
      entry.second = roundHalfAway(entry.second + amount, 2);
      return;
    }
  }
  // New currencies go to the end, so formatTotals lists them in the order they were first met.
  entries_.append({code, amount});
}

double CurrencyTotals::value(const QString& code) const {
  for (const auto& entry : entries_)
    if (entry.first == code) return entry.second;
  return 0;
}

QString formatAmount(double amount) { return formatNumberEs(amount, 2); }

QString formatTotals(const CurrencyTotals& totals) {
  if (totals.isEmpty()) return QStringLiteral("0,00");
  QStringList parts;
  for (const auto& [code, amount] : totals.entries()) parts << code + QLatin1Char(' ') + formatAmount(amount);
  return parts.join(QStringLiteral(" | "));
}

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Up to `maxDigits` ASCII digits from `*at`; -1 when there is none.
int readNumber(QStringView t, qsizetype* at, int maxDigits) {
  int value = 0;
  int n = 0;
  while (*at < t.size() && n < maxDigits && isAsciiDigit(t[*at])) {
    value = value * 10 + (t[*at].unicode() - '0');
    ++*at;
    ++n;
  }
  return n == 0 ? -1 : value;
}

// Year, month and day as given, a day or month out of range rolling over
// into the next (day 0 is the last day of the month before).
QDate rolledDate(int year, int month, int day) {
  const QDate first(year, 1, 1);
  if (!first.isValid()) return {};
  // Counting from the first of January means addMonths never has to shorten a day to fit a month.
  // 31/02/2023 becomes 1 February plus 30 days, which is 3 March 2023; month 0 is December of the
  // year before.
  const QDate rolled = first.addMonths(month - 1).addDays(day - 1);
  // Outside the four-digit years (past 9999, or rolled back before year 1)
  // a date could not be written back.
  return rolled.year() >= 1 && rolled.year() <= 9999 ? rolled : QDate();
}

// "dd/MM/yyyy" leniently: one or two digits of day and month, up to four of
// the year, whatever follows the year ignored.
QDate dayFirst(QStringView t) {
  qsizetype at = 0;
  const int day = readNumber(t, &at, 2);
  if (day < 0 || at >= t.size() || t[at] != QLatin1Char('/')) return {};
  ++at;
  const int month = readNumber(t, &at, 2);
  if (month < 0 || at >= t.size() || t[at] != QLatin1Char('/')) return {};
  ++at;
  const int year = readNumber(t, &at, 4);
  if (year < 0) return {};
  return rolledDate(year, month, day);
}

// "yyyy-MM-dd", optionally followed by "T" or a blank and a time of day
// (with an optional zone, which is turned into local time).
std::optional<QDateTime> isoDate(QStringView t) {
  qsizetype at = 0;
  const int year = readNumber(t, &at, 4);
  // The position check demands exactly four year digits, as the ones below demand two for month
  // and day; readNumber alone would accept fewer.
  if (year < 0 || at != 4 || at >= t.size() || t[at] != QLatin1Char('-')) return std::nullopt;
  ++at;
  const qsizetype monthAt = at;
  const int month = readNumber(t, &at, 2);
  if (month < 0 || at - monthAt != 2 || at >= t.size() || t[at] != QLatin1Char('-')) return std::nullopt;
  ++at;
  const qsizetype dayAt = at;
  const int day = readNumber(t, &at, 2);
  if (day < 0 || at - dayAt != 2) return std::nullopt;
  const QDate date = rolledDate(year, month, day);
  if (!date.isValid()) return std::nullopt;
  if (at == t.size()) return QDateTime(date, QTime(0, 0));
  if (t[at] != QLatin1Char('T') && t[at] != QLatin1Char(' ')) return std::nullopt;
  // The time is joined to the date already rolled over, because Qt refuses a day that does not
  // exist: "2023-02-30T10:00" is parsed as "2023-03-02T10:00".
  const QString rest = t.mid(at + 1).toString();
  const QDateTime withTime =
      QDateTime::fromString(date.toString(Qt::ISODate) + QLatin1Char('T') + rest, Qt::ISODate);
  if (!withTime.isValid()) return std::nullopt;
  // The conversion can change the day. In a zone three hours behind UTC, "2024-03-05T01:00:00Z"
  // becomes 22:00 on 4 March, and parseDay then returns the 4th.
  return withTime.timeSpec() == Qt::LocalTime ? withTime : withTime.toLocalTime();
}

// Separates two kinds of empty result: blank text leaves `unreadable` false, while text in neither
// form sets it. PendingReader::add depends on this to keep an undated row but set aside a row with
// a bad date.
std::optional<QDateTime> parseText(QStringView text, bool* unreadable) {
  if (unreadable) *unreadable = false;
  const QStringView t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // The two forms cannot be mistaken for each other: in "2024-03-05" dayFirst reads 20 as the day,
  // finds a digit where the slash must be and gives up, so isoDate gets the text.
  if (const QDate d = dayFirst(t); d.isValid()) return QDateTime(d, QTime(0, 0));
  if (auto iso = isoDate(t)) return iso;
  if (unreadable) *unreadable = true;
  return std::nullopt;
}

}  // namespace

std::optional<QDateTime> parseDate(const QVariant& value, bool* unreadable) {
  if (unreadable) *unreadable = false;
  if (value.isNull() || !value.isValid()) return std::nullopt;
  return parseText(fields::textForm(value), unreadable);
}

std::optional<QDate> parseDay(QStringView text, bool* unreadable) {
  // The usual form straight to its day, without a date-time in between.
  if (const QDate d = dayFirst(text.trimmed()); d.isValid()) {
    if (unreadable) *unreadable = false;
    return d;
  }
  const auto at = parseText(text, unreadable);
  if (!at) return std::nullopt;
  return at->date();
}

// Null gives a dash, and text that holds no readable date comes back unchanged, so the user still
// sees what is stored.
QString formatDate(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return QStringLiteral("-");
  const QString text = fields::textForm(value);
  if (const auto at = parseText(text, nullptr)) return at->date().toString(QStringLiteral("dd/MM/yyyy"));
  return text;
}

QString translateDbTerm(const QString& code, const QString& term) {
  struct Term {
    const char* stored;
    const char* pt;
    const char* en;
  };
  static const Term kTerms[] = {
      {"alquiler", "Aluguel", "Rental"},      {"venta", "Venda", "Sale"},
      {"cuotas", "Parcelas", "Installments"}, {"contado", "\u00C0 vista", "Cash"},
      {"credito", "Cr\u00E9dito", "Credit"},  {"cr\u00E9dito", "Cr\u00E9dito", "Credit"},
  };
  // Languages other than these two get the stored term back, as does a term that is not in the
  // table. The lookup ignores case: "VENTA" with "en" gives "Sale".
  if (code != QLatin1String("pt") && code != QLatin1String("en")) return term;
  const QString lower = term.toLower();
  for (const Term& t : kTerms) {
    if (lower == QString::fromUtf8(t.stored))
      return QString::fromUtf8(code == QLatin1String("pt") ? t.pt : t.en);
  }
  return term;
}

QString spanishLongDate(const QDate& date) {
  static const char* const kDays[] = {"Lunes",   "Martes",      "Mi\u00E9rcoles", "Jueves",
                                      "Viernes", "S\u00E1bado", "Domingo"};
  static const char* const kMonths[] = {"enero",      "febrero", "marzo",     "abril",
                                        "mayo",       "junio",   "julio",     "agosto",
                                        "septiembre", "octubre", "noviembre", "diciembre"};
  if (!date.isValid()) return {};
  // Qt numbers days from Monday as 1 and months from 1, hence the minus one on both indexes. 5
  // March 2024, a Tuesday, gives "Martes, 5 de marzo de 2024".
  return QStringLiteral("%1, %2 de %3 de %4")
      .arg(QString::fromUtf8(kDays[date.dayOfWeek() - 1]))
      .arg(date.day())
      .arg(QString::fromUtf8(kMonths[date.month() - 1]))
      .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// --- the instalment rows ---

namespace {

// A null QString marks a null value, and textOr replaces only that; callers test isNull(), not
// isEmpty(), to tell a missing text.
QString textOrNull(const RowView& row, QAnyStringView key) {
  const QVariant v = row.value(key);
  return v.isNull() ? QString() : fields::textForm(v);
}

QString textOr(const RowView& row, QAnyStringView key, const QString& fallback) {
  QString t = textOrNull(row, key);
  return t.isNull() ? fallback : t;
}

// The amount of a row: 0 when absent; none when the value is no number
// (a text that reads as a plain number counts as that number).
std::optional<double> amountOf(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return 0.0;
  if (fields::isNumber(v)) return v.toDouble();
  double parsed = 0;
  if (fields::isText(v) && parsePlainNumber(v.toString(), &parsed)) return parsed;
  return std::nullopt;
}

}  // namespace

namespace {

// The index of the entry for `key` (a client id or an operation number):
// the one made for the same whole number or for null before, else a new one
// from `make`. Other keys are not shared.
template <typename Make>
int sharedIndex(const QVariant& key, QHash<qint64, int>& byNumber, int& forNull, Make make) {
  // Only whole-number keys enter the hash. A negative forNull means no entry for a null key has
  // been made yet.
  const bool keyed = fields::isInteger(key);
  if (keyed) {
    if (auto it = byNumber.constFind(key.toLongLong()); it != byNumber.constEnd()) return *it;
  } else if (key.isNull() && forNull >= 0) {
    return forNull;
  }
  const int index = make();
  if (keyed)
    byNumber.insert(key.toLongLong(), index);
  else if (key.isNull())
    forNull = index;
  return index;
}

}  // namespace

// The client's texts come from the first row that carries the id; later rows only reuse the index.
// The lower-case keys are made here once, so passesSearch need not convert every name on each
// search.
int PendingReader::clientFor(const RowView& row) {
  return sharedIndex(row.value("codigocli"), clientIndex_, noClient_, [&] {
    CuotaClient c;
    c.name = textOrNull(row, "clientName");
    c.doc = textOr(row, "clientDoc", QString(""));
    c.phone = textOr(row, "clientPhone", QString(""));
    c.nameKey = c.name.toLower();
    c.docKey = c.doc.toLower();
    out_.clients.push_back(std::move(c));
    return int(out_.clients.size()) - 1;
  });
}

// Works as clientFor does, so currency, type and instalment count are also those of the
// operation's first row. A missing currency counts as USD and a missing count as "1".
int PendingReader::operationFor(const RowView& row) {
  const QVariant number = row.value("codigoCon");
  return sharedIndex(number, operationIndex_, noOperation_, [&] {
    CuotaOperation o;
    o.codigoCon = fields::isNumber(number) ? qint64(number.toDouble()) : 0;
    o.codigoConText = number.isNull() ? QString("") : fields::textForm(number);
    o.tipoOpe = textOrNull(row, "TipoOpe");
    o.moneda = textOr(row, "Moneda", QStringLiteral("USD"));
    o.cantidadC = textOr(row, "CantidadC", QStringLiteral("1"));
    out_.operations.push_back(std::move(o));
    return int(out_.operations.size()) - 1;
  });
}

void PendingReader::add(const RowView& row) {
  DashboardCuota c;
  c.cuotaId = fields::numberToIntOr(row, "CuotaID", 0);
  // Both indexes are resolved before any check, because setAside needs the operation's number. The
  // operation and client of a row set aside therefore stay in out_ even if no kept row uses them.
  c.operation = operationFor(row);
  c.client = clientFor(row);
  const QVariant fechaVen = row.value("FechaVen");
  c.nroCuota = textOr(row, "NroCuota", QString(""));
  const QVariant monto = row.value("MontoCuo");

  auto setAside = [&](const char* field, const QVariant& value) {
    out_.aside.append(
        {c.cuotaId, out_.operations[c.operation].codigoConText, c.nroCuota, QString::fromLatin1(field),
         fields::isNumber(value) || fields::isText(value) ? fields::textForm(value) : QString()});
  };
  if (!fechaVen.isNull()) {
    bool unreadable = false;
    const QString text = fields::textForm(fechaVen);
    if (const auto day = parseDay(text, &unreadable)) {
      c.due = *day;
    } else if (unreadable) {
      // Leaving here skips both the amount check and the push_back, so a row is set aside at most
      // once, under the first field that fails, and never also appears in out_.rows.
      return setAside("FechaVen", fechaVen);
    } else {
      c.fechaVenText = text;
    }
  }
  const auto amount = amountOf(monto);
  if (!amount) return setAside("MontoCuo", monto);
  c.monto = *amount;
  out_.rows.push_back(std::move(c));
}

CuotaSplit splitCuotas(Cuotas cuotas, const QDate& today) {
  CuotaSplit out;
  out.today = today;
  for (DashboardCuota& c : cuotas.rows) {
    const QString& moneda = cuotas.operations[c.operation].moneda;
    // An instalment due today is still upcoming, and so is one without a date, with 0 days. With
    // today at 10 March, one due on the 7th is overdue by 3 days and one due on the 12th is
    // upcoming with 2.
    if (!c.due.isValid() || c.due >= today) {
      c.dias = c.due.isValid() ? int(today.daysTo(c.due)) : 0;
      out.totalPorVencer.add(moneda, c.monto);
      out.porVencer.push_back(std::move(c));
    } else {
      c.dias = int(c.due.daysTo(today));
      out.totalVencido.add(moneda, c.monto);
      out.vencidas.push_back(std::move(c));
    }
  }
  // The longest overdue come first. Stable sorting keeps rows with equal days in the order they
  // were read.
  std::stable_sort(out.vencidas.begin(), out.vencidas.end(),
                   [](const DashboardCuota& a, const DashboardCuota& b) { return a.dias > b.dias; });
  // projectedCount does a binary search on this ascending order and would return wrong counts
  // without it.
  std::stable_sort(out.porVencer.begin(), out.porVencer.end(),
                   [](const DashboardCuota& a, const DashboardCuota& b) { return a.dias < b.dias; });
  // The rows have been moved into the two lists, so only their emptied shells are freed here. The
  // operations and clients must keep their positions, since the moved rows still refer to them by
  // index.
  cuotas.rows.clear();
  cuotas.rows.shrink_to_fit();
  out.cuotas = std::make_shared<const Cuotas>(std::move(cuotas));
  return out;
}

// `porVencer` must be ascending by days, as splitCuotas leaves it. With days 0, 3, 7 and 12, a
// horizon of 7 gives 3, the last day included; no horizon counts every row.
int projectedCount(const std::vector<DashboardCuota>& porVencer, std::optional<int> horizonDays) {
  if (!horizonDays) return int(porVencer.size());
  const auto end = std::partition_point(porVencer.begin(), porVencer.end(),
                                        [&](const DashboardCuota& c) { return c.dias <= *horizonDays; });
  return int(end - porVencer.begin());
}

// Only the first `count` rows are added, so a result of projectedCount can be passed directly; a
// count beyond the list is cut to its length.
CurrencyTotals totalsOf(const Cuotas& cuotas, const std::vector<DashboardCuota>& rows, int count) {
  CurrencyTotals totals;
  for (int i = 0; i < count && i < int(rows.size()); ++i)
    totals.add(cuotas.operationOf(rows[i]).moneda, rows[i].monto);
  return totals;
}

bool passesSearch(const Cuotas& cuotas, const DashboardCuota& row, const QString& query) {
  if (query.isEmpty()) return true;
  const CuotaClient& client = cuotas.clientOf(row);
  // The name and document keys are already lower case and are compared with case, so `query` must
  // arrive in lower case; a capital letter in it could never match them.
  return client.nameKey.contains(query) || client.docKey.contains(query) ||
         cuotas.operationOf(row).codigoConText.contains(query, Qt::CaseInsensitive) ||
         row.nroCuota.contains(query, Qt::CaseInsensitive);
}

// --- the summaries ---

QVariantList listOf(const QVariantMap& summary, const QString& key) { return summary.value(key).toList(); }

// A summary without a breakdown gives empty totals. Entries without a currency are added together
// under USD, and an amount that is missing or not convertible to a number counts as 0.
CurrencyTotals breakdownTotals(const QVariantMap& summary, const QString& currencyKey) {
  CurrencyTotals totals;
  for (const QVariant& entry : listOf(summary, QStringLiteral("breakdown"))) {
    const QVariantMap row = entry.toMap();
    const QVariant code = row.value(currencyKey);
    totals.add(code.isNull() ? QStringLiteral("USD") : fields::textForm(code),
               row.value(QStringLiteral("totalMonto")).toDouble());
  }
  return totals;
}

// --- layout figures ---

int tabPageHeight(int windowWidth, int windowHeight) {
  if (windowWidth < 768) return 520;
  // The page takes the window's height less 330, held between 560 and 950: 1080 gives 750, 800
  // gives 560 and 1400 gives 950.
  return std::clamp(windowHeight - 330, 560, 950);
}

CardGrid cardGrid(int available) {
  const int gap = available >= 550 ? 12 : 8;
  // The 36 is the three gaps of 12 between four cards, so a change of the gap must be repeated
  // here. A width of 936 gives cards of 225; a width of 600 falls to two cards of 294.
  if (available >= 900) return {4, gap, (available - 36) / 4.0};
  return {2, gap, (available - gap) / 2.0};
}

}  // namespace dashboard
