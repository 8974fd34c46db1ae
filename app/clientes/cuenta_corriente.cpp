/*
 * Works out what a client owes from packed invoice and instalment rows. Making a Rows runs count()
 * once, which finds the columns for its kind and stores each row's currency, rounded amount and
 * paid flag; the texts are read from the packed cells later, on request. totalsOf then adds the
 * stored amounts per currency, and formatTotals turns one of the resulting maps into a card's
 * text. Rows and sums use the same decimalsOf, which keeps both rounded alike.
 */
#include "clientes/cuenta_corriente.h"

#include <cmath>

#include "utils/money_format.h"
#include "utils/number_format.h"
#include "utils/packed_rows.h"
#include "utils/record_fields.h"

namespace cuenta {

namespace {

// Whether UTF-8 text is empty once white space is trimmed off, as QString::trimmed reads it.
bool blank(QByteArrayView utf8) {
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    // A byte of 0x80 or more belongs to a non-ASCII character, which may itself be white space,
    // such as a no-break space, so Qt decides on the whole text. Pure ASCII is settled without
    // making a string.
    if (b >= 0x80) return QString::fromUtf8(utf8).trimmed().isEmpty();
    if (b != ' ' && (b < '\t' || b > '\r')) return false;
  }
  return true;
}

// An instalment count as a whole number, none when it is not a number.
std::optional<qint64> wholeCount(const QVariant& v) {
  if (!fields::isNumber(v)) return std::nullopt;
  // Truncates toward zero, so 3.9 counts as 3.
  return qint64(std::trunc(v.toDouble()));
}

}  // namespace

// ---------------------------------------------------------------- rows

Rows::Rows(Kind kind, std::shared_ptr<const PackedRows> rows) : kind_(kind), rows_(std::move(rows)) { count(); }

// The columns are the union of all the maps' keys in the order first met, so maps with different
// keys can be mixed. A key that a map lacks becomes an invalid QVariant in its row, which keeps
// every row as long as the name list.
Rows Rows::fromMaps(Kind kind, const QList<QVariantMap>& maps) {
  QStringList names;
  for (const QVariantMap& m : maps)
    for (auto it = m.begin(); it != m.end(); ++it)
      if (!names.contains(it.key())) names << it.key();
  QByteArrayList utf8;
  for (const QString& n : names) utf8 << n.toUtf8();
  auto packed = std::make_shared<PackedRows>(utf8);
  for (const QVariantMap& m : maps) {
    QVariantList values;
    for (const QString& n : names) values << m.value(n);
    packed->appendRow(values);
  }
  return Rows(kind, std::move(packed));
}

int Rows::column(const char* name) const {
  // A default-made Rows has no packed data, and the -1 given here keeps value() and text() from
  // touching the null pointer.
  if (!rows_) return -1;
  const QByteArrayList& names = rows_->names();
  // The last column of the name, as a row's map keeps it.
  for (qsizetype i = names.size() - 1; i >= 0; --i)
    if (names.at(i) == name) return int(i);
  return -1;
}

QVariant Rows::value(int r, int column) const { return column < 0 ? QVariant() : rows_->value(r, column); }

QString Rows::text(int r, int column) const {
  if (column < 0) return {};
  // Stored text is returned as it is; numbers and other types go through textForm.
  switch (rows_->type(r, column)) {
    case PackedRows::Type::Null:
      return {};
    case PackedRows::Type::Text:
      return rows_->text(r, column);
    default:
      return fields::textForm(rows_->value(r, column));
  }
}

QString Rows::trimmed(int r, int column) const { return text(r, column).trimmed(); }

QVariantMap Rows::map(int r) const {
  QVariantMap out;
  if (!rows_) return out;
  const QByteArrayList& names = rows_->names();
  // When two columns share a name the later one overwrites the earlier, which is the one column()
  // finds too.
  for (int c = 0; c < names.size(); ++c) out.insert(QString::fromUtf8(names.at(c)), rows_->value(r, c));
  return out;
}

// Runs once, from the constructor. The column numbers must be found before the row loop, which
// uses payColumn_. Columns that the other kind alone has stay at -1, so asking an invoice for its
// instalment number gives an empty text.
void Rows::count() {
  if (!rows_) return;
  const bool facturas = kind_ == Facturas;
  const int moneda = column("moneda");
  const int amount = column(facturas ? "totalfac" : "MontoCuo");
  payColumn_ = column(facturas ? "fechapag" : "FechaPay");
  methodColumn_ = column(facturas ? "metodopago" : "MetodoPago");
  numberColumn_ = column(facturas ? "facturaid" : "codigoCon");
  dateColumn_ = column(facturas ? "fechafac" : "FechaVen");
  if (facturas) {
    typeColumn_ = column("tipofac");
  } else {
    tipoOpeColumn_ = column("tipoOpe");
    nroColumn_ = column("NroCuota");
    countColumn_ = column("cantidadC");
  }

  // Each currency met once, by the bytes it is stored as.
  QByteArrayList keys;
  std::vector<int> decimals;
  // Returns the index of a row's currency, adding it when new. keys, currencies_ and decimals grow
  // together, so one index fits all three. Comparing stored bytes first avoids making a string for
  // each row: rows with PYG, USD, PYG get 0, 1, 0.
  auto currencyOf = [&](int r) {
    QByteArray key;
    if (moneda < 0 || rows_->type(r, moneda) == PackedRows::Type::Null) {
      key = QByteArrayLiteral("PYG");
    } else if (rows_->type(r, moneda) == PackedRows::Type::Text) {
      const QByteArrayView bytes = rows_->bytes(r, moneda);
      for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys.at(i) == bytes) return int(i);
      key = bytes.toByteArray();
    } else {
      key = fields::textForm(rows_->value(r, moneda)).toUtf8();
    }
    const qsizetype known = keys.indexOf(key);
    if (known >= 0) return int(known);
    keys << key;
    currencies_ << QString::fromUtf8(key);
    decimals.push_back(decimalsOf(currencies_.last()));
    return int(keys.size() - 1);
  };

  counted_.resize(size_t(rows_->rowCount()));
  for (int r = 0; r < rows_->rowCount(); ++r) {
    Counted& c = counted_[size_t(r)];
    c.currency = currencyOf(r);
    double a = 0;
    // An amount that is missing, null or stored as text counts as 0, even if the text looks like a
    // number.
    if (amount >= 0) {
      const PackedRows::Type type = rows_->type(r, amount);
      if (type == PackedRows::Type::Integer) a = double(rows_->integer(r, amount));
      if (type == PackedRows::Type::Real) a = rows_->real(r, amount);
    }
    // The currency must be known first, as it sets the decimals: 1500.4 counts as 1500 in PYG and
    // stays 1500.4 in USD.
    c.amount = roundHalfAway(a, decimals[size_t(c.currency)]);
    if (payColumn_ >= 0) {
      switch (rows_->type(r, payColumn_)) {
        case PackedRows::Type::Null:
          break;
        case PackedRows::Type::Text:
          c.paid = !blank(rows_->bytes(r, payColumn_));
          break;
        default:
          c.paid = !text(r, payColumn_).trimmed().isEmpty();
      }
    }
  }
}

QString Rows::number(int r) const {
  QString t = QLatin1Char('#') + text(r, numberColumn_);
  if (kind_ == Cuotas) t += QStringLiteral(" (") + text(r, tipoOpeColumn_) + QLatin1Char(')');
  return t;
}

QString Rows::cuota(int r, const QString& word) const {
  QString t = word + QLatin1Char(' ') + text(r, nroColumn_);
  if (const std::optional<qint64> n = count(r)) t += QStringLiteral(" / ") + QString::number(*n);
  return t;
}

std::optional<qint64> Rows::count(int r) const { return wholeCount(value(r, countColumn_)); }

// ---------------------------------------------------------------- totals

bool Totals::anyPending() const {
  // A key alone proves nothing, because an unpaid row of amount 0 also creates one.
  for (double v : pending)
    if (v > 0) return true;
  return false;
}

Totals totalsOf(const Rows& facturas, const Rows& cuotas) {
  Totals t;
  // Invoices first, then instalments, each amount added in row order.
  for (const Rows* rows : {&facturas, &cuotas}) {
    // Each currency's sums looked up once per tab; a map gets a currency
    // only when a row counts in it (its first amount starts from 0).
    struct Sums {
      double* total = nullptr;
      double* paid = nullptr;
      double* pending = nullptr;
      int decimals = 0;
    };
    std::vector<Sums> sums(size_t(rows->currencies().size()));
    for (size_t i = 0; i < sums.size(); ++i) sums[i].decimals = decimalsOf(rows->currencies().at(qsizetype(i)));
    auto add = [](double*& slot, QMap<QString, double>& map, const QString& code, double amount, int decimals) {
      // The pointer is null until the tab's first row in that currency, and the second tab then
      // finds the sum left by the first. It stays valid while other currencies are inserted, since
      // QMap does not move its nodes, but copying the map during the loop could detach it.
      if (!slot) slot = &map[code];
      *slot = roundHalfAway(*slot + amount, decimals);
    };
    for (int r = 0; r < rows->size(); ++r) {
      Sums& s = sums[size_t(rows->currencyIndex(r))];
      const QString& code = rows->currency(r);
      add(s.total, t.total, code, rows->amount(r), s.decimals);
      // Every row goes into total and into just one of the other two: a paid 1000 and an unpaid
      // 500 give total 1500, paid 1000 and pending 500.
      if (rows->paid(r)) {
        add(s.paid, t.paid, code, rows->amount(r), s.decimals);
      } else {
        add(s.pending, t.pending, code, rows->amount(r), s.decimals);
      }
    }
  }
  return t;
}

Totals totalsOf(const QList<QVariantMap>& facturas, const QList<QVariantMap>& cuotas) {
  return totalsOf(Rows::fromMaps(Rows::Facturas, facturas), Rows::fromMaps(Rows::Cuotas, cuotas));
}

int decimalsOf(const QString& code) { return currencyDecimals(code); }

QString formatAmount(const QString& code, double amount) {
  const int decimals = decimalsOf(code);
  return formatNumberEs(roundHalfAway(amount, decimals), decimals) + QChar(0x00A0) + code + QLatin1Char(' ');
}

QString formatTotals(const Totals& t, const QMap<QString, double>& which) {
  if (t.total.isEmpty()) return QStringLiteral("0,00");
  QStringList parts;
  // Walks t.total and not `which`, so all cards list the same currencies. With totals in PYG and
  // USD but only PYG pending, the pending card still shows USD as 0,00.
  for (auto it = t.total.constBegin(); it != t.total.constEnd(); ++it)
    parts << formatAmount(it.key(), which.value(it.key(), 0.0));
  return parts.join(QStringLiteral(" | "));
}

QString paidChip(const QString& payDate, const QString& method) {
  QString t = QStringLiteral("Pagado (") + payDate;
  if (!method.isEmpty()) t += QStringLiteral(" • ") + method;
  return t + QLatin1Char(')');
}

QVariantMap reciboOperacion(const QVariantMap& cuota, const Client& client) {
  const QVariant moneda = cuota.value(QStringLiteral("moneda"));
  // The keys handed over are spelled differently from the row's own, for example CodigoCon from
  // codigoCon, so neither side can be renamed alone.
  return {{"CodigoCon", cuota.value("codigoCon")},
          {"TipoOpe", cuota.value("tipoOpe")},
          {"TipoVen", cuota.value("tipoVen")},
          {"Moneda", moneda.isNull() ? QStringLiteral("PYG") : fields::textForm(moneda)},
          {"clientName", client.nombreap},
          {"clientDoc", client.nrodocumento},
          {"clientPhone", client.telefono},
          {"clientAddress", client.direccion}};
}

std::optional<qint64> reciboCantidad(const QVariantMap& cuota) {
  return wholeCount(cuota.value(QStringLiteral("cantidadC")));
}

}  // namespace cuenta
