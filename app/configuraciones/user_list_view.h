// The list of user accounts (tab "usuarios"). The password column shows a
// fixed mask and never the stored hash, and does not sort. The account that
// is logged in cannot be deleted. No record counters follow its changes.
// User-interface thread only.
#pragma once

#include "configuraciones/user_model.h"
#include "widgets/reference_list/reference_list_view.h"

class UserListView : public reflist::ReferenceListView<User> {
  Q_OBJECT

 public:
  explicit UserListView(QWidget* parent = nullptr);

  // Why `user` may not be deleted (it is the one logged in), or empty.
  static QString deleteRefusal(const User& user);

 private:
  static reflist::ListSpec<User> makeSpec();
};
