// A failure of work run on a worker thread (QtConcurrent::run), carried to
// the thread that waits with its text: QtConcurrent passes on only
// QException's own kind whole, any other exception arrives as
// QUnhandledException, whose what() no longer says why.
//
//   QtConcurrent::run([] { return workerGuard([] { return mayThrow(); }); })
//
// Usable from any thread.
#pragma once

#include <QByteArray>
#include <QException>
#include <QString>
#include <exception>

class WorkerError : public QException {
 public:
  explicit WorkerError(const QString& message) : message_(message.toUtf8()) {}
  const char* what() const noexcept override { return message_.constData(); }
  void raise() const override { throw *this; }
  WorkerError* clone() const override { return new WorkerError(*this); }

 private:
  QByteArray message_;
};

// Runs `work`, turning any std::exception it throws into a WorkerError with its text.
template <typename F>
auto workerGuard(F&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const WorkerError&) {
    throw;
  } catch (const std::exception& e) {
    throw WorkerError(QString::fromUtf8(e.what()));
  }
}
