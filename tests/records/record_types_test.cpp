// fromMap/toMap of every record type, as tables of rows and the maps they
// give back. Values are compared with their kind (integer, real, text, null)
// and maps with their key order.
#include <gtest/gtest.h>

#include <functional>

#include "ciudades/city_model.h"
#include "clientes/client_model.h"
#include "clientes/facturacion_cab_model.h"
#include "clientes/facturacion_det_model.h"
#include "configuraciones/empresa_model.h"
#include "configuraciones/moneda_model.h"
#include "configuraciones/user_model.h"
#include "inmuebles/owner_model.h"
#include "inmuebles/property_feature_model.h"
#include "inmuebles/property_image_model.h"
#include "inmuebles/property_model.h"
#include "inmuebles/property_property_feature_model.h"
#include "inmuebles/property_property_owner_model.h"
#include "inmuebles/property_status_model.h"
#include "inmuebles/property_type_model.h"
#include "operaciones/concept_model.h"
#include "operaciones/ope_cuota_model.h"
#include "operaciones/operacion_cab_model.h"
#include "operaciones/operacion_det_model.h"
#include "support/test_support.h"

namespace {

// An invalid QVariant stands for a NULL column: the key is in the row but has no value. A column
// absent from the row is made with without() instead.
const QVariant kNull;

// The prefix is what separates kinds, since the integer 2 and the real 2.0 both print as "2" but
// become "int:2" and "real:2". A value that passes both number tests is reported as int, because
// that test comes first.
QString describe(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return "null";
  if (fields::isInteger(v)) return "int:" + v.toString();
  if (fields::isNumber(v)) return "real:" + v.toString();
  if (fields::isText(v)) return "text:'" + v.toString() + "'";
  return QString("other:") + v.typeName();
}

// Entries are joined in the map's own order, so two maps with equal values in a different key
// order give different texts.
QString describe(const RecordMap& m) {
  QStringList parts;
  for (const auto& [key, value] : m.entries()) parts << key + "=" + describe(value);
  return parts.join(", ");
}

// One row read and written back: the map toMap gives, or a failure.
struct RoundTrip {
  const char* name;
  QVariantMap row;
  RecordMap expected;  // ignored when throws
  // Rows that succeed leave this out; rows that fail pass {} for the expected map and then true.
  bool throws = false;
};

// Record needs a static fromMap taking a QVariantMap and a toMap giving a RecordMap. Maps are
// compared through their descriptions, as std::string, so a mismatch prints readable text with the
// kind of each value.
template <typename Record>
void runRoundTrips(const std::vector<RoundTrip>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.throws) {
      // Another exception type fails the case too: a bad column has to be reported as
      // RecordTypeError.
      EXPECT_THROW(Record::fromMap(c.row), RecordTypeError);
    } else {
      RecordMap got;
      // The map is declared outside the macro because the assignment runs in the macro's own
      // block. An unexpected exception ends this function, so the remaining cases of the list are
      // not run.
      ASSERT_NO_THROW(got = Record::fromMap(c.row).toMap());
      EXPECT_EQ(describe(got).toStdString(), describe(c.expected).toStdString());
    }
  }
}

QVariantMap clientRow() {
  return {{"id", 4},           {"nombreap", "Ana"},  {"nrodocumento", "123"}, {"direccion", "Calle 1"},
          {"ciudad", "Luque"}, {"telefono", "0981"}, {"email", "a@x.py"}};
}

// The row is taken by value, so the caller's shared row stays unchanged and calls can be nested to
// alter several columns. An existing key is overwritten.
QVariantMap with(QVariantMap row, const QString& key, const QVariant& value) {
  row.insert(key, value);
  return row;
}

// Gives a row that lacks the column, which a record may treat differently from a column holding
// null.
QVariantMap without(QVariantMap row, const QString& key) {
  row.remove(key);
  return row;
}

}  // namespace

TEST(RecordMap, KeepsInsertionOrderAndReplacesInPlace) {
  RecordMap m{{"b", 1}, {"a", 2}};
  m.insert("c", 3);
  // Inserting "b" again changes its value from 1 to 9 but leaves it in first place, ahead of "a".
  m.insert("b", 9);
  EXPECT_EQ(m.keys(), QStringList({"b", "a", "c"}));
  EXPECT_EQ(m.value("b").toInt(), 9);
  m.remove("a");
  EXPECT_EQ(m.keys(), QStringList({"b", "c"}));
  // A QVariantMap sorts by key, so the insertion order is lost in this conversion and just the
  // number of entries is compared.
  const QVariantMap plain = m;
  EXPECT_EQ(plain.size(), 2);
  // Asking for an absent key gives an invalid QVariant instead of throwing.
  EXPECT_FALSE(m.value("missing").isValid());
}

TEST(RecordTypes, UserCityMoneda) {
  // Text columns are strict here: the integer 5 is not turned into "5", and a null password is an
  // error rather than an empty one.
  runRoundTrips<User>({
      {"all texts",
       {{"codigoUsu", "admin"}, {"descripcionUsu", "Administrador"}, {"password", "$argon"}},
       {{"codigoUsu", "admin"}, {"descripcionUsu", "Administrador"}, {"password", "$argon"}}},
      {"null password", {{"codigoUsu", "a"}, {"descripcionUsu", "b"}, {"password", kNull}}, {}, true},
      {"integer code", {{"codigoUsu", 5}, {"descripcionUsu", "b"}, {"password", "p"}}, {}, true},
  });
  // A column missing from the row is refused, not filled with an empty text.
  runRoundTrips<City>({
      {"both",
       {{"codigociu", "ASU"}, {"descripcionciu", "Asunción"}},
       {{"codigociu", "ASU"}, {"descripcionciu", "Asunción"}}},
      {"missing description", {{"codigociu", "ASU"}}, {}, true},
  });
  // The real 1.5 is refused as a description; it is not converted to "1.5".
  runRoundTrips<Moneda>({
      {"both",
       {{"codigoMon", "PYG"}, {"descripcionMon", "Guaraní"}},
       {{"codigoMon", "PYG"}, {"descripcionMon", "Guaraní"}}},
      {"real description", {{"codigoMon", "PYG"}, {"descripcionMon", 1.5}}, {}, true},
  });
  EXPECT_EQ(Moneda({"USD", "US Dollar"}).toString(), "Moneda(codigoMon: USD, descripcionMon: US Dollar)");
}

TEST(RecordTypes, ClientAndOwner) {
  const RecordMap full{
      {"id", 4},           {"nombreap", "Ana"},  {"nrodocumento", "123"}, {"direccion", "Calle 1"},
      {"ciudad", "Luque"}, {"telefono", "0981"}, {"email", "a@x.py"}};
  // Built from the full map because insert replaces in place: the document keeps its third
  // position, which the comparison would otherwise report as a difference.
  RecordMap noDoc = full;
  noDoc.insert("nrodocumento", "");
  RecordMap noId = full;
  // An unsaved client still writes its "id" key, with null, in first place. PropertyImage differs:
  // its map leaves the key out.
  noId.insert("id", kNull);
  // The document is the one column tried here that falls back when null or missing. The id must be
  // an integer by kind, so even the whole number 4.0 is refused.
  runRoundTrips<Client>({
      {"full row", clientRow(), full},
      {"null document becomes empty", with(clientRow(), "nrodocumento", kNull), noDoc},
      {"missing document becomes empty", without(clientRow(), "nrodocumento"), noDoc},
      {"no id is written as null", without(clientRow(), "id"), noId},
      {"null name fails", with(clientRow(), "nombreap", kNull), {}, true},
      {"integer document fails", with(clientRow(), "nrodocumento", 123), {}, true},
      {"real id fails", with(clientRow(), "id", 4.0), {}, true},
      {"missing email fails", without(clientRow(), "email"), {}, true},
  });

  // The owner columns carry their own names, so this row cannot be built from clientRow().
  const QVariantMap owner{
      {"id", 3},          {"nombreapellidoPro", "Luis"}, {"nrodocumentoPro", "9"}, {"direccionPro", "X"},
      {"ciudadPro", "Y"}, {"telefonoPro", "1"},          {"emailPro", "l@x"}};
  runRoundTrips<Owner>({
      {"full row",
       owner,
       {{"id", 3},
        {"nombreapellidoPro", "Luis"},
        {"nrodocumentoPro", "9"},
        {"direccionPro", "X"},
        {"ciudadPro", "Y"},
        {"telefonoPro", "1"},
        {"emailPro", "l@x"}}},
      {"null document fails (no fallback for owners)", with(owner, "nrodocumentoPro", kNull), {}, true},
  });
}

TEST(RecordTypes, ConceptAndCodedCatalogues) {
  // The tax accepts integers and reals but is always held as a real: 10 comes back as real:10,
  // which describe() tells apart from int:10. Null is read as 0.0, while the text "10" is refused
  // even though it looks like a number.
  runRoundTrips<Concept>({
      {"integer tax becomes real",
       {{"id", 2}, {"descripcionCon", "Alquiler"}, {"impuesto", 10}},
       {{"id", 2}, {"descripcionCon", "Alquiler"}, {"impuesto", 10.0}}},
      {"null tax becomes 0.0",
       {{"id", 2}, {"descripcionCon", "A"}, {"impuesto", kNull}},
       {{"id", 2}, {"descripcionCon", "A"}, {"impuesto", 0.0}}},
      {"text tax fails", {{"id", 2}, {"descripcionCon", "A"}, {"impuesto", "10"}}, {}, true},
  });
  // A whole tax keeps its decimal, "10.0" and not "10", and an absent id prints as null.
  EXPECT_EQ(Concept({std::nullopt, "IVA", 10.0}).toString(),
            "Concept{id: null, descripcionCon: IVA, impuesto: 10.0}");
  EXPECT_EQ(Concept({7, "IVA", 5.5}).toString(), "Concept{id: 7, descripcionCon: IVA, impuesto: 5.5}");

  // The row has no code column at all, yet the map written back holds the key with null. A code
  // given as text is refused, digits or not.
  runRoundTrips<PropertyType>({
      {"new type", {{"descripcionTipo", "Casa"}}, {{"codigoTyp", kNull}, {"descripcionTipo", "Casa"}}},
      {"text code fails", {{"codigoTyp", "1"}, {"descripcionTipo", "Casa"}}, {}, true},
  });
  runRoundTrips<PropertyStatus>({
      {"stored",
       {{"codigoEst", 1}, {"descripcionEst", "En Venta"}},
       {{"codigoEst", 1}, {"descripcionEst", "En Venta"}}},
  });
  // Null is refused for the description here, so a feature cannot be read without one.
  runRoundTrips<PropertyFeature>({
      {"stored",
       {{"codigoCar", 3}, {"descripcionCar", "Piscina"}},
       {{"codigoCar", 3}, {"descripcionCar", "Piscina"}}},
      {"null description fails", {{"codigoCar", 3}, {"descripcionCar", kNull}}, {}, true},
  });
  EXPECT_EQ(PropertyType({std::nullopt, "Casa"}).toString(),
            "PropertyType(codigoTyp: null, descripcionTipo: Casa)");
  EXPECT_EQ(PropertyStatus({2, "En Alquiler"}).toString(),
            "PropertyStatus(codigoEst: 2, descripcionEst: En Alquiler)");
  EXPECT_EQ(PropertyFeature({5, "Garaje"}).toString(),
            "PropertyFeature(codigoCar: 5, descripcionCar: Garaje)");
}

TEST(RecordTypes, Property) {
  // The numeric columns mix integers, a real and a null on purpose, so that one base row covers
  // each conversion to real.
  const QVariantMap row{{"idIn", 8},
                        {"descripcionIn", "Casa quinta"},
                        {"tipoIn", "Casa"},
                        {"estadoIn", "En Venta"},
                        {"direccionIn", "Ruta 2"},
                        {"ciudadIn", "Luque"},
                        {"superficiet", 450},
                        {"superficiec", 120.5},
                        {"valortasa", kNull},
                        {"valorven", 90000},
                        {"moneda", "USD"}};
  // Takes just the three columns that vary between cases. The others are fixed at their converted
  // form: the null valortasa as 0.0 and the integer 90000 as 90000.0.
  const auto expected = [](QVariant land, QVariant status, QVariant currency) {
    return RecordMap{{"idIn", 8},
                     {"descripcionIn", "Casa quinta"},
                     {"tipoIn", "Casa"},
                     {"estadoIn", status},
                     {"direccionIn", "Ruta 2"},
                     {"ciudadIn", "Luque"},
                     {"superficiet", land},
                     {"superficiec", 120.5},
                     {"valortasa", 0.0},
                     {"valorven", 90000.0},
                     {"moneda", currency}};
  };
  // The land area comes from superficiet, then from m3, then falls to 0.0: null with m3 at 75
  // gives 75.0, 450 with m3 at 75 stays 450.0, and neither gives 0.0. Status and currency turn
  // null into an empty text, whereas a null description is an error.
  runRoundTrips<Property>({
      {"numbers become reals, null value 0.0", row, expected(450.0, "En Venta", "USD")},
      {"null land area takes the former m3 column", with(with(row, "superficiet", kNull), "m3", 75),
       expected(75.0, "En Venta", "USD")},
      {"land area given wins over m3", with(row, "m3", 75), expected(450.0, "En Venta", "USD")},
      {"neither land area nor m3 gives 0.0", without(row, "superficiet"), expected(0.0, "En Venta", "USD")},
      {"null status and currency become empty", with(with(row, "estadoIn", kNull), "moneda", kNull),
       expected(450.0, "", "")},
      {"text area fails", with(row, "superficiec", "120"), {}, true},
      {"null description fails", with(row, "descripcionIn", kNull), {}, true},
      {"integer city fails", with(row, "ciudadIn", 3), {}, true},
  });
}

TEST(RecordTypes, PropertyImage) {
  const QVariantMap row{{"id", 7},          {"propertyId", 2},     {"imagePath", "/p/a.jpg"},
                        {"caption", kNull}, {"createdAt", "2024"}, {"isCover", 1}};
  // The id goes last in the map although the row lists it first; describe() would report any other
  // position.
  const RecordMap stored{{"propertyId", 2}, {"imagePath", "/p/a.jpg"},
                         {"caption", ""},   {"createdAt", "2024"},
                         {"isCover", 1},    {"id", 7}};
  RecordMap fresh = stored;
  // A photograph without an id writes no "id" key at all, rather than the key with null.
  fresh.remove("id");
  RecordMap numericCaption = stored;
  numericCaption.insert("caption", "12");
  // Expected for a row whose propertyId is 2.9 and whose cover is null: the property id is cut to
  // 2, not rounded to 3, and the cover becomes 0.
  RecordMap realProperty = fresh;
  realProperty.insert("isCover", 0);
  // A 64-bit integer reaches about 9.2e18 either way, so 2.7e143 and -1e19 have no integer form,
  // and converting such a double is undefined in C++. They must be refused before the conversion.
  // The caption is lenient, 12 giving "12", but the cover does not accept the text "1".
  runRoundTrips<PropertyImage>({
      {"stored photograph: id last", row, stored},
      {"new photograph: five keys, no id", without(row, "id"), fresh},
      {"caption of any type gives its text", with(row, "caption", 12), numericCaption},
      {"real property id is cut, null cover 0",
       with(with(without(row, "id"), "propertyId", 2.9), "isCover", kNull), realProperty},
      {"missing property id fails", without(row, "propertyId"), {}, true},
      {"property id beyond the integer range fails", with(row, "propertyId", 2.7e143), {}, true},
      {"cover beyond the integer range fails", with(row, "isCover", -1e19), {}, true},
      {"text cover fails", with(row, "isCover", "1"), {}, true},
  });

  const PropertyImage image = PropertyImage::fromMap(row);
  // An absent argument keeps the present value, so the id stays 7. Zero counts as a given value
  // and clears the cover; treating it as "not given" would leave the cover at 1.
  const PropertyImage cleared = image.copyWith(std::nullopt, 0);
  EXPECT_EQ(cleared.id, 7);
  EXPECT_EQ(cleared.isCover, 0);
  EXPECT_EQ(cleared.imagePath, "/p/a.jpg");
  // With the second argument left out, a new photograph can be given its id after it is stored.
  EXPECT_EQ(PropertyImage::fromMap(without(row, "id")).copyWith(11).id, 11);
}

TEST(RecordTypes, PropertyLinks) {
  // Columns that a join adds are skipped and do not reach the written map. Quantities are stricter
  // than the property id of a photograph: 4.0 is refused although it is whole.
  runRoundTrips<PropertyPropertyFeature>({
      {"joined description ignored",
       {{"id", 1}, {"propertyId", 2}, {"featureId", 3}, {"quantity", 4}, {"featureDescription", "Baño"}},
       {{"id", 1}, {"propertyId", 2}, {"featureId", 3}, {"quantity", 4}}},
      {"real quantity fails", {{"id", 1}, {"propertyId", 2}, {"featureId", 3}, {"quantity", 4.0}}, {}, true},
      {"missing feature fails", {{"id", 1}, {"propertyId", 2}, {"quantity", 4}}, {}, true},
  });
  EXPECT_EQ(PropertyPropertyFeature({std::nullopt, 2, 3, 4}).toString(),
            "PropertyPropertyFeature(id: null, propertyId: 2, featureId: 3, quantity: 4)");

  // A link is built directly here, so what is checked is its written form: the id key stays, with
  // null, ahead of the two references.
  const PropertyPropertyOwner link{std::nullopt, 5, 6};
  EXPECT_EQ(describe(link.toMap()), "id=null, propertyId=int:5, ownerId=int:6");
  EXPECT_EQ(link.toString(), "PropertyPropertyOwner(id: null, propertyId: 5, ownerId: 6)");
}

TEST(RecordTypes, Empresa) {
  // Covers the three lenient paths at once: a null (ruc), a column that is absent (direccion) and
  // numbers in text columns (telefono, sitioWeb). The first two give an empty text, and the
  // numbers give "5" and "2.5".
  const QVariantMap row{{"id", 3},        {"nombre", "Inmo SA"},  {"ruc", kNull},
                        {"telefono", 5},  {"ciudad", "Luque"},    {"pais", "PY"},
                        {"email", "e@x"}, {"actividad", "Venta"}, {"sitioWeb", 2.5}};
  const RecordMap expected{{"id", 3},          {"nombre", "Inmo SA"}, {"ruc", ""},
                           {"direccion", ""},  {"telefono", "5"},     {"ciudad", "Luque"},
                           {"pais", "PY"},     {"email", "e@x"},      {"actividad", "Venta"},
                           {"sitioWeb", "2.5"}};
  RecordMap noId = expected;
  // A company without an id is written under id 1, the row that the company profile is saved to. A
  // row that has an id, such as 3, keeps it.
  noId.insert("id", 1);
  runRoundTrips<Empresa>({
      {"text forms and empty fallbacks", row, expected},
      {"no id is written as 1", without(row, "id"), noId},
      {"text id fails", with(row, "id", "1"), {}, true},
  });
}

// This record is the lenient one: a missing or unusable number in an integer column gives that
// column's default instead of an error. The defaults differ, none for CodigoCon, 0 for CodigoCli
// and 1 for CantidadC. ValorOpe is stricter, and a text there still throws.
TEST(RecordTypes, OperacionCab) {
  // In the second case 12.0 becomes 12 and 3.7 is cut to 3, but the text "42" falls to the default
  // 0. In the third, 9.3e18 lies just above the largest 64-bit integer, about 9.22e18, so
  // CantidadC takes 1 instead of an overflowed value.
  runRoundTrips<OperacionCab>({
      {"empty map gives the defaults",
       {},
       {{"CodigoCon", kNull},
        {"Fecha", ""},
        {"CodigoCli", 0},
        {"TipoOpe", "Venta"},
        {"TipoVen", "Contado"},
        {"Moneda", "USD"},
        {"ValorOpe", 0.0},
        {"CantidadC", 1},
        {"MontoCuota", 0.0}}},
      {"texts of digits are not numbers; reals are cut",
       {{"CodigoCon", 12.0},
        {"CodigoCli", "42"},
        {"CantidadC", 3.7},
        {"ValorOpe", 1500},
        {"clientName", "Ana"}},
       {{"CodigoCon", 12},
        {"Fecha", ""},
        {"CodigoCli", 0},
        {"TipoOpe", "Venta"},
        {"TipoVen", "Contado"},
        {"Moneda", "USD"},
        {"ValorOpe", 1500.0},
        {"CantidadC", 3},
        {"MontoCuota", 0.0}}},
      {"reals beyond the integer range give the defaults",
       {{"CodigoCon", 1e300}, {"CodigoCli", -1e20}, {"CantidadC", 9.3e18}},
       {{"CodigoCon", kNull},
        {"Fecha", ""},
        {"CodigoCli", 0},
        {"TipoOpe", "Venta"},
        {"TipoVen", "Contado"},
        {"Moneda", "USD"},
        {"ValorOpe", 0.0},
        {"CantidadC", 1},
        {"MontoCuota", 0.0}}},
      {"text value fails", {{"ValorOpe", "1500"}}, {}, true},
  });
}

TEST(RecordTypes, OperacionDet) {
  // The property columns come from a join, so they are optional: the null type stays absent rather
  // than becoming an empty text. The city given as 7 is read as "7", and the integer price as
  // 100.0.
  const OperacionDet joined = OperacionDet::fromMap({{"idOpDet", 1},
                                                     {"CodigoCon", 9},
                                                     {"CodigoIn", 4},
                                                     {"descripcionIn", "Depto"},
                                                     {"tipoIn", kNull},
                                                     {"ciudadIn", 7},
                                                     {"valorven", 100},
                                                     {"moneda", "USD"}});
  EXPECT_EQ(joined.idOpDet, 1);
  EXPECT_EQ(joined.CodigoCon, 9);
  EXPECT_EQ(joined.CodigoIn, 4);
  EXPECT_EQ(joined.descripcionIn, "Depto");
  EXPECT_FALSE(joined.tipoIn.has_value());
  EXPECT_EQ(joined.ciudadIn, "7");
  EXPECT_EQ(joined.valorven, 100.0);

  // A line whose property was not joined still loads. Unusable ids do not throw: "x" leaves
  // idOpDet absent, and CodigoCon falls to 0 even though "9" holds a digit.
  const OperacionDet orphan = OperacionDet::fromMap({{"idOpDet", "x"}, {"CodigoCon", "9"}, {"CodigoIn", 4}});
  EXPECT_FALSE(orphan.idOpDet.has_value());
  EXPECT_EQ(orphan.CodigoCon, 0);
  EXPECT_FALSE(orphan.descripcionIn.has_value());
  EXPECT_FALSE(orphan.valorven.has_value());
  // The price does not share that leniency: a text in it is an error, though a missing price is
  // accepted.
  EXPECT_THROW(OperacionDet::fromMap({{"valorven", "100"}}), RecordTypeError);
}

TEST(RecordTypes, OpeCuotaToMap) {
  struct Case {
    const char* name;
    std::optional<qint64> id;
    // Absent means unpaid. A text of blanks has to end up as the same null, or an unpaid
    // instalment would look paid to a test for null.
    std::optional<QString> paid;
    QString expected;
  };
  // The payment date falls between the other dates and the instalment number, so the expected text
  // is assembled from a body, the date and this tail. The CuotaID key appears in front just when
  // there is an id; a new instalment leaves it out.
  const QString tail = ", NroCuota=int:2, MontoCuo=real:250.5";
  const QString body =
      "codigoCon=int:9, codigocli=int:4, FechaCuo=text:'01/01/2025', FechaVen=text:'10/02/2025'";
  const std::vector<Case> cases{
      {"new, unpaid", std::nullopt, std::nullopt, body + ", FechaPay=null" + tail},
      {"blank payment date is null", std::nullopt, QString("   "), body + ", FechaPay=null" + tail},
      {"payment date trimmed", 5, QString(" 03/02/2025 "),
       "CuotaID=int:5, " + body + ", FechaPay=text:'03/02/2025'" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fields are set by position: after the id come codigoCon 9 and codigocli 4, both
    // integers, so swapping them would compile and show up only in the description.
    const OpeCuota cuota{c.id, 9, 4, "01/01/2025", "10/02/2025", c.paid, 2, 250.5};
    EXPECT_EQ(describe(cuota.toMap()).toStdString(), c.expected.toStdString());
  }
}

TEST(RecordTypes, FacturacionCab) {
  const QVariantMap row{{"facturaid", 10},          {"fechafac", "01/03/2025"}, {"tipofac", "Credito"},
                        {"clienteid", 4},           {"moneda", "PYG"},          {"totalfac", 110000},
                        {"fechaven", "31/03/2025"}, {"fechapag", kNull},        {"diasc", 30},
                        {"metodopago", kNull},      {"nrocomprobante", kNull},  {"clientName", "Ana"}};
  // Takes the four columns that vary. The joined clientName of the row is not among the keys,
  // since it must not be written back.
  const auto expected = [](QVariant total, QVariant due, QVariant paid, QVariant days) {
    return RecordMap{{"facturaid", 10},     {"fechafac", "01/03/2025"}, {"tipofac", "Credito"},
                     {"clienteid", 4},      {"moneda", "PYG"},          {"totalfac", total},
                     {"fechaven", due},     {"fechapag", paid},         {"diasc", days},
                     {"metodopago", kNull}, {"nrocomprobante", kNull}};
  };
  // Map keys are case-sensitive, so fechaven and FechaVen can stand in one row, and the
  // capitalised one is read when the other is null. With diasc null, DiasC at 15.0 gives 15, and
  // without DiasC the days are 0. An unusable total, null or "abc", is written as 0.0, while a
  // text client or an integer due date is refused.
  runRoundTrips<FacturacionCab>({
      {"stored invoice", row, expected(110000.0, "31/03/2025", kNull, 30)},
      {"capitalised keys fill null columns",
       with(with(with(with(row, "fechaven", kNull), "FechaVen", "15/03/2025"), "FechaPag", "16/03/2025"),
            "diasc", kNull),
       expected(110000.0, "15/03/2025", "16/03/2025", 0)},
      {"DiasC used when diasc is null", with(with(row, "diasc", kNull), "DiasC", 15.0),
       expected(110000.0, "31/03/2025", kNull, 15)},
      {"null total is none and written as 0.0", with(row, "totalfac", kNull),
       expected(0.0, "31/03/2025", kNull, 30)},
      {"text total is none too", with(row, "totalfac", "abc"), expected(0.0, "31/03/2025", kNull, 30)},
      {"missing type fails", without(row, "tipofac"), {}, true},
      {"text client fails", with(row, "clienteid", "4"), {}, true},
      {"integer due date fails", with(row, "fechaven", 20250331), {}, true},
  });
  FacturacionCab f = FacturacionCab::fromMap(row);
  // The stored payment date is null here, and the blanks set next must count as unpaid too; a test
  // for mere presence would take them for a payment.
  EXPECT_FALSE(f.isPaid());
  f.fechapag = "  ";
  EXPECT_FALSE(f.isPaid());
  f.fechapag = "02/03/2025";
  EXPECT_TRUE(f.isPaid());
}

TEST(RecordTypes, FacturacionDet) {
  // The codigocon column holds a text in this record, whereas codigoCon in OpeCuota is an integer.
  const QVariantMap row{{"idfacdet", 1},
                        {"facturaid", 10},
                        {"codigocon", "Alquiler"},
                        {"cantidad", 2},
                        {"preciouni", 50.5},
                        {"subtotal", 101},
                        {"imp", kNull},
                        {"nota", kNull},
                        {"imprimir", kNull},
                        {"conceptoDescripcion", "Alquiler"}};
  const FacturacionDet d = FacturacionDet::fromMap(row);
  EXPECT_EQ(d.idfacdet, 1);
  // The integer 2 is held as a real, and a null imp is read as 0.0.
  EXPECT_EQ(d.cantidad, 2.0);
  EXPECT_EQ(d.preciouni, 50.5);
  EXPECT_EQ(d.imp, 0.0);
  EXPECT_EQ(d.nota, "");
  // A null flag means 1, so a line is marked unless something says otherwise.
  EXPECT_EQ(d.imprimir, 1);
  // The default applies to null and must not replace a stored 0. A real is cut, so 0.9 gives 0 as
  // well, not 1.
  EXPECT_EQ(FacturacionDet::fromMap(with(row, "imprimir", 0)).imprimir, 0);
  EXPECT_EQ(FacturacionDet::fromMap(with(row, "imprimir", 0.9)).imprimir, 0);
  EXPECT_EQ(FacturacionDet::fromMap(with(row, "nota", 3)).nota, "3");
  // These columns have no fallback: a missing codigocon, a quantity given as text and a null
  // invoice id each make the whole row fail.
  EXPECT_THROW(FacturacionDet::fromMap(without(row, "codigocon")), RecordTypeError);
  EXPECT_THROW(FacturacionDet::fromMap(with(row, "cantidad", "2")), RecordTypeError);
  EXPECT_THROW(FacturacionDet::fromMap(with(row, "facturaid", kNull)), RecordTypeError);
}
