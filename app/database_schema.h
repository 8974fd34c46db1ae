// The CREATE TABLE statements of schema version 22, shared by the creation
// and the migrations. Internal to the data store.
#pragma once

namespace schema {

extern const char* const kClients;
extern const char* const kProperties;
extern const char* const kUsers;
extern const char* const kOwners;
extern const char* const kPropertySta;
extern const char* const kPropertyFea;
extern const char* const kPropertyTyp;
extern const char* const kPropertyPropertyFeatures;
extern const char* const kPropertyPropertyOwners;
extern const char* const kPropertyImages;
extern const char* const kEmpresa;
extern const char* const kConcepts;
extern const char* const kMoneda;
extern const char* const kFacturacionCab;
extern const char* const kFacturacionDet;
extern const char* const kCities;
extern const char* const kOperacionesCab;
extern const char* const kOperacionesDet;
extern const char* const kOpeCuotas;
extern const char* const kAppSettings;

}  // namespace schema
