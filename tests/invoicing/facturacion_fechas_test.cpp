// The invoice form's dates and credit terms on a fixed "today".
#include "clientes/facturacion_fechas.h"

#include <gtest/gtest.h>

namespace {

// Passed to the objects under test so that results do not depend on the day of the run. February
// 2025 has 28 days, which the expected due dates below rely on.
const QDate kToday(2025, 3, 10);

// An absent dias or ven stands for a value the stored invoice lacks, which open() then has to fill
// in. The payment date is not set.
FacturacionCab header(const QString& tipo, const QString& fecha, std::optional<qint64> dias,
                      std::optional<QString> ven) {
  FacturacionCab h;
  h.facturaid = 7;
  h.fechafac = fecha;
  h.tipofac = tipo;
  h.clienteid = 1;
  h.moneda = "PYG";
  h.diasc = dias;
  h.fechaven = ven;
  return h;
}

// Holds the texts as the form shows them, not dates: an invoice date stored as 2025-02-01 must
// stay written that way.
struct Shown {
  QString fecha, dias, ven;
};
// Failures are reported at these lines, so a caller that loops over cases needs its SCOPED_TRACE
// to tell which one failed.
void expectShown(const FacturacionFechas& f, const Shown& s) {
  EXPECT_EQ(f.fecha().toStdString(), s.fecha.toStdString());
  EXPECT_EQ(f.diasC().toStdString(), s.dias.toStdString());
  EXPECT_EQ(f.fechaVen().toStdString(), s.ven.toStdString());
}

// A day or month out of range is carried over, as if counted from the first of the month:
// 32/01/2024 is 1 January plus 31 days, 1 February. Day 0 of March 2024 is 29 February, as 2024 is
// a leap year. A two-digit year is not read and gives today.
TEST(FacturacionFechas, ReadsDatesStrictlyThenRolledOverThenIsoElseToday) {
  const FacturacionFechas f(kToday);
  struct Case {
    const char* text;
    QDate expected;
  } const cases[] = {
      {"05/12/2025", QDate(2025, 12, 5)},
      {"5/1/2024", QDate(2024, 1, 5)},
      {"32/01/2024", QDate(2024, 2, 1)},   // a day past the month rolls over
      {"29/02/2023", QDate(2023, 3, 1)},
      {"15/13/2024", QDate(2025, 1, 15)},  // month 13 is January of the next year
      {"00/03/2024", QDate(2024, 2, 29)},  // day 0 is the month's eve
      {"2024-03-05", QDate(2024, 3, 5)},
      {"2024-03-05T10:30:00", QDate(2024, 3, 5)},
      {"2024-03-05 10:30:00", QDate(2024, 3, 5)},
      {"", kToday},
      {"mañana", kToday},
      {"05/12/25", kToday},
      {"00/00/0000", kToday},  // no calendar for year 0: not a date
      {" 05/12/2025", kToday},  // the whole text must be the date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(f.parseDate(QString::fromUtf8(c.text)), c.expected);
  }
}

// The limits of 36500 either way are included. Blanks around the number are accepted, but not
// inside it. A negative number reads, and refusing it is left to diasCError().
TEST(FacturacionFechas, ReadsCreditDaysAsBoundedWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<qint64> expected;
  } const cases[] = {
      {"30", 30},       {" 45 ", 45}, {"+7", 7},         {"-5", -5},          {"0", 0},
      {"36500", 36500}, {"36501", {}}, {"-36501", {}},   {"99999999999", {}}, {"4.5", {}},
      {"abc", {}},      {"", {}},      {"1e3", {}},      {"3 0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FacturacionFechas::readDias(c.text), c.expected);
  }
}

TEST(FacturacionFechas, OpensWithTheHeadersValuesAndSettlesThemOnceTheTypeIsKnown) {
  struct Case {
    const char* name;
    std::optional<FacturacionCab> header;
    // What open() shows before the type is settled: a cash invoice still has its stored 5 days and
    // 09/09/2025. A missing due date is already computed: 01/02/2025 plus 30 days is 03/03/2025.
    Shown opened;
    // What loaded() leaves: cash goes to 0 days and the invoice date, while credit keeps what it
    // opened with. A stored due date wins over the days: 45 days from 01/02/2025 would be
    // 18/03/2025, yet 20/03/2025 stays.
    Shown loaded;
  } const cases[] = {
      {"new invoice", std::nullopt, {"10/03/2025", "0", "10/03/2025"}, {"10/03/2025", "0", "10/03/2025"}},
      {"credit with days and due date", header("Credito", "01/02/2025", 45, "20/03/2025"),
       {"01/02/2025", "45", "20/03/2025"}, {"01/02/2025", "45", "20/03/2025"}},
      {"credit without days keeps its stored due date", header("Credito", "01/02/2025", {}, "15/02/2025"),
       {"01/02/2025", "30", "15/02/2025"}, {"01/02/2025", "30", "15/02/2025"}},
      {"credit without days or due date", header("Credito", "01/02/2025", {}, {}),
       {"01/02/2025", "30", "03/03/2025"}, {"01/02/2025", "30", "03/03/2025"}},
      {"credit across a month end counts calendar days", header("Credito", "31/01/2025", 30, ""),
       {"31/01/2025", "30", "02/03/2025"}, {"31/01/2025", "30", "02/03/2025"}},
      {"cash invoice shows its invoice date as due date", header("Contado", "01/02/2025", 5, "09/09/2025"),
       {"01/02/2025", "5", "09/09/2025"}, {"01/02/2025", "0", "01/02/2025"}},
      {"credit with an ISO invoice date", header("Credito", "2025-02-01", 10, {}),
       {"2025-02-01", "10", "11/02/2025"}, {"2025-02-01", "10", "11/02/2025"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacturacionFechas f(kToday);
    f.open(c.header);
    expectShown(f, c.opened);
    f.loaded(c.header ? c.header->tipofac : QString("Contado"));
    expectShown(f, c.loaded);
  }
}

TEST(FacturacionFechas, TheTypeSetsTheCreditTermsAndTheDueDate) {
  FacturacionFechas f(kToday);
  f.open(std::nullopt);
  f.loaded("Contado");
  // Credit finds 0 days and takes 30: 21 days reach 31/03 and 9 more give 09/04/2025.
  f.chooseTipo("Credito");
  expectShown(f, {"10/03/2025", "30", "09/04/2025"});
  f.chooseTipo("Contado");
  expectShown(f, {"10/03/2025", "0", "10/03/2025"});
  f.chooseTipo("");  // a report without a value changes nothing
  EXPECT_EQ(f.tipo(), "Contado");

  // An edited credit invoice switched to cash and back gets 30 days, not its stored 45.
  FacturacionFechas e(kToday);
  e.open(header("Credito", "01/02/2025", 45, "18/03/2025"));
  e.loaded("Credito");
  // Cash overwrites the 45 with 0, so the next change to credit finds no usable days and falls
  // back to 30.
  e.chooseTipo("Contado");
  e.chooseTipo("Credito");
  expectShown(e, {"01/02/2025", "30", "03/03/2025"});

  // Days still typed when switching to credit are kept when they are 1 or more.
  FacturacionFechas k(kToday);
  k.open(std::nullopt);
  k.loaded("Contado");
  // Typed after loaded(), which would have reset the days of a cash invoice to 0.
  k.editDiasC("12");  // typed while the field was hidden: as the form keeps it
  k.chooseTipo("Credito");
  expectShown(k, {"10/03/2025", "12", "22/03/2025"});
}

// The case of 36500 days shows that the calendar is followed: the hundred years to 10/03/2125 hold
// 24 leap days, so the due date falls 24 days short, on 14/02/2125.
TEST(FacturacionFechas, TypedCreditDaysMoveTheDueDateWhenTheyRead) {
  struct Case {
    const char* typed;
    const char* due;
  } const cases[] = {
      {"45", "24/04/2025"}, {"0", "10/03/2025"},  {"-5", "05/03/2025"},  // applied as typed; the validator refuses it
      {"abc", "09/04/2025"}, {"", "09/04/2025"},  // unreadable: the due date stays
      {"36500", "14/02/2125"}, {"99999999", "09/04/2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FacturacionFechas f(kToday);
    f.open(std::nullopt);
    f.loaded("Contado");
    // Each case starts at 30 days and 09/04/2025, the date that must remain when the typed text
    // does not read or is beyond the limit.
    f.chooseTipo("Credito");
    f.editDiasC(c.typed);
    // The field keeps the text as typed, readable or not, so that the validator can judge it.
    EXPECT_EQ(f.diasC(), c.typed);
    EXPECT_EQ(f.fechaVen(), c.due);
  }
}

TEST(FacturacionFechas, PickedDaysMoveTheOtherDates) {
  FacturacionFechas f(kToday);
  f.open(std::nullopt);
  f.loaded("Contado");
  f.pickFecha(QDate(2025, 1, 31));  // cash: the due date follows and the days are 0
  expectShown(f, {"31/01/2025", "0", "31/01/2025"});

  f.chooseTipo("Credito");
  f.pickFechaVen(QDate(2025, 2, 10));  // ten days on
  expectShown(f, {"31/01/2025", "10", "10/02/2025"});
  // The difference would be -11 days; it is not written to the field, which keeps the 10 of the
  // pick before.
  f.pickFechaVen(QDate(2025, 1, 20));  // before the invoice date: the days stay and the save accepts it
  expectShown(f, {"31/01/2025", "10", "20/01/2025"});
  EXPECT_EQ(f.fechaVenError(), "");
  // The due date is counted again from the 10 days, 28/02 to 10/03/2025, and replaces the earlier
  // pick of 20/01/2025.
  f.pickFecha(QDate(2025, 2, 28));  // credit: the days stay and the due date moves with the invoice date
  expectShown(f, {"28/02/2025", "10", "10/03/2025"});

  EXPECT_EQ(f.fechaPagPickerStart(), kToday);  // no payment date yet: today
  f.pickFechaPag(QDate(2025, 3, 1));
  EXPECT_EQ(f.fechaPag(), "01/03/2025");
  EXPECT_EQ(f.fechaPagPickerStart(), QDate(2025, 3, 1));
  f.clearFechaPag();
  // A cleared payment date is stored as no value, not as an empty text.
  EXPECT_EQ(f.fechapagToStore(), std::nullopt);
}

// A picker needs a real date even when the field has none: the unreadable invoice date opens on
// today, while the ISO due date is read.
TEST(FacturacionFechas, PickersOpenOnTheFieldsDateOrToday) {
  FacturacionFechas f(kToday);
  f.open(header("Credito", "fecha rota", 30, "2025-05-01"));
  f.loaded("Credito");
  EXPECT_EQ(f.fechaPickerStart(), kToday);
  EXPECT_EQ(f.fechaVenPickerStart(), QDate(2025, 5, 1));
}

// Zero days pass, though choosing credit replaces a 0 with 30. Cash accepts even "abc", because
// its days are not used.
TEST(FacturacionFechas, ValidatesTheCreditFieldsOnlyForCredit) {
  struct Case {
    const char* tipo;
    const char* dias;
    const char* diasError;
  } const cases[] = {
      {"Credito", "", "Ingrese los días de crédito"},
      {"Credito", "  ", "Ingrese los días de crédito"},
      {"Credito", "abc", "Días inválidos"},
      {"Credito", "-1", "Días inválidos"},
      {"Credito", "36501", "Días inválidos"},
      {"Credito", "0", ""},
      {"Credito", " 30 ", ""},
      {"Contado", "abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.dias);
    FacturacionFechas f(kToday);
    f.open(std::nullopt);
    f.loaded("Contado");
    f.chooseTipo(c.tipo);
    // The days are typed after the type is chosen, because chooseTipo() rewrites them: "-1" typed
    // first would become 30 on credit, and the error would not be seen.
    f.editDiasC(c.dias);
    EXPECT_EQ(f.diasCError(), QString::fromUtf8(c.diasError));
  }
  FacturacionFechas empty(kToday);
  // With neither date given, the due date is not made up from today and the 30 days; both fields
  // ask for their value.
  empty.open(header("Credito", "", 30, "  "));
  empty.loaded("Credito");
  EXPECT_EQ(empty.fechaError(), "Por favor ingrese la fecha");
  EXPECT_EQ(empty.fechaVenError(), "Seleccione fecha de vencimiento");
}

TEST(FacturacionFechas, StoresTheDueDateAndDaysOfItsType) {
  FacturacionFechas f(kToday);
  f.open(std::nullopt);
  f.loaded("Contado");
  EXPECT_EQ(f.fechavenToStore(), "10/03/2025");
  EXPECT_EQ(f.diascToStore(), 0);
  f.chooseTipo("Credito");
  // The stored days follow the picked date: from 10/03 to 25/03/2025 is 15.
  f.pickFechaVen(QDate(2025, 3, 25));
  EXPECT_EQ(f.fechavenToStore(), "25/03/2025");
  EXPECT_EQ(f.diascToStore(), 15);
  f.editDiasC("x");
  // Days that do not read are stored as 0, so diasCError() is what tells an unreadable text from a
  // real 0.
  EXPECT_EQ(f.diascToStore(), 0);
  f.pickFechaPag(QDate(2025, 3, 11));
  EXPECT_EQ(f.fechapagToStore(), QString("11/03/2025"));
}

}  // namespace
