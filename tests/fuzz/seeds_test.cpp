// Every fuzz target on every seed of its corpus: the inputs that once broke a
// parser stay in the ordinary test run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fuzz_target.h"

namespace {

std::vector<std::string> targetNames() {
  std::vector<std::string> names;
  for (const auto& t : zpfuzz::targets()) names.push_back(t.name);
  return names;
}

// Checks throw only while a test runs; TearDown puts aborting back.
class FuzzSeeds : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { zpfuzz::setThrowOnFailure(true); }
  void TearDown() override { zpfuzz::setThrowOnFailure(false); }
};

TEST_P(FuzzSeeds, EverySeedKeepsTheTargetsProperties) {
  zpfuzz::Target run = nullptr;
  for (const auto& t : zpfuzz::targets())
    if (t.name == GetParam()) run = t.run;
  ASSERT_NE(run, nullptr);
  const QDir corpus(QString(ZP_FUZZ_CORPUS_DIR "/") + QString::fromStdString(GetParam()));
  const QStringList seeds = corpus.entryList(QDir::Files, QDir::Name);
  // A missing folder lists as empty too, so a target without seeds fails instead of passing unrun.
  ASSERT_FALSE(seeds.isEmpty()) << "no seeds in " << corpus.path().toStdString();
  for (const QString& seed : seeds) {
    QFile file(corpus.filePath(seed));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.toStdString();
    const QByteArray bytes = file.readAll();
    try {
      run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    } catch (const zpfuzz::Failure& e) {
      // Non-fatal, so the seeds after a failing one still run and each failure names its own seed.
      ADD_FAILURE() << "seed " << seed.toStdString() << ": " << e.what();
    }
  }
}

// GoogleTest calls the generator when it is initialised, after static initialisation, so targets
// from every linked file are registered by then. The macro makes each target name part of an
// identifier, which also makes it valid as a test name suffix.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
