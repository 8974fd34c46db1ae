// Amounts in Spanish words for the documents: the receipt, the contract and
// the invoice write the amount in words with the currency named in front.
//
//   NumeroALetras::convertir("PYG", 1500000)  -> "GUARANÍES UN MILLÓN QUINIENTOS MIL"
//   NumeroALetras::convertir("USD", 345.5)    -> "DÓLARES AMERICANOS TRESCIENTOS CUARENTA Y CINCO CON 50/100"
//   NumeroALetras::convertirEntero(21000)     -> "veintiuno mil"
//
// A code whose upper-case form contains "GS", "PYG" or "GUARANI" is written
// in guaraníes without cents; every other code as US dollars with cents in
// hundredths. The amount is rounded to hundredths as the figures are
// (roundHalfAway: 1.005 gives "CON 01/100"); guaraníes then drop the cents.
// Whole parts of a thousand million and more are written through
// the same rules ("mil millones", "dos mil quinientos millones", "un billón").
// Every amount gives a text, so that a document is always produced: NaN and
// infinities read as zero, and magnitudes beyond 64 bits are written in digits.
// A negative amount is written as "MENOS" and the words of its magnitude.
//
// Stateless; usable from any thread.
#pragma once

#include <QString>

class NumeroALetras {
 public:
  static QString convertir(const QString& moneda, double monto);
  static QString convertirEntero(qint64 numero);

 private:
  static QString _convertGroup(int n);
  static QString _convertBelowMillion(quint64 n);
  static QString _convertMagnitude(quint64 n);
};
