// Rows read from the database file (which a restore may bring from anywhere):
// every record type reads any row, with values of any kind, either whole or
// with a type error; a record read is written and read again unchanged.
#include <cmath>

#include "ciudades/city_model.h"
#include "clientes/client_model.h"
#include "clientes/facturacion_cab_model.h"
#include "clientes/facturacion_det_model.h"
#include "configuraciones/empresa_model.h"
#include "configuraciones/moneda_model.h"
#include "configuraciones/user_model.h"
#include "fuzz_target.h"
#include "inmuebles/owner_model.h"
#include "inmuebles/property_feature_model.h"
#include "inmuebles/property_image_model.h"
#include "inmuebles/property_model.h"
#include "inmuebles/property_property_feature_model.h"
#include "inmuebles/property_status_model.h"
#include "inmuebles/property_type_model.h"
#include "operaciones/concept_model.h"
#include "operaciones/operacion_cab_model.h"
#include "operaciones/operacion_det_model.h"

namespace {

// A value as SQLite hands it out: null, an integer, a real (never NaN), a text.
QVariant storedValue(zpfuzz::Reader& in) {
  switch (in.take<uint8_t>() % 4) {
    case 0:
      return QVariant();
    case 1:
      return QVariant(in.take<qint64>());
    case 2: {
      const double d = in.take<double>();
      return std::isnan(d) ? QVariant() : QVariant(d);
    }
    default: {
      QByteArray bytes;
      for (int n = in.take<uint8_t>() % 24; n > 0; --n) bytes += char(in.take<uint8_t>());
      return QVariant(QString::fromUtf8(bytes));
    }
  }
}

QVariantMap rowFor(const QStringList& keys, zpfuzz::Reader& in) {
  QVariantMap row;
  for (const QString& key : keys) row.insert(key, storedValue(in));
  return row;
}

template <typename R>
void readBack(zpfuzz::Reader& in, const QStringList& extraKeys = {}) {
  QStringList keys = extraKeys;
  if constexpr (requires(const R& r) { r.toMap(); }) keys += R{}.toMap().keys();
  const QVariantMap row = rowFor(keys, in);
  try {
    const R record = R::fromMap(row);
    if constexpr (requires(const R& r) { r.toMap(); }) {
      const RecordMap written = record.toMap();
      ZP_FUZZ_CHECK(R::fromMap(written.toVariantMap()).toMap() == written, keys.join(','));
    }
  } catch (const RecordTypeError&) {
    // A value of the wrong kind is refused, as a failure of the query.
  }
}

}  // namespace

ZP_FUZZ_TARGET(stored_row) {
  zpfuzz::Reader in(data, size);
  readBack<City>(in);
  readBack<Client>(in, {"id"});
  readBack<FacturacionCab>(in, {"facturaid"});
  readBack<FacturacionDet>(in, {"idfacdet", "facturaid", "codigocon", "cantidad", "preciouni", "subtotal",
                                "imp", "nota", "imprimir", "conceptoDescripcion", "conceptoImpuesto"});
  readBack<Empresa>(in, {"id"});
  readBack<Moneda>(in);
  readBack<User>(in);
  readBack<Owner>(in, {"id"});
  readBack<PropertyFeature>(in, {"codigoCar"});
  readBack<PropertyImage>(in, {"id"});
  readBack<Property>(in, {"idIn"});
  readBack<PropertyPropertyFeature>(in, {"id"});
  readBack<PropertyStatus>(in, {"codigoEst"});
  readBack<PropertyType>(in, {"codigoTyp"});
  readBack<Concept>(in, {"id"});
  readBack<OperacionCab>(in, {"CodigoCon"});
  readBack<OperacionDet>(in, {"idOpDet", "CodigoCon", "CodigoIn"});
}
