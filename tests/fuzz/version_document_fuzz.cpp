// The version document fetched from the update server: any body is
// classified without a crash, and an update always names its version.
#include "fuzz_target.h"
#include "services/version_service.h"

ZP_FUZZ_TARGET(version_document) {
  const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
  const UpdateCheckResult result = VersionService::classify(body);
  if (result.status == UpdateStatus::upToDate) {
    ZP_FUZZ_CHECK(result.messages.isEmpty(), QString::fromUtf8(body));
  } else {
    ZP_FUZZ_CHECK(result.latestVersion.has_value() && !result.latestVersion->isEmpty(),
                  QString::fromUtf8(body));
  }
  // The comparison is an order: reflexive and antisymmetric.
  const std::vector<QString> parts = zpfuzz::pieces(data, size);
  const QString a = parts.front(), b = parts.size() > 1 ? parts[1] : QString("1.0.0");
  ZP_FUZZ_CHECK(VersionService::compareVersions(a, a) == 0, a);
  ZP_FUZZ_CHECK(VersionService::compareVersions(a, b) == -VersionService::compareVersions(b, a),
                a + " / " + b);
}
