// The amount in words: every amount and currency text gives words, and a
// whole number below 10^15 is written in words only.
#include <cmath>

#include "fuzz_target.h"
#include "utils/numero_a_letras.h"

ZP_FUZZ_TARGET(numero_a_letras) {
  zpfuzz::Reader in(data, size);
  const double amount = in.take<double>();
  const quint64 raw = in.take<quint64>();
  const QString currency = in.rest();

  const QString words = NumeroALetras::convertir(currency, amount);
  ZP_FUZZ_CHECK(!words.trimmed().isEmpty(), QString::number(amount, 'g', 17) + " " + currency);

  const qint64 whole = qint64(raw % 1000000000000000ULL);
  const QString integer = NumeroALetras::convertirEntero(whole);
  ZP_FUZZ_CHECK(!integer.trimmed().isEmpty(), QString::number(whole));
  bool digits = false;
  for (const QChar c : integer) digits = digits || c.isDigit();
  ZP_FUZZ_CHECK(!digits, QString::number(whole) + " -> " + integer);
  ZP_FUZZ_CHECK(!NumeroALetras::convertir("PYG", double(whole)).trimmed().isEmpty(), QString::number(whole));
}
