// The client list (tab "clientes"): the reference list pattern over the
// clients table, with the account statement as an extra row action.
// User-interface thread only.
#pragma once

#include "clientes/client_model.h"
#include "widgets/reference_list/reference_list_view.h"

class ClientListView : public reflist::ReferenceListView<Client> {
 public:
  explicit ClientListView(QWidget* parent = nullptr);

 private:
  static reflist::ListSpec<Client> _spec();
};
