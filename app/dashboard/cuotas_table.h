// The dashboard's tables of the overdue and of the upcoming instalments,
// declared for the painted-table kit: the instalment, the operation with its
// type tag, the client with his phone, the due date, the days tag, the
// amount and the "Gestionar" button (click id "manage"). The model reads the
// rows of a load where they lie (nothing copied; a search keeps a list of
// indexes). User-interface thread only.
#pragma once

#include <memory>

#include "dashboard/dashboard_data.h"
#include "widgets/painted_table/table_model.h"

namespace dashboard {

enum CuotaColumn { Cuota, Operacion, Cliente, Vencimiento, Dias, Monto, Accion, CuotaColumnCount };
enum CuotaKind { Vencidas, PorVencer };

// One instalment with its operation and client.
struct CuotaRow {
  const DashboardCuota& cuota;
  const CuotaOperation& operation;
  const CuotaClient& client;
};

// The first `count` rows of one kind's list of a split.
class CuotaRows {
 public:
  CuotaRows(std::shared_ptr<const CuotaSplit> split, CuotaKind kind, int count);
  int size() const { return count_; }
  CuotaRow operator[](int row) const;
  const std::vector<DashboardCuota>& list() const;

 private:
  std::shared_ptr<const CuotaSplit> split_;
  CuotaKind kind_;
  int count_;
};

using CuotasModel = ptable::TableModelOf<CuotaRow, CuotaRows>;

CuotasModel* makeCuotasModel(CuotaKind kind, QObject* parent);
// Shows the first `count` rows of the kind's list that pass `query`
// (trimmed, lower case; empty: all of them).
void showCuotas(CuotasModel* model, CuotaKind kind, std::shared_ptr<const CuotaSplit> split, int count,
                const QString& query);

}  // namespace dashboard
