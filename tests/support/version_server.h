// A version server on 127.0.0.1 for the update check: every request gets
// one fixed response, or none.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include "services/version_service.h"

namespace zptest {

// Answers every request with one fixed response, or never answers.
class VersionServer {
 public:
  VersionServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request_ += s->readAll();
          if (!request_.contains("\r\n\r\n") || silent_) return;
          s->write("HTTP/1.1 " + status_ + "\r\nContent-Type: application/json\r\nContent-Length: " +
                   QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
          s->disconnectFromHost();
        });
      }
    });
  }
  void serve(QByteArray body, QByteArray status = "200 OK") {
    body_ = std::move(body);
    status_ = std::move(status);
  }
  void silence() { silent_ = true; }
  QByteArray request() const { return request_; }

  // The server's address, as the program's environment names it (ZELOPRAX_VERSION_SERVER).
  QString address() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // Points the check at this server with short time-outs.
  void use(int timeoutMs = 5000) const {
    VersionService::Config c;
    c.server = QUrl(address());
    c.connectTimeoutMs = c.openTimeoutMs = c.headTimeoutMs = timeoutMs;
    VersionService::instance().setConfig(c);
  }

 private:
  QTcpServer server_;
  QByteArray body_;
  QByteArray status_ = "200 OK";
  QByteArray request_;
  bool silent_ = false;
};

}  // namespace zptest
