// A fresh database file in a temporary folder for every case (each case runs
// in its own process, so DatabaseHelper's shared instance starts fresh).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <ostream>

#include "database_helper.h"
#include "support/test_support.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class QueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = zptest::makeTempDir("db");
    path = QDir(folder).filePath("zeruze.db");
    zptest::await(helper().initDb(path));
  }

  static DatabaseHelper& helper() { return DatabaseHelper::instance(); }

  // Direct SQL for arranging and checking, outside the operations under test.
  static void exec(const QString& sql, const QVariantList& args = {}) {
    zptest::await(helper().run([sql, args](db::Executor& ex) { ex.execute(sql, args); }));
  }
  static db::Rows rows(const QString& sql, const QVariantList& args = {}) {
    return zptest::await(helper().run([sql, args](db::Executor& ex) { return ex.rawQuery(sql, args); }));
  }
  static qint64 scalar(const QString& sql, const QVariantList& args = {}) {
    return zptest::await(
        helper().run([sql, args](db::Executor& ex) { return ex.firstInt(sql, args).value_or(-1); }));
  }

  // The error text of a failed future, or "" when it succeeded.
  template <typename T>
  static QString errorOf(QFuture<T> future) {
    try {
      zptest::await(future);
    } catch (const db::DatabaseError& e) {
      return e.message();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }

  template <typename T>
  static T await(QFuture<T> future) {
    return zptest::await(future);
  }

  QString folder;
  QString path;
};
